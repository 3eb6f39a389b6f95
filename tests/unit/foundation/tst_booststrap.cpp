#include "main/booststrap.h"
#include "base/errors.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/theme/theme.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <qcorotimer.h>

using namespace nivaro;

namespace {
// A fresh start-up with its own theme and language, whose checks behave as a case asks.
struct Fixture {
    QObject root;
    Theme theme{[] { return false; }};
    Localization localization{[] { return QLocale(QLocale::English); }};
    std::optional<UpdateData> update;
    bool updateFailsOffline = false;
    int userFailure = 0; // 0 none, 1 offline, 401, 2 expired token
    int updateCalls = 0;
    int userCalls = 0;
    QStringList calls;
    std::unique_ptr<Booststrap> b;

    Booststrap::Steps steps() {
        Booststrap::Steps s;
        s.initToolkit = [this]() -> QCoro::Task<> { calls << "toolkit"; co_return; };
        s.platformDefaultRoute = [this] { calls << "route"; return QStringLiteral("/dashboard"); };
        s.windowInit = [this] { calls << "window"; };
        s.openStore = [this]() -> QCoro::Task<> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(5)); // an awaited step really is awaited
            calls << "store";
        };
        s.initAppRepository = [this]() -> QCoro::Task<> { calls << "appRepo"; co_return; };
        s.initUserRepository = [this]() -> QCoro::Task<> { calls << "userRepo"; co_return; };
        s.initBusinessRepository = [this]() -> QCoro::Task<> { calls << "businessRepo"; co_return; };
        s.initExamRepository = [this]() -> QCoro::Task<> { calls << "examRepo"; co_return; };
        s.createAppCubit = [this] { calls << "appCubit"; };
        s.storedThemeMode = [this] { calls << "themeId"; return 0; };
        s.storedLanguageId = [this] { calls << "languageId"; return 2; };
        s.initRouter = [this](const QString& location) { calls << "router:" + location; };
        s.initBusinessWS = [this] { calls << "businessWS"; };
        s.readAppUpdate = [this]() -> QCoro::Task<std::optional<UpdateData>> {
            ++updateCalls;
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
            if (updateFailsOffline)
                throw TransportError(TransportError::Kind::ConnectionError, QStringLiteral("offline"));
            co_return update;
        };
        s.needToUpdate = [](const QString& latest) { return latest == QLatin1String("9.0.0"); };
        s.readAccessTokenAndSync = [this]() -> QCoro::Task<> {
            ++userCalls;
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
            if (userFailure == 1)
                throw TransportError(TransportError::Kind::ConnectionTimeout, QStringLiteral("timeout"));
            if (userFailure == 401)
                throw TransportError(TransportError::Kind::BadResponse, QStringLiteral("401"), 401);
            if (userFailure == 2)
                throw AppError(QStringLiteral("Access Token Expired"));
        };
        return s;
    }

    Booststrap& start(int minimumMs = 50) {
        b = std::make_unique<Booststrap>(steps(), &theme, &localization);
        b->setRootContext(&root);
        b->setMinimumSplashMs(minimumMs);
        // Like the splash: ask for dialogs after every rebuild.
        QObject::connect(b.get(), &Booststrap::changed, b.get(),
                         [this] { QTimer::singleShot(0, b.get(), &Booststrap::scheduleDialogs); });
        b->start();
        return *b;
    }
};
} // namespace

class TstBooststrap : public QObject {
    Q_OBJECT
private slots:
    void runsStepsInOrder() {
        Fixture f;
        Booststrap& b = f.start();
        QTRY_VERIFY(b.isReady());
        QCOMPARE(f.calls, QStringList({"toolkit", "route", "window", "store", "appRepo", "userRepo", "businessRepo",
                                       "examRepo", "appCubit", "themeId", "languageId", "router:/dashboard",
                                       "businessWS"}));
        QCOMPARE(b.stepLog().last(), QStringLiteral("ready"));
        QVERIFY(f.theme.darkMode());       // stored mode 0
        QCOMPARE(f.localization.code(), QStringLiteral("fa"));
        QVERIFY(b.showRoot());
        // start() runs the sequence once only.
        b.start();
        QTest::qWait(100);
        QCOMPARE(f.updateCalls, 1);
    }

    void splashStaysAtLeastTwoSeconds() {
        Fixture f;
        QElapsedTimer clock;
        clock.start();
        Booststrap& b = f.start(2000);
        QTRY_VERIFY_WITH_TIMEOUT(b.isReady(), 5000);
        QVERIFY2(clock.elapsed() >= 1990, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(f.updateCalls, 1);
        QCOMPARE(f.userCalls, 1);
    }

    void userSyncOutcomes_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("networkError");
        QTest::newRow("success") << 0 << false;
        QTest::newRow("offline") << 1 << true;
        QTest::newRow("401 already signed out") << 401 << false;
        QTest::newRow("no usable token") << 2 << false;
    }
    void userSyncOutcomes() {
        QFETCH(int, failure);
        QFETCH(bool, networkError);
        Fixture f;
        f.userFailure = failure;
        Booststrap& b = f.start();
        QTRY_VERIFY(b.isReady());
        QCOMPARE(b.hasNetworkError(), networkError);
        QCOMPARE(b.showRoot(), !networkError);
    }

    void optionalUpdateThenRoot() {
        Fixture f;
        f.update = UpdateData{false, QStringLiteral("9.0.0"), QStringLiteral("https://example.invalid/win")};
        Booststrap& b = f.start();
        QSignalSpy asked(&b, &Booststrap::updateDialogRequested);
        QTRY_VERIFY(b.isReady());
        QVERIFY(b.hasPendingUpdate());
        QVERIFY(!b.showRoot());
        QTRY_COMPARE(asked.count(), 1);
        b.scheduleDialogs(); // the splash rebuilds while the dialog is open: not shown twice
        QTest::qWait(20);
        QCOMPARE(asked.count(), 1);
        b.onUpdateDialogClosed(); // "Later"
        QTRY_VERIFY(b.showRoot());
    }

    void upToDateManifestShowsRoot() {
        Fixture f;
        f.update = UpdateData{true, QStringLiteral("1.0.0"), QString()};
        Booststrap& b = f.start();
        QTRY_VERIFY(b.isReady());
        QVERIFY(!b.hasPendingUpdate());
        QVERIFY(b.showRoot());
    }

    void bothChecksOfflineGiveOneDialogAndRetryShowsRoot() {
        Fixture f;
        f.updateFailsOffline = true;
        f.userFailure = 1;
        Booststrap& b = f.start();
        QSignalSpy network(&b, &Booststrap::networkDialogRequested);
        QTRY_VERIFY(b.isReady());
        QVERIFY(b.hasNetworkError());
        b.scheduleDialogs();
        QTRY_COMPARE(network.count(), 1);
        QTest::qWait(20);
        QCOMPARE(network.count(), 1);

        // "Try Again" still offline: the dialog closes and comes back on the next build.
        b.onNetworkDialogClosed();
        b.onRetryTapped();
        QTRY_COMPARE(f.updateCalls, 2);
        QTRY_VERIFY(b.hasNetworkError());
        QTRY_COMPARE(network.count(), 2);

        // Back online: the retry shows the root without another minimum wait.
        f.updateFailsOffline = false;
        f.userFailure = 0;
        b.setMinimumSplashMs(60000);
        b.onNetworkDialogClosed();
        b.onRetryTapped();
        QTRY_VERIFY_WITH_TIMEOUT(b.showRoot(), 3000);
    }

    void updateDialogComesBeforeNetworkDialog() {
        Fixture f;
        f.update = UpdateData{true, QStringLiteral("9.0.0"), QString()};
        f.userFailure = 1;
        Booststrap& b = f.start();
        QSignalSpy update(&b, &Booststrap::updateDialogRequested);
        QSignalSpy network(&b, &Booststrap::networkDialogRequested);
        QTRY_VERIFY(b.isReady());
        QTRY_COMPARE(update.count(), 1);
        b.scheduleDialogs();
        QTest::qWait(50);
        QCOMPARE(network.count(), 0);
        QVERIFY(!b.showRoot()); // a forced update dialog never closes, so this stays
        b.onUpdateDialogClosed();
        QTRY_COMPARE(network.count(), 1);
        QCOMPARE(update.count(), 1);
        QVERIFY(!b.showRoot());
    }
};

QTEST_MAIN(TstBooststrap)
#include "tst_booststrap.moc"
