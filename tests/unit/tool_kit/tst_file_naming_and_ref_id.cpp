// The exam reference read from a link, and the student's number in saved file names.
#include "tool_kit/formatting/file_naming.h"
#include "tool_kit/links/ref_id.h"

#include <QTest>

using namespace nivaro;

class TstFileNamingAndRefId : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a link with the reference it should yield. A null QString stands for "no
    // reference", which is not the same as an empty string here, because refId() tells the two
    // apart with isNull().
    void refId_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("expected"); // null: no reference
        QTest::newRow("plain") << "https://site.test/OnlineExams/Start?RefId=abc123"
                               << "abc123";
        QTest::newRow("among other items") << "https://site.test/Start?a=1&RefId=x9&b=2"
                                           << "x9";
        QTest::newRow("percent-encoded value is decoded") << "https://site.test/Start?RefId=a%2Fb%20c"
                                                          << "a/b c";
        // Decoding has to come after the query is split: decoding first would turn "a%26b" into
        // "a&b" and cut the value to "a".
        QTest::newRow("a value holding '&' stays whole") << "https://site.test/Start?RefId=a%26b"
                                                         << "a&b";
        QTest::newRow("fragment is not part of it") << "https://site.test/Start?RefId=r1#top"
                                                    << "r1";
        QTest::newRow("text, not a link") << "RefId=abc" << QString();
        QTest::newRow("missing") << "https://site.test/Start?Id=abc" << QString();
        QTest::newRow("inside another value") << "https://site.test/Start?next=RefId=evil" << QString();
        QTest::newRow("key in the path") << "https://site.test/RefId=abc" << QString();
        QTest::newRow("empty value") << "https://site.test/Start?RefId=" << QString();
        // "%20" decodes to a single space, and a value of blanks counts as no reference, just like
        // an empty one.
        QTest::newRow("blank value") << "https://site.test/Start?RefId=%20" << QString();
        // Two references in one link are ambiguous, so neither is chosen.
        QTest::newRow("twice") << "https://site.test/Start?RefId=a&RefId=b" << QString();
        QTest::newRow("other case") << "https://site.test/Start?refid=abc" << QString();
        QTest::newRow("empty answer") << "" << QString();
    }
    void refId() {
        QFETCH(QString, link);
        QFETCH(QString, expected);
        const std::optional<QString> got = refIdFromLink(link);
        // Presence is compared first. A mismatch ends the slot here, so the value is read only
        // when there is one.
        QCOMPARE(got.has_value(), !expected.isNull());
        if (got)
            QCOMPARE(*got, expected);
    }

    void studentDigits_data() {
        // The column holds a QVariant so that a row can carry "no value at all" beside an empty
        // name.
        QTest::addColumn<QVariant>("userName"); // invalid: no stored student
        QTest::addColumn<int>("expected");      // -1: no number
        QTest::newRow("mobile number") << QVariant("09121234567") << 4567;
        // The last four characters are "0012", and as an int they lose their zeros, giving 12.
        QTest::newRow("leading zeros") << QVariant("09120000012") << 12;
        QTest::newRow("shorter than four") << QVariant("42") << 42;
        QTest::newRow("exactly four") << QVariant("1234") << 1234;
        QTest::newRow("Persian digits") << QVariant(QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷")) << 4567;
        QTest::newRow("not digits") << QVariant("user_abcd") << -1;
        // The digits at the front do not help: the last four characters are "abcd", so there is no
        // number.
        QTest::newRow("letters at the end") << QVariant("0912123abcd") << -1;
        QTest::newRow("empty") << QVariant("") << -1;
        QTest::newRow("no student") << QVariant() << -1;
    }
    void studentDigits() {
        QFETCH(QVariant, userName);
        QFETCH(int, expected);
        const std::optional<QString> name =
            userName.isValid() ? std::optional<QString>(userName.toString()) : std::nullopt;
        const std::optional<int> got = FileNaming::studentDigits(name);
        // A missing number becomes -1, which four digits cannot produce.
        QCOMPARE(got.value_or(-1), expected);
    }

    void fileNames() {
        // The last argument does not fit in 32 bits, so it must pass through as a 64-bit value to
        // appear whole in the name.
        QCOMPARE(FileNaming::quizResult(15, 4567, 1700000000123),
                 QStringLiteral("quiz_result_15_4567_1700000000123.pdf"));
        QCOMPARE(FileNaming::entranceCard(4567, 1700000000123),
                 QStringLiteral("Entrance_card__4567_1700000000123.jpeg"));
    }
};

QTEST_GUILESS_MAIN(TstFileNamingAndRefId)
#include "tst_file_naming_and_ref_id.moc"
