#include "main/booststrap.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "data_providers/firebase_srv/firebase_srv.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/theme/theme.h"

#include <QLoggingCategory>
#include <QTimer>
#include <qcorosignal.h>
#include <qcorotimer.h>

Q_LOGGING_CATEGORY(lcStartup, "nivaro.startup")

namespace nivaro {

namespace {
// A coarse timer may fire a few milliseconds early; the splash's minimum is a promise.
QCoro::Task<> preciseSleep(int ms) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(ms);
    co_await qCoro(&timer, &QTimer::timeout);
}

// No answer arrived at all (refused, unreachable, timed out, TLS): the student's connection, which
// the connectivity dialog is about. An answer with any status means the network works.
bool lostConnection(const TransportError& e) {
    return !e.hasResponse();
}
} // namespace

Booststrap::Booststrap(Steps steps, Theme* theme, Localization* localization, QObject* parent)
    : QObject(parent), m_steps(std::move(steps)), m_theme(theme), m_localization(localization) {}

void Booststrap::log(const QString& step) {
    m_stepLog << step;
    qCDebug(lcStartup) << "step" << step;
}

void Booststrap::start() {
    if (m_started)
        return;
    m_started = true;
    runDetached(bootstrap(), QStringLiteral("start-up"));
}

QCoro::Task<> Booststrap::bootstrap() {
    log(QStringLiteral("initToolkit"));
    if (m_steps.initToolkit)
        co_await m_steps.initToolkit();

    log(QStringLiteral("platformDefaultRoute"));
    const QString defaultRoute =
        m_steps.platformDefaultRoute ? m_steps.platformDefaultRoute() : QStringLiteral("/");

    log(QStringLiteral("windowInit"));
    if (m_steps.windowInit)
        m_steps.windowInit();
    // Let the event loop draw the first splash frame before the store and the services start.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));

    log(QStringLiteral("firebaseInit"));
    co_await FirebaseSRV::init();

    log(QStringLiteral("openStore"));
    if (m_steps.openStore)
        co_await m_steps.openStore();
    log(QStringLiteral("appRepository"));
    if (m_steps.initAppRepository)
        co_await m_steps.initAppRepository();
    log(QStringLiteral("userRepository"));
    if (m_steps.initUserRepository)
        co_await m_steps.initUserRepository();
    log(QStringLiteral("businessRepository"));
    if (m_steps.initBusinessRepository)
        co_await m_steps.initBusinessRepository();
    log(QStringLiteral("examRepository"));
    if (m_steps.initExamRepository)
        co_await m_steps.initExamRepository();
    log(QStringLiteral("appCubit"));
    if (m_steps.createAppCubit)
        m_steps.createAppCubit();

    log(QStringLiteral("theme"));
    m_theme->init(m_root, m_steps.storedThemeMode ? m_steps.storedThemeMode() : 1);
    log(QStringLiteral("localization"));
    m_localization->init(m_root, m_steps.storedLanguageId ? m_steps.storedLanguageId() : 2);

    log(QStringLiteral("router"));
    const std::optional<QString> fcmRoute = co_await FirebaseSRV::getInitialFcmRoute();
    m_initialLocation = fcmRoute.value_or(defaultRoute);
    if (m_steps.initRouter)
        m_steps.initRouter(m_initialLocation);

    log(QStringLiteral("businessWS"));
    if (m_steps.initBusinessWS)
        m_steps.initBusinessWS();

    log(QStringLiteral("checks"));
    // The three run together; awaiting each in turn waits until all have finished.
    auto update = checkAppUpdate();
    auto user = syncUser();
    auto minimum = preciseSleep(m_minimumSplashMs);
    co_await std::move(minimum);
    co_await std::move(user);
    co_await std::move(update);

    log(QStringLiteral("ready"));
    m_isReady = true;
    rebuild();
    emit finished();
}

void Booststrap::announceServiceProblem() {
    // The failure table's words for a server that failed.
    if (m_steps.announce)
        m_steps.announce(
            {QStringLiteral("Internal Server Error!"), QStringLiteral("مشکل داخلی در سرویس رخ داده")});
}

QCoro::Task<> Booststrap::checkAppUpdate() {
    if (!m_steps.readAppUpdate)
        co_return;
    try {
        const std::optional<UpdateData> data = co_await m_steps.readAppUpdate();
        if (data && m_steps.needToUpdate && m_steps.needToUpdate(data->latestVersion)) {
            m_pendingUpdate = data;
            rebuild();
        }
    } catch (const TransportError& e) {
        if (lostConnection(e)) {
            qCInfo(lcStartup) << "update check failed:" << e.text();
            m_hasNetworkError = true;
            rebuild();
        } else {
            // The plain client announces nothing itself; no update is known.
            qCWarning(lcStartup) << "update check answered with a failure:" << e.text();
            announceServiceProblem();
        }
    } catch (const std::exception&) {
        // A manifest that cannot be read: no update is known, and start-up goes on.
        ErrorReporter::instance().report(QStringLiteral("start-up: update check"), std::current_exception());
        announceServiceProblem();
    }
}

QCoro::Task<> Booststrap::syncUser() {
    if (!m_steps.readAccessTokenAndSync)
        co_return;
    try {
        co_await m_steps.readAccessTokenAndSync();
    } catch (const TransportError& e) {
        // A 401 has already signed the student out through the service client.
        if (e.status() == 401)
            co_return;
        if (lostConnection(e)) {
            qCInfo(lcStartup) << "profile refresh failed:" << e.text();
            m_hasNetworkError = true;
            rebuild();
            co_return;
        }
        // The service answered without a profile; the client has shown the failure's notice.
        qCWarning(lcStartup) << "profile refresh answered with a failure:" << e.text();
        if (m_steps.keepStoredUserOrSignOut)
            m_steps.keepStoredUserOrSignOut();
    } catch (const std::exception& e) {
        if (QString::fromUtf8(e.what()).contains(QLatin1String("Access Token Expired")))
            co_return; // nobody is signed in: readAccessToken has signed out
        // A profile that does not decode: nothing has been said to the student yet.
        ErrorReporter::instance().report(QStringLiteral("start-up: profile refresh"),
                                         std::current_exception());
        announceServiceProblem();
        if (m_steps.keepStoredUserOrSignOut)
            m_steps.keepStoredUserOrSignOut();
    }
}

void Booststrap::scheduleDialogs() {
    runDetached(dialogBuilder(), QStringLiteral("start-up dialogs"));
}

QCoro::Task<> Booststrap::dialogBuilder() {
    if (m_pendingUpdate && !m_updateDialogShown) {
        m_updateDialogShown = true;
        emit changed();
        emit updateDialogRequested(*m_pendingUpdate);
        co_await qCoro(this, &Booststrap::updateDialogClosed);
        m_pendingUpdate.reset();
        m_updateDialogShown = false;
        rebuild();
    } else if (m_hasNetworkError && !m_networkDialogShown && !m_updateDialogShown) {
        m_networkDialogShown = true;
        emit changed();
        emit networkDialogRequested();
        co_await qCoro(this, &Booststrap::networkDialogClosed);
        m_networkDialogShown = false;
        emit changed();
    }
}

void Booststrap::onUpdateDialogClosed() {
    emit updateDialogClosed();
}
void Booststrap::onNetworkDialogClosed() {
    emit networkDialogClosed();
}

void Booststrap::onRetryTapped() {
    runDetached(retry(), QStringLiteral("start-up retry"));
}

QCoro::Task<> Booststrap::retry() {
    // Clearing the error alone would show the root (start-up was ready before) while the checks
    // run, and take it away again if they fail.
    m_retrying = true;
    m_hasNetworkError = false;
    auto update = checkAppUpdate();
    auto user = syncUser();
    co_await std::move(user);
    co_await std::move(update);
    m_retrying = false;
    m_isReady = true;
    rebuild();
}

} // namespace nivaro
