#include "base/errors.h"
#include "base/lifetime.h"
#include "main/booststrap.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/theme/theme.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <qcorotimer.h>

using namespace nivaro;

namespace {
// How a check of step 15 ends.
enum class Failure {
    None,
    Offline,      // no connection
    Timeout,      // no answer in time
    Unauthorized, // 401: the client has signed the student out
    ServerError,  // the service answered 500
    NotJson,      // a 200 whose body is not JSON (the client's uncategorised failure)
    Undecodable,  // an envelope whose value is not the record
    Expired,      // no usable token: nobody is signed in
};

QCoro::Task<> failWith(Failure f) {
    switch (f) {
    case Failure::None:
        co_return;
    case Failure::Offline:
        throw TransportError(TransportError::Kind::ConnectionError, QStringLiteral("offline"));
    case Failure::Timeout:
        throw TransportError(TransportError::Kind::ConnectionTimeout, QStringLiteral("timeout"));
    case Failure::Unauthorized:
        throw TransportError(TransportError::Kind::BadResponse, QStringLiteral("401"), 401);
    case Failure::ServerError:
        throw TransportError(TransportError::Kind::BadResponse, QStringLiteral("500"), 500);
    case Failure::NotJson:
        throw TransportError(TransportError::Kind::Unknown, QStringLiteral("not JSON"), 200);
    case Failure::Undecodable:
        throw DecodeError(QStringLiteral("User"), QStringLiteral("Value"), QStringLiteral("not an object"));
    case Failure::Expired:
        throw AppError(QStringLiteral("Access Token Expired"));
    }
}

// A fresh start-up with its own theme and language, whose checks behave as a case asks.
struct Fixture {
    QObject root;
    Theme theme{[] { return false; }};
    Localization localization{[] { return QLocale(QLocale::English); }};
    std::optional<UpdateData> update;
    Failure updateFailure = Failure::None;
    Failure userFailure = Failure::None;
    int updateCalls = 0;
    int userCalls = 0;
    QStringList announced; // start-up's own notices, in Persian
    int keptUser = 0;      // the profile could not be read
    QStringList calls;
    std::unique_ptr<Booststrap> b;

    Booststrap::Steps steps() {
        Booststrap::Steps s;
        s.initToolkit = [this]() -> QCoro::Task<> {
            calls << "toolkit";
            co_return;
        };
        s.platformDefaultRoute = [this] {
            calls << "route";
            return QStringLiteral("/dashboard");
        };
        s.windowInit = [this] { calls << "window"; };
        s.openStore = [this]() -> QCoro::Task<> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(5)); // an awaited step really is awaited
            calls << "store";
        };
        s.initAppRepository = [this]() -> QCoro::Task<> {
            calls << "appRepo";
            co_return;
        };
        s.initUserRepository = [this]() -> QCoro::Task<> {
            calls << "userRepo";
            co_return;
        };
        s.initBusinessRepository = [this]() -> QCoro::Task<> {
            calls << "businessRepo";
            co_return;
        };
        s.initExamRepository = [this]() -> QCoro::Task<> {
            calls << "examRepo";
            co_return;
        };
        s.createAppCubit = [this] { calls << "appCubit"; };
        s.storedThemeMode = [this] {
            calls << "themeId";
            return 0;
        };
        s.storedLanguageId = [this] {
            calls << "languageId";
            return 2;
        };
        s.initRouter = [this](const QString& location) { calls << "router:" + location; };
        s.initBusinessWS = [this] { calls << "businessWS"; };
        s.readAppUpdate = [this]() -> QCoro::Task<std::optional<UpdateData>> {
            ++updateCalls;
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
            co_await failWith(updateFailure);
            co_return update;
        };
        s.needToUpdate = [](const QString& latest) { return latest == QLatin1String("9.0.0"); };
        s.readAccessTokenAndSync = [this]() -> QCoro::Task<> {
            ++userCalls;
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
            co_await failWith(userFailure);
        };
        s.announce = [this](const DictionaryText& text) { announced << text.fa; };
        s.keepStoredUserOrSignOut = [this] { ++keptUser; };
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

Q_DECLARE_METATYPE(Failure)

class TstBooststrap : public QObject {
    Q_OBJECT
private slots:
    // Each fixture's start-up may still wait when the fixture goes, as at the client's exit.
    void cleanup() { endAbandonedCoroutines(); }

    void runsStepsInOrder() {
        Fixture f;
        Booststrap& b = f.start();
        QTRY_VERIFY(b.isReady());
        QCOMPARE(f.calls, QStringList({"toolkit", "route", "window", "store", "appRepo", "userRepo",
                                       "businessRepo", "examRepo", "appCubit", "themeId", "languageId",
                                       "router:/dashboard", "businessWS"}));
        QCOMPARE(b.stepLog().last(), QStringLiteral("ready"));
        QVERIFY(f.theme.darkMode()); // stored mode 0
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

    // Every way a check can end: only a missing connection keeps the splash for the connectivity
    // dialog. An answer that cannot be used (a server error, a record that does not decode) still
    // ends start-up with the root: the service's problem is announced (unless the service client
    // has done so already), and a profile that could not be read keeps the stored student.
    void checkOutcomes_data() {
        QTest::addColumn<Failure>("update");
        QTest::addColumn<Failure>("user");
        QTest::addColumn<bool>("networkError");
        QTest::addColumn<QString>("notice"); // empty: nothing announced
        QTest::addColumn<bool>("keptUser");
        QTest::newRow("success") << Failure::None << Failure::None << false << QString() << false;
        QTest::newRow("profile offline") << Failure::None << Failure::Offline << true << QString() << false;
        QTest::newRow("profile time-out") << Failure::None << Failure::Timeout << true << QString() << false;
        QTest::newRow("profile 401 already signed out")
            << Failure::None << Failure::Unauthorized << false << QString() << false;
        QTest::newRow("no usable token") << Failure::None << Failure::Expired << false << QString() << false;
        QTest::newRow("profile 500") << Failure::None << Failure::ServerError << false << QString() << true;
        QTest::newRow("profile not JSON") << Failure::None << Failure::NotJson << false << QString() << true;
        QTest::newRow("profile undecodable") << Failure::None << Failure::Undecodable << false
                                             << QStringLiteral("مشکل داخلی در سرویس رخ داده") << true;
        QTest::newRow("manifest offline") << Failure::Offline << Failure::None << true << QString() << false;
        QTest::newRow("manifest 500") << Failure::ServerError << Failure::None << false
                                      << QStringLiteral("مشکل داخلی در سرویس رخ داده") << false;
        QTest::newRow("manifest 401") << Failure::Unauthorized << Failure::None << false
                                      << QStringLiteral("کلید دسترسی شما منقضی شده است") << false;
        QTest::newRow("manifest undecodable") << Failure::Undecodable << Failure::None << false
                                              << QStringLiteral("مشکل داخلی در سرویس رخ داده") << false;
        QTest::newRow("manifest 500, profile offline")
            << Failure::ServerError << Failure::Offline << true
            << QStringLiteral("مشکل داخلی در سرویس رخ داده") << false;
    }
    void checkOutcomes() {
        QFETCH(Failure, update);
        QFETCH(Failure, user);
        QFETCH(bool, networkError);
        QFETCH(QString, notice);
        QFETCH(bool, keptUser);
        Fixture f;
        f.updateFailure = update;
        f.userFailure = user;
        Booststrap& b = f.start();
        QTRY_VERIFY(b.isReady());
        QCOMPARE(b.hasNetworkError(), networkError);
        QCOMPARE(b.showRoot(), !networkError);
        QCOMPARE(f.announced, notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(f.keptUser, keptUser ? 1 : 0);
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
        f.updateFailure = Failure::Offline;
        f.userFailure = Failure::Timeout;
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
        f.updateFailure = Failure::None;
        f.userFailure = Failure::None;
        b.setMinimumSplashMs(60000);
        b.onNetworkDialogClosed();
        b.onRetryTapped();
        QTRY_VERIFY_WITH_TIMEOUT(b.showRoot(), 3000);
    }

    // "Try Again" while the service still fails: the splash stays throughout (the root would start
    // the screens' requests), and the dialog comes back; the root shows only after checks that
    // succeeded.
    void retryKeepsTheSplashWhileTheChecksRun() {
        bool rootShown = false;
        Fixture f;
        f.updateFailure = Failure::Offline;
        Booststrap& b = f.start();
        QSignalSpy network(&b, &Booststrap::networkDialogRequested);
        QTRY_COMPARE(network.count(), 1);
        connect(&b, &Booststrap::changed, this, [&] { rootShown = rootShown || b.showRoot(); });
        // As the dialog does: it closes, then the retry runs.
        b.onNetworkDialogClosed();
        b.onRetryTapped();
        rootShown = rootShown || b.showRoot();
        QTRY_COMPARE(network.count(), 2);
        QVERIFY(!rootShown);
        QCOMPARE(f.updateCalls, 2);

        f.updateFailure = Failure::None;
        b.onNetworkDialogClosed();
        b.onRetryTapped();
        QVERIFY(!b.showRoot()); // still checking
        QTRY_VERIFY(b.showRoot());
        QCOMPARE(f.updateCalls, 3);
    }

    // The window can close at any point of start-up: the start-up coroutines end with their
    // object, in the splash's minimum wait as while a dialog is up, without touching it again
    // (the sanitizer run sees any access after the free, and any frame left waiting).
    void destroyedMidwayEndsQuietly_data() {
        QTest::addColumn<bool>("inDialog");
        QTest::newRow("splash wait") << false;
        QTest::newRow("connectivity dialog") << true;
    }
    void destroyedMidwayEndsQuietly() {
        QFETCH(bool, inDialog);
        Fixture f;
        f.userFailure = inDialog ? Failure::Offline : Failure::None;
        Booststrap& b = f.start(inDialog ? 50 : 2000);
        if (inDialog) {
            QSignalSpy network(&b, &Booststrap::networkDialogRequested);
            QTRY_COMPARE(network.count(), 1);
        } else {
            QTRY_COMPARE(f.userCalls, 1);
            QTest::qWait(50);
        }
        f.b.reset();
        QTest::qWait(inDialog ? 100 : 2100);
        QCOMPARE(f.announced, QStringList());
        QCOMPARE(f.calls.count(QStringLiteral("businessWS")), 1);
    }

    void updateDialogComesBeforeNetworkDialog() {
        Fixture f;
        f.update = UpdateData{true, QStringLiteral("9.0.0"), QString()};
        f.userFailure = Failure::Timeout;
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
