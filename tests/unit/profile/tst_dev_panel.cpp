/*
 * Drives DevPanelCubit with a real BusinessHttpClient and a store in a temporary directory,
 * without sending a request. Apart from the address table, a test makes a panel, edits its fields,
 * calls apply() or leaves it out, and then reads the effects back from the client, AppBox and the
 * sign-out counter. The store is opened once for the whole run, while init() gives each test a new
 * client and clears the stored values, so no test depends on what an earlier one applied. Sign-in
 * and sign-out are just a flag and a counter in the test object.
 */
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/hive_db.h"
#include "fixed_key_source.h"
#include "modules/dev_panel/cubit/dev_panel_cubit.h"
#include "task_runner.h"
#include "ui_kit/controls/snack_bar.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;

namespace {
// Serves both as the client's starting base URL and as the panel's default, so a base URL equal to
// it means either "never changed" or "back to the default".
const QString kDefault = QStringLiteral("https://api.nivaro.test");
}

// The developer panel: which addresses may receive the student's token, what "Apply" stores and
// changes, and the sign-out when the service changes.
class TstDevPanel : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<BusinessHttpClient> m_client;
    bool m_signedIn = true;
    int m_signOuts = 0;

    // Both callbacks capture this, so the panel sees the value m_signedIn has when it asks, not
    // the one at construction. The sign-out callback only counts and leaves m_signedIn true, so a
    // second address change in the same test counts again. init() replaces the client, so a panel
    // must not outlive its test.
    std::unique_ptr<DevPanelCubit> makePanel() {
        return std::make_unique<DevPanelCubit>(
            *m_client, kDefault, [this] { return m_signedIn; }, [this] { ++m_signOuts; });
    }

private slots:
    void initTestCase() {
        // The directory and the key source are set before HiveDB::init(), so that the store opens
        // in the temporary directory with a key held in memory.
        HiveDB::setDirectoryOverride(m_dir.path());
        HiveDB::setKeySource(std::make_shared<MemoryKeySource>());
        QVERIFY(!runVoid(HiveDB::init()));
        QVERIFY(!runVoid(AppBox::open()));
        SnackBar::instance()->attachHost();
    }
    void init() {
        m_client = std::make_unique<BusinessHttpClient>(
            false, [](const DictionaryText&) {}, [] {}, kDefault);
        // The box stays open across tests, so values applied by an earlier one would otherwise
        // show up in the next panel.
        AppBox::setCustomBaseUrl(std::nullopt);
        AppBox::setCustomLogStatus(std::nullopt);
        m_signedIn = true;
        m_signOuts = 0;
    }

    // Qt Test runs addressRule() once for each row; QFETCH finds the values by these column names.
    void addressRule_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://staging.nivaro.test" << true;
        QTest::newRow("https with port and path") << "https://10.0.0.5:8443/api" << true;
        QTest::newRow("HTTPS upper case") << "HTTPS://staging.nivaro.test" << true;
        QTest::newRow("http loopback v4") << "http://127.0.0.1:5000" << true;
        // Loopback is the whole 127 range, not just 127.0.0.1.
        QTest::newRow("http loopback 127.x") << "http://127.1.2.3" << true;
        QTest::newRow("http localhost") << "http://localhost:8080" << true;
        QTest::newRow("http loopback v6") << "http://[::1]:5000" << true;
        QTest::newRow("empty: back to the default") << "" << true;
        QTest::newRow("http to another machine") << "http://staging.nivaro.test" << false;
        QTest::newRow("http to a LAN address") << "http://192.168.1.10" << false;
        // The host has to match as a whole: a prefix test for "localhost" or "127." would let this
        // row and the next one through.
        QTest::newRow("http to a name that starts like localhost") << "http://localhost.evil.test" << false;
        QTest::newRow("http 127 as a subdomain") << "http://127.0.0.1.evil.test" << false;
        QTest::newRow("no scheme") << "staging.nivaro.test" << false;
        QTest::newRow("ftp") << "ftp://staging.nivaro.test" << false;
        // The host alone would be accepted here, as in the first row; the name and password before
        // the @ make the difference.
        QTest::newRow("user info") << "https://me:pw@staging.nivaro.test" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }
    void addressRule() {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(DevPanelCubit::isAcceptedAddress(address), accepted);
    }

    // A refused address changes, stores and signs out nothing, and says why.
    void refusedAddressChangesNothing() {
        auto panel = makePanel();
        panel->setAddress("http://staging.nivaro.test");
        panel->setLogStatus(true);
        // Created after the setters, so the one notice counted below comes from apply().
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        QVERIFY(!panel->apply());
        QCOMPARE(notices.count(), 1);
        QCOMPARE(m_client->baseUrl(), kDefault);
        QVERIFY(!AppBox::getCustomBaseUrl());
        // The log switch was valid by itself, but apply() is all or nothing: the refused address
        // keeps it from being stored too.
        QVERIFY(!AppBox::getCustomLogStatus());
        QVERIFY(!m_client->hasLogger());
        QCOMPARE(m_signOuts, 0);
    }

    // A new address is applied and stored, and the signed-in student is signed out before it.
    void newAddressSignsOut() {
        auto panel = makePanel();
        QCOMPARE(panel->address(), kDefault); // nothing stored: the default shows
        panel->setAddress("https://staging.nivaro.test/");
        panel->setLogStatus(true);
        QVERIFY(panel->apply());
        // The slash typed at the end is dropped before the address is applied and stored, so both
        // places hold the same form.
        QCOMPARE(m_client->baseUrl(), QStringLiteral("https://staging.nivaro.test"));
        QCOMPARE(AppBox::getCustomBaseUrl(), std::optional<QString>("https://staging.nivaro.test"));
        QCOMPARE(AppBox::getCustomLogStatus(), std::optional<bool>(true));
        QVERIFY(m_client->hasLogger());
        QCOMPARE(m_signOuts, 1);

        // The same address again: nothing changes, nobody is signed out.
        auto again = makePanel();
        QCOMPARE(again->address(), QStringLiteral("https://staging.nivaro.test"));
        // The panel was filled from the store, so apply() gets an address equal to the current one
        // and the counter stays at 1.
        QVERIFY(again->apply());
        QCOMPARE(m_signOuts, 1);
        QCOMPARE(m_client->interceptorNames().count(QStringLiteral("logger")), 1); // one logger at most
    }

    // "Reset" then "Apply": the default address at once, nothing custom stored, logging off.
    void resetReturnsToTheDefaultAtOnce() {
        auto panel = makePanel();
        panel->setAddress("https://staging.nivaro.test");
        panel->setLogStatus(true);
        QVERIFY(panel->apply());
        QCOMPARE(m_signOuts, 1);

        auto reopened = makePanel();
        reopened->reset();
        QVERIFY(reopened->address().isEmpty());
        QVERIFY(!reopened->logStatus());
        QCOMPARE(m_client->baseUrl(), QStringLiteral("https://staging.nivaro.test")); // not before Apply
        // reset() only emptied the fields; apply() turns the empty address into kDefault for the
        // client and into no stored value in AppBox.
        QVERIFY(reopened->apply());
        QCOMPARE(m_client->baseUrl(), kDefault);
        QVERIFY(!AppBox::getCustomBaseUrl());
        // The switch is stored as an explicit false, unlike the address, whose stored value is
        // removed.
        QCOMPARE(AppBox::getCustomLogStatus(), std::optional<bool>(false));
        QVERIFY(!m_client->hasLogger());
        // Going back to the default is a change of service as well: one sign-out for staging, one
        // for the return.
        QCOMPARE(m_signOuts, 2);
    }

    // Signed out, a change signs nobody out.
    void signedOutChangeNeedsNoSignOut() {
        m_signedIn = false;
        auto panel = makePanel();
        panel->setAddress("http://127.0.0.1:5000");
        QVERIFY(panel->apply());
        QCOMPARE(m_client->baseUrl(), QStringLiteral("http://127.0.0.1:5000"));
        QCOMPARE(m_signOuts, 0);
    }

    // Panel fields come from the store every time it opens; edits without Apply are not kept.
    void closingWithoutApplyKeepsNothing() {
        {
            // Destroyed at the end of this block without apply(), which is what closing the panel
            // amounts to.
            auto panel = makePanel();
            panel->setAddress("https://other.nivaro.test");
            panel->setLogStatus(true);
        }
        auto reopened = makePanel();
        QCOMPARE(reopened->address(), kDefault);
        QVERIFY(!reopened->logStatus());
        QCOMPARE(m_client->baseUrl(), kDefault);
        QVERIFY(!AppBox::getCustomBaseUrl());
    }
};

QTEST_GUILESS_MAIN(TstDevPanel)
#include "tst_dev_panel.moc"
