#include "tool_kit/formatting/convertor.h"
#include "tool_kit/formatting/formatter.h"
#include "tool_kit/formatting/formatter_bridge.h"

#include <QTimeZone>
#include <QtTest>
#include <ctime>

using namespace nivaro;

namespace {
// Types `keys` one by one at the end of the field, as a user would.
QString typeInto(const QList<TextInputFormatter>& filters, const QStringList& keys, QString text = {}) {
    // Each filtered result becomes the old text of the next key, so a filter meets its own output
    // as it would in a live field. With the mobile filter, "0" stays "0", then "05" becomes
    // "0905". A key of several characters is applied as one edit.
    for (const QString& key : keys) {
        const TextEditingValue oldValue = TextEditingValue::collapsedAtEnd(text);
        text = Formatter::apply(filters, oldValue, TextEditingValue::collapsedAtEnd(text + key)).text;
    }
    return text;
}
// One edit that replaces the whole field (a paste).
QString paste(const QList<TextInputFormatter>& filters, const QString& oldText, const QString& newText) {
    return Formatter::apply(filters, TextEditingValue::collapsedAtEnd(oldText),
                            TextEditingValue::collapsedAtEnd(newText))
        .text;
}
} // namespace

class TestFormatting : public QObject {
    Q_OBJECT
private slots:
    void digits_data() {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("persian one two three")
            << QString() << QStringList{u"۱"_qs, u"۲"_qs, u"۳"_qs} << u"123"_qs;
        QTest::newRow("arabic-indic four") << QString() << QStringList{u"٤"_qs} << u"4"_qs;
        QTest::newRow("all persian digits") << QString() << QStringList{u"۰۱۲۳۴۵۶۷۸۹"_qs} << u"0123456789"_qs;
        QTest::newRow("all arabic-indic digits")
            << QString() << QStringList{u"٠١٢٣٤٥٦٧٨٩"_qs} << u"0123456789"_qs;
        // Only the digit changes: "ab" gains the letter first, then the Persian five arrives and
        // is stored as ASCII 5.
        QTest::newRow("letters untouched") << u"ab"_qs << QStringList{u"پ"_qs, u"۵"_qs} << u"abپ5"_qs;
        QTest::newRow("after ascii text") << u"12"_qs << QStringList{u"۳"_qs} << u"123"_qs;
    }
    void digits() {
        QFETCH(QString, oldText);
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        QCOMPARE(typeInto(Formatter::perDigitToEng(), keys, oldText), expected);
    }

    void digitsKeepSelectionAndHandleMiddleInsert() {
        // The selection of the new value is kept unchanged.
        const TextEditingValue out = Formatter::persianDigitToEnglish({u"12"_qs, 2, 2}, {u"1۵2"_qs, 2, 2});
        // One digit is replaced by one digit, so the length stays the same and offset 2 still lies
        // between 5 and 2.
        QCOMPARE(out.text, u"152"_qs);
        QCOMPARE(out.selectionStart, 2);
        // A paste whose pieces surround the old text still leaves only ASCII digits.
        QCOMPARE(paste(Formatter::perDigitToEng(), u"x"_qs, u"x۱x۲"_qs), u"x1x2"_qs);
        // A deletion inserts nothing and keeps the new value.
        QCOMPARE(paste(Formatter::perDigitToEng(), u"123"_qs, u"12"_qs), u"12"_qs);
    }

    // Rows show how the "09" start is filled in while typing, and what is dropped. Each row begins
    // with an empty field.
    void mobileNumber_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("9 gives 09") << QStringList{u"9"_qs} << u"09"_qs;
        QTest::newRow("0 then 9") << QStringList{u"0"_qs, u"9"_qs} << u"09"_qs;
        QTest::newRow("0 stays 0") << QStringList{u"0"_qs} << u"0"_qs;
        QTest::newRow("5 gives 095") << QStringList{u"5"_qs} << u"095"_qs;
        // A lone 0 is left alone because 9 may follow. When 5 follows instead, the missing 9 is
        // put between them.
        QTest::newRow("0 then 5 gives 0905") << QStringList{u"0"_qs, u"5"_qs} << u"0905"_qs;
        // Ten keys give eleven digits: the first 9 already turns into "09", and the other nine are
        // appended.
        QTest::newRow("full number typed") << QStringList{u"9"_qs, u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs,
                                                          u"5"_qs, u"6"_qs, u"7"_qs, u"8"_qs, u"9"_qs}
                                           << u"09123456789"_qs;
        // The first entry puts in the full eleven digits as one edit, so the second one tests the
        // length limit.
        QTest::newRow("twelfth digit dropped")
            << QStringList{u"09123456789"_qs, u"1"_qs} << u"09123456789"_qs;
        QTest::newRow("letters dropped") << QStringList{u"a"_qs} << QString();
        // This filter accepts ASCII digits only, so a field that takes Persian digits must run
        // perDigitToEng() ahead of it.
        QTest::newRow("persian digits need the digit filter first") << QStringList{u"۹"_qs} << QString();
    }
    void mobileNumber() {
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        QCOMPARE(typeInto(Formatter::mobileNumber(), keys), expected);
    }

    void mobileNumberPasteAndCaret() {
        QCOMPARE(paste(Formatter::mobileNumber(), {}, u"09121234567"_qs), u"09121234567"_qs);
        // Twelve digits are pasted and the last one is cut, so the number keeps its first eleven.
        QCOMPARE(paste(Formatter::mobileNumber(), {}, u"091212345678"_qs), u"09121234567"_qs);
        // The caret comes in at 0, before the 5. Since the filter adds characters in front, it
        // does not keep that offset but puts the caret at the end, at 3.
        const TextEditingValue out = Formatter::apply(Formatter::mobileNumber(), {}, {u"5"_qs, 0, 0});
        QCOMPARE(out, TextEditingValue::collapsedAtEnd(u"095"_qs));
    }

    void droppedCharactersMoveTheSelection() {
        // The caret after "a1b|2" stays between 1 and 2 once the letters are gone.
        const TextEditingValue out = Formatter::apply(Formatter::number(5), {}, {u"a1b2"_qs, 3, 3});
        // Two of the three characters before the caret are dropped, so 3 becomes 1. The extra
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(out, (TextEditingValue{u"12"_qs, 1, 1}));
        // The selection 1 to 4 reaches past the two characters that remain, so its end is pulled
        // back to 2 while its start stays at 1.
        const TextEditingValue cut = Formatter::apply(Formatter::number(2), {}, {u"1234"_qs, 1, 4});
        QCOMPARE(cut, (TextEditingValue{u"12"_qs, 1, 2}));
    }

    void number_data() {
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("otp cut to 5") << 5 << u"1234567"_qs << u"12345"_qs;
        // Unwanted characters go before the length is cut. Cutting to ten characters first would
        // leave "12-34 56a7", which holds seven digits instead of ten.
        QTest::newRow("national code 10") << 10 << u"12-34 56a7890123"_qs << u"1234567890"_qs;
        QTest::newRow("non digits dropped") << 5 << u"a1b2"_qs << u"12"_qs;
        QTest::newRow("persian digits dropped without the digit filter") << 5 << u"۱2"_qs << u"2"_qs;
    }
    void number() {
        QFETCH(int, maxLength);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(paste(Formatter::number(maxLength), {}, input), expected);
    }

    void letter_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("persian name kept") << u"علی رضایی"_qs << u"علی رضایی"_qs;
        QTest::newRow("latin name kept") << u"Sara Ahmadi"_qs << u"Sara Ahmadi"_qs;
        // The zero-width non-joiner is removed without a space in its place, so the two parts of
        // the name join up.
        QTest::newRow("zwnj dropped") << u"محمد\u200cرضا"_qs << u"محمدرضا"_qs;
        // The space after the digit survives even though what follows it is dropped; the filter
        // does not trim.
        QTest::newRow("hyphen and digits dropped") << u"Ali-2 ۳"_qs << u"Ali "_qs;
        // Arabic kaf (U+0643) and alef maksura (U+0649) look much like Persian keheh (U+06A9) and
        // yeh (U+06CC). They are dropped, not converted to them.
        QTest::newRow("arabic kaf and alef maksura dropped")
            << u"\u0643\u0649\u06A9\u06CC"_qs << u"\u06A9\u06CC"_qs;
        QTest::newRow("marks and hamza forms kept")
            << u"\u064B\u0651\u0621\u0622\u0623\u0624\u0625\u0626\u06C0"_qs
            << u"\u064B\u0651\u0621\u0622\u0623\u0624\u0625\u0626\u06C0"_qs;
        QTest::newRow("mark outside the range dropped") << u"a\u0652\u063B\u0640"_qs << u"a"_qs;
        QTest::newRow("cut to 50") << QString(60, QLatin1Char('a')) << QString(50, QLatin1Char('a'));
        // The emoji takes two UTF-16 units, and both must go, or half a character would be left in
        // the text.
        QTest::newRow("emoji dropped") << u"a\U0001F600b"_qs << u"ab"_qs;
    }
    void letter() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(paste(Formatter::letter(), {}, input), expected);
    }

    // The bridge picks a filter by a text name, with an optional length after a colon, as in
    // "number:5".
    void bridge_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits") << u"digits"_qs << u"1"_qs << u"1۲"_qs << u"12"_qs;
        // Without a length in the name, the eight digits here pass uncut.
        QTest::newRow("number") << u"number"_qs << QString() << u"1a2345678"_qs << u"12345678"_qs;
        QTest::newRow("number:5") << u"number:5"_qs << QString() << u"1234567"_qs << u"12345"_qs;
        QTest::newRow("mobileNumber") << u"mobileNumber"_qs << QString() << u"9"_qs << u"09"_qs;
        QTest::newRow("letter") << u"letter"_qs << QString() << u"a1b"_qs << u"ab"_qs;
        // A name that is not known changes nothing: the new text comes back as it was entered.
        QTest::newRow("unknown keeps text") << u"nope"_qs << QString() << u"a1"_qs << u"a1"_qs;
    }
    void bridge() {
        QFETCH(QString, name);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, expected);
        QCOMPARE(FormatterBridge::instance()->filter(name, oldText, newText), expected);
    }

    void price_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("million") << u"1234567"_qs << u"1,234,567"_qs;
        // Text that is already grouped comes out unchanged, so the function can be run again on
        // its own result.
        QTest::newRow("already grouped") << u"1,000,000"_qs << u"1,000,000"_qs;
        QTest::newRow("two digits") << u"12"_qs << u"12"_qs;
        QTest::newRow("three digits") << u"100"_qs << u"100"_qs;
        QTest::newRow("four digits") << u"1000"_qs << u"1,000"_qs;
        // Old commas are ignored and the digits grouped afresh: "12,34" is read as 1234 and gives
        // "1,234".
        QTest::newRow("badly grouped") << u"12,34"_qs << u"1,234"_qs;
        QTest::newRow("empty") << QString() << QString();
    }
    void price() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(Convertor::priceToText(input), expected);
    }

    void bytes_data() {
        // The casts in the rows are needed because QtTest requires each value to have exactly the
        // column's type, and a plain 0 would be an int.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << qint64(0) << u"0 B"_qs;
        // Below 1024 the count is printed whole, without decimals; from 1 KB up there are two.
        QTest::newRow("1023") << qint64(1023) << u"1023 B"_qs;
        QTest::newRow("1024") << qint64(1024) << u"1.00 KB"_qs;
        QTest::newRow("1536") << qint64(1536) << u"1.50 KB"_qs;
        QTest::newRow("1048576") << qint64(1048576) << u"1.00 MB"_qs;
        // The unit is chosen before rounding. One byte short of 1 GB is still in the MB range, at
        // about 1023.999999, which two decimals show as 1024.00.
        QTest::newRow("1073741823") << qint64(1073741823) << u"1024.00 MB"_qs;
        QTest::newRow("1073741824") << qint64(1073741824) << u"1.00 GB"_qs;
        // GB is the largest unit, so 5 TB shows as 5 * 1024 = 5120 GB. Casting the first factor
        // makes the whole product 64-bit; as int it would overflow.
        QTest::newRow("5 TB in GB") << qint64(5) * 1024 * 1024 * 1024 * 1024 << u"5120.00 GB"_qs;
    }
    void bytes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QCOMPARE(Convertor::byteToText(bytes), expected);
    }

    // An empty expected text means the input is refused. QString's comparison treats null and
    // empty as equal, so either result satisfies those rows.
    void jalali_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("timestamp") << u"2024-03-20 10:30:00"_qs << u"1403/01/01 10:30:00"_qs;
        QTest::newRow("bare date") << u"2024-03-20"_qs << u"1403/01/01"_qs;
        // The time must be set off by a space; the ISO form with a T gives no date.
        QTest::newRow("T separator") << u"2024-03-20T10:30:00"_qs << QString();
        QTest::newRow("last day of year") << u"2024-03-19"_qs << u"1402/12/29"_qs;
        // 1 Mehr 1402 is 2023-09-23, and twelve days later is 5 October, hence 13 Mehr.
        QTest::newRow("mid year") << u"2023-10-05"_qs << u"1402/07/13"_qs;
        QTest::newRow("three pieces drop the time") << u"2024-03-20 10:30:00 x"_qs << u"1403/01/01"_qs;
        QTest::newRow("two date pieces") << u"2024-03"_qs << QString();
        QTest::newRow("not a number") << u"2024-xx-20"_qs << QString();
        // February 2024 has 29 days, so well-formed numbers are not enough: the day must exist.
        QTest::newRow("no such day") << u"2024-02-30"_qs << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void jalali() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(Convertor::gregorianToJalali(input), expected);
    }

    // Both directions over the same pairs, including the ends of a leap year (1403 has 30 Esfand)
    // and the first days of years.
    void jalaliPairs_data() {
        QTest::addColumn<QString>("jalali");
        QTest::addColumn<QString>("gregorian");
        QTest::newRow("nowruz 1403") << u"1403/01/01"_qs << u"2024-03-20"_qs;
        QTest::newRow("2 farvardin 1403") << u"1403/01/02"_qs << u"2024-03-21"_qs;
        // 1403 begins on 2024-03-20 and has 366 days, so its last day falls 365 days later, on
        // 2025-03-20.
        QTest::newRow("30 esfand of leap 1403") << u"1403/12/30"_qs << u"2025-03-20"_qs;
        QTest::newRow("nowruz 1404") << u"1404/01/01"_qs << u"2025-03-21"_qs;
        QTest::newRow("29 esfand 1402") << u"1402/12/29"_qs << u"2024-03-19"_qs;
        // Shahrivar is the sixth month, the last with 31 days; the next row checks that the
        // following day opens Mehr.
        QTest::newRow("31 shahrivar") << u"1402/06/31"_qs << u"2023-09-22"_qs;
        QTest::newRow("1 mehr") << u"1402/07/01"_qs << u"2023-09-23"_qs;
        QTest::newRow("gregorian leap day") << u"1402/12/10"_qs << u"2024-02-29"_qs;
    }
    void jalaliPairs() {
        QFETCH(QString, jalali);
        QFETCH(QString, gregorian);
        // Jalali text is written with slashes and Gregorian text with hyphens, so each result is
        // directly usable as the input of the other direction.
        QCOMPARE(Convertor::jalaliToGregorian(jalali), gregorian);
        QCOMPARE(Convertor::gregorianToJalali(gregorian), jalali);
    }

    void jalaliToGregorian_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hyphens") << u"1403-12-30"_qs << u"2025-03-20"_qs;
        QTest::newRow("with time") << u"1403/01/01 08:15:00"_qs << u"2024-03-20 08:15:00"_qs;
        // 1402 is a common year whose Esfand ends on day 29, so day 30 is refused and not carried
        // over into 1403.
        QTest::newRow("30 esfand of common 1402") << u"1402/12/30"_qs << QString();
        QTest::newRow("month 13") << u"1403/13/01"_qs << QString();
        QTest::newRow("32 farvardin") << u"1403/01/32"_qs << QString();
        QTest::newRow("two pieces") << u"1403/01"_qs << QString();
        QTest::newRow("letters") << u"1403/aa/01"_qs << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void jalaliToGregorian() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(Convertor::jalaliToGregorian(input), expected);
    }

    // A day picked at local midnight east of UTC is still that day, not the day before.
    void localMidnight_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Tehran") << QByteArray("Asia/Tehran") << u"2024-03-21"_qs;
        QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << u"2024-03-21"_qs;
        QTest::newRow("New York") << QByteArray("America/New_York") << u"2024-03-21"_qs;
    }
    void localMidnight() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, expected);
        // Midnight of 21 March in Tehran, at UTC+03:30, is 20:30 on 20 March in UTC, so taking the
        // UTC date would show the day before.
        const QDateTime midnight(QDate(2024, 3, 21), QTime(0, 0), QTimeZone(zone));
        // An unknown zone would give an invalid time, so a system without these zones stops here,
        // before the environment is touched.
        QVERIFY(midnight.isValid());
        // The same moment as the process's local clock sees it in that zone.
        const QByteArray oldTz = qgetenv("TZ");
        // TZ belongs to the whole process, and tzset makes the C library take up the new value.
        // Both texts are worked out while it is in force.
        qputenv("TZ", zone);
        tzset();
        const QString shown = Convertor::localDateText(midnight);
        const QString utcDay = Convertor::dateText(midnight.toUTC().date());
        if (oldTz.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldTz);
        // The old zone is back in force before any comparison. A failing QCOMPARE leaves the slot
        // at once, and later rows would otherwise run in the wrong zone.
        tzset();
        QCOMPARE(shown, expected);
        // West of UTC, local midnight falls later on the same UTC day: 04:00 for New York here.
        // The two dates differ only for zones ahead of UTC.
        if (midnight.offsetFromUtc() > 0)
            QVERIFY(utcDay != expected); // the fault this guards against
    }

    void validator_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::newRow("0912") << u"09121234567"_qs << true;
        QTest::newRow("98") << u"989121234567"_qs << true;
        QTest::newRow("+98") << u"+989121234567"_qs << true;
        QTest::newRow("0098") << u"00989121234567"_qs << true;
        QTest::newRow("operator 0, 1, 2, 3, 9") << u"09001234567"_qs << true;
        QTest::newRow("operator 3") << u"09351234567"_qs << true;
        QTest::newRow("operator 9") << u"09901234567"_qs << true;
        // The text is 09121234567 followed by 09351234567. A pass therefore does not mean that the
        // text holds a single number.
        QTest::newRow("two numbers back to back") << u"0912123456709351234567"_qs << true;
        QTest::newRow("no prefix") << u"9121234567"_qs << false;
        QTest::newRow("4 after 9") << u"09421234567"_qs << false;
        // After "091" the accepted forms have eight more digits. Here there are seven, and the
        // next row has nine.
        QTest::newRow("seven digits") << u"0912123456"_qs << false;
        QTest::newRow("nine digits") << u"091212345678"_qs << false;
        QTest::newRow("landline") << u"02112345678"_qs << false;
        // Persian digits do not match, so the text has to be converted to ASCII digits before it
        // is checked.
        QTest::newRow("persian digits") << u"۰۹۱۲۱۲۳۴۵۶۷"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }
    void validator() {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(Validator::mobileNumber(number), valid);
    }
};

QTEST_GUILESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
