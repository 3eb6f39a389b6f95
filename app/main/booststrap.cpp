#include "main/booststrap.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "base/lifetime.h"
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/firebase_srv/firebase_srv.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/theme/theme.h"

#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcStartup, "nivaro.startup")

namespace nivaro {

namespace {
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
    // Every step may outlive this object (the window closed during start-up).
    const Alive alive(this);
    log(QStringLiteral("initToolkit"));
    if (m_steps.initToolkit) {
        // The step's function may go with this object: call it from a copy.
        const auto run = m_steps.initToolkit;
        co_await run();
        if (!alive)
            co_return;
    }

    log(QStringLiteral("platformDefaultRoute"));
    const QString defaultRoute =
        m_steps.platformDefaultRoute ? m_steps.platformDefaultRoute() : QStringLiteral("/");

    log(QStringLiteral("windowInit"));
    if (m_steps.windowInit)
        m_steps.windowInit();
    // Let the event loop draw the first splash frame before the store and the services start.
    const bool drawn = co_await sleepWhileAlive(this, 0);
    if (!drawn)
        co_return;

    log(QStringLiteral("firebaseInit"));
    co_await FirebaseSRV::init();
    if (!alive)
        co_return;

    // The store and the repositories, in this order.
    const std::pair<const char*, const std::function<QCoro::Task<>()>*> steps[] = {
        {"openStore", &m_steps.openStore},
        {"appRepository", &m_steps.initAppRepository},
        {"userRepository", &m_steps.initUserRepository},
        {"businessRepository", &m_steps.initBusinessRepository},
        {"examRepository", &m_steps.initExamRepository},
    };
    for (const auto& [name, step] : steps) {
        log(QString::fromLatin1(name));
        if (*step) {
            const auto run = *step;
            co_await run();
            if (!alive)
                co_return;
        }
    }
    log(QStringLiteral("appCubit"));
    if (m_steps.createAppCubit)
        m_steps.createAppCubit();

    log(QStringLiteral("theme"));
    m_theme->init(m_root, m_steps.storedThemeMode ? m_steps.storedThemeMode() : 1);
    log(QStringLiteral("localization"));
    m_localization->init(m_root, m_steps.storedLanguageId ? m_steps.storedLanguageId() : 2);

    log(QStringLiteral("router"));
    const std::optional<QString> fcmRoute = co_await FirebaseSRV::getInitialFcmRoute();
    if (!alive)
        co_return;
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
    // A coarse timer may fire a few milliseconds early; the splash's minimum is a promise.
    auto minimum = sleepWhileAlive(this, m_minimumSplashMs, Qt::PreciseTimer);
    co_await std::move(minimum);
    co_await std::move(user);
    co_await std::move(update);
    if (!alive)
        co_return;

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
    const Alive alive(this);
    const auto read = m_steps.readAppUpdate;
    try {
        const std::optional<UpdateData> data = co_await read();
        if (!alive)
            co_return;
        if (data && m_steps.needToUpdate && m_steps.needToUpdate(data->latestVersion)) {
            m_pendingUpdate = data;
            rebuild();
        }
    } catch (const TransportError& e) {
        if (!alive)
            co_return;
        if (lostConnection(e)) {
            qCInfo(lcStartup) << "update check failed:" << e.text();
            m_hasNetworkError = true;
            rebuild();
        } else {
            // The plain client announces nothing itself; no update is known. The notice is the
            // failure table's for the answer's status.
            qCWarning(lcStartup) << "update check answered with a failure:" << e.text();
            if (m_steps.announce)
                m_steps.announce(BusinessHttpClient::statusNotice(e.status())
                                     .value_or(BusinessHttpClient::unknownFailureText()));
        }
    } catch (const std::exception&) {
        if (!alive)
            co_return;
        // A manifest that cannot be read: no update is known, and start-up goes on.
        ErrorReporter::instance().report(QStringLiteral("start-up: update check"), std::current_exception());
        announceServiceProblem();
    }
}

QCoro::Task<> Booststrap::syncUser() {
    if (!m_steps.readAccessTokenAndSync)
        co_return;
    const Alive alive(this);
    const auto sync = m_steps.readAccessTokenAndSync;
    try {
        co_await sync();
    } catch (const TransportError& e) {
        if (!alive)
            co_return;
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
        if (!alive)
            co_return;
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
        const bool closed = co_await signalOrGone(this, &Booststrap::updateDialogClosed);
        if (!closed)
            co_return;
        m_pendingUpdate.reset();
        m_updateDialogShown = false;
        rebuild();
    } else if (m_hasNetworkError && !m_networkDialogShown && !m_updateDialogShown) {
        m_networkDialogShown = true;
        emit changed();
        emit networkDialogRequested();
        const bool closed = co_await signalOrGone(this, &Booststrap::networkDialogClosed);
        if (!closed)
            co_return;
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
    const Alive alive(this);
    m_retrying = true;
    m_hasNetworkError = false;
    auto update = checkAppUpdate();
    auto user = syncUser();
    co_await std::move(user);
    co_await std::move(update);
    if (!alive)
        co_return;
    m_retrying = false;
    m_isReady = true;
    rebuild();
}

} // namespace nivaro
