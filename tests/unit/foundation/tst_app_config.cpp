/*
 * Checks the default configuration and the command-line parser, without starting the client
 * itself. The parser tests are table-driven: Qt Test calls each _data function first, then runs
 * the test of the same name once per row. Accepted rows compare the parsed settings field by
 * field, while rejected rows require an error text and no configuration. The tests share no state,
 * so their order does not matter.
 */
#include "base/app_config.h"

#include <QTest>

using namespace nivaro;

class TstAppConfig : public QObject {
    Q_OBJECT
private slots:
    void defaults() {
        const AppConfig c = AppConfig::defaults();
        QCOMPARE(c.version, QStringLiteral("1.3.28"));
        QCOMPARE(c.buildNumber, QStringLiteral("69"));
        QCOMPARE(c.downloadLink, QStringLiteral("link"));
        QVERIFY(c.route.isEmpty());
    }

    void accepted_data() {
        // Column names and types must match the QFETCH calls in accepted(), and each row streams
        // its values in this column order.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("deepLink");
        QTest::addColumn<int>("delay");
        // The base URL is taken from defaults(), so this row follows a changed default; the delay
        // of 2500 is a literal and must be edited by hand.
        QTest::newRow("nothing") << QStringList() << AppConfig::defaults().baseUrl.toString() << ""
                                 << "" << 2500;
        QTest::newRow("base url, trailing slash dropped")
            << QStringList({"--base-url", "http://127.0.0.1:8080/"}) << "http://127.0.0.1:8080"
            << ""
            << "" << 2500;
        QTest::newRow("equals form") << QStringList({"--base-url=https://127.0.0.1:9"})
                                     << "https://127.0.0.1:9"
                                     << ""
                                     << "" << 2500;
        QTest::newRow("route and screenshot")
            << QStringList({"--route", "/dashboard", "--screenshot", "x.png", "--screenshot-delay", "10"})
            << AppConfig::defaults().baseUrl.toString() << "/dashboard"
            << "" << 10;
        // The link is a positional argument, kept whole with its query, and it leaves the route
        // empty.
        QTest::newRow("deep link") << QStringList({"nivaro:///academy?PaymentRes=true&Force=x"})
                                   << AppConfig::defaults().baseUrl.toString() << ""
                                   << "nivaro:///academy?PaymentRes=true&Force=x" << 2500;
    }
    void accepted() {
        QFETCH(QStringList, args);
        QFETCH(QString, baseUrl);
        QFETCH(QString, route);
        QFETCH(QString, deepLink);
        QFETCH(int, delay);
        const CommandLineResult r = parseCommandLine(args);
        // A failed check returns from the test here, so the lines below never dereference an empty
        // config.
        QVERIFY2(r.config.has_value(), qPrintable(r.error));
        QCOMPARE(r.config->baseUrl.toString(), baseUrl);
        QCOMPARE(r.config->route, route);
        QCOMPARE(r.config->deepLink, deepLink);
        QCOMPARE(r.config->screenshotDelayMs, delay);
    }

    void rejected_data() {
        QTest::addColumn<QStringList>("args");
        // A fragment the error must contain, so messages can be reworded as long as they still
        // name the culprit.
        QTest::addColumn<QString>("mentions");
        QTest::newRow("unknown option") << QStringList({"--frobnicate"}) << "frobnicate";
        QTest::newRow("missing value") << QStringList({"--base-url"}) << "base-url";
        // A well-formed URL is not enough: the file scheme is refused here, as ftp is for
        // --site-url below.
        QTest::newRow("not a web address") << QStringList({"--base-url", "file:///etc/passwd"}) << "base-url";
        QTest::newRow("ftp") << QStringList({"--site-url", "ftp://h/"}) << "site-url";
        QTest::newRow("relative route") << QStringList({"--route", "dashboard"}) << "route";
        QTest::newRow("bad delay") << QStringList({"--screenshot-delay", "soon"}) << "screenshot-delay";
        QTest::newRow("negative delay") << QStringList({"--screenshot-delay", "-5"}) << "";
        QTest::newRow("stray argument") << QStringList({"hello"}) << "hello";
        QTest::newRow("other scheme link") << QStringList({"https://example.invalid/academy"}) << "nivaro";
        // Either link would fit the scheme alone; it is the second one that makes parsing fail.
        QTest::newRow("two links") << QStringList({"nivaro:///a", "nivaro:///b"}) << "one deep link";
    }
    void rejected() {
        QFETCH(QStringList, args);
        QFETCH(QString, mentions);
        const CommandLineResult r = parseCommandLine(args);
        QVERIFY(!r.config.has_value());
        QVERIFY(!r.error.isEmpty());
        QVERIFY2(r.error.contains(mentions), qPrintable(r.error));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstAppConfig)
#include "tst_app_config.moc"
