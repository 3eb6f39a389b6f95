#pragma once

#include "domains/app_repository/update_data.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class Theme;
class Localization;
struct DictionaryText;

// The start-up sequence: opens the store, creates the process-wide services, wires the service
// client, then checks for an update and refreshes the user's record while the splash shows for
// at least two seconds. The screen shows the root only once everything is done and no update or
// connectivity dialog is pending. However a check fails, the sequence ends: a missing connection
// asks for the connectivity dialog; an answer that cannot be used (a server error, a record that
// does not decode) is announced as the service's problem and start-up goes on.
class Booststrap : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the host")
    Q_PROPERTY(bool isReady READ isReady NOTIFY changed)
    Q_PROPERTY(bool hasNetworkError READ hasNetworkError NOTIFY changed)
    Q_PROPERTY(bool networkDialogShown READ networkDialogShown NOTIFY changed)
    Q_PROPERTY(bool updateDialogShown READ updateDialogShown NOTIFY changed)
    Q_PROPERTY(bool hasPendingUpdate READ hasPendingUpdate NOTIFY changed)
    Q_PROPERTY(nivaro::UpdateData pendingUpdate READ pendingUpdateValue NOTIFY changed)
    Q_PROPERTY(bool showRoot READ showRoot NOTIFY changed)
    Q_PROPERTY(QString initialLocation READ initialLocation NOTIFY changed)

public:
    // What the sequence calls. Each step of a later subsystem is plugged in here by the code that
    // builds it; an absent step completes at once.
    struct Steps {
        std::function<QCoro::Task<>()> initToolkit;            // 1
        std::function<QString()> platformDefaultRoute;         // 2
        std::function<void()> windowInit;                      // 3
        std::function<QCoro::Task<>()> openStore;              // 5
        std::function<QCoro::Task<>()> initAppRepository;      // 6
        std::function<QCoro::Task<>()> initUserRepository;     // 7
        std::function<QCoro::Task<>()> initBusinessRepository; // 8
        std::function<QCoro::Task<>()> initExamRepository;     // 9
        std::function<void()> createAppCubit;                  // 10
        std::function<int()> storedThemeMode;                  // 11, default 1 (light)
        std::function<int()> storedLanguageId;                 // 12, default 2 (Persian)
        std::function<void(const QString&)> initRouter;        // 13
        std::function<void()> initBusinessWS;                  // 14
        // 15: the update check and the profile refresh.
        std::function<QCoro::Task<std::optional<UpdateData>>()> readAppUpdate;
        std::function<bool(const QString& latestVersion)> needToUpdate;
        std::function<QCoro::Task<>()> readAccessTokenAndSync;
        // A notice for the student (the service client's notices go the same way).
        std::function<void(const DictionaryText&)> announce;
        // The profile could not be read: keep the stored student, or sign out when none is stored.
        std::function<void()> keepStoredUserOrSignOut;
    };

    Booststrap(Steps steps, Theme* theme, Localization* localization, QObject* parent = nullptr);

    // The root element that theme and language rebuild from.
    void setRootContext(QObject* root) { m_root = root; }
    void setMinimumSplashMs(int ms) { m_minimumSplashMs = ms; }

    bool isReady() const { return m_isReady; }
    bool hasNetworkError() const { return m_hasNetworkError; }
    bool networkDialogShown() const { return m_networkDialogShown; }
    bool updateDialogShown() const { return m_updateDialogShown; }
    bool hasPendingUpdate() const { return m_pendingUpdate.has_value(); }
    std::optional<UpdateData> pendingUpdate() const { return m_pendingUpdate; }
    UpdateData pendingUpdateValue() const { return m_pendingUpdate.value_or(UpdateData{}); }
    bool showRoot() const { return m_isReady && !m_pendingUpdate && !m_hasNetworkError && !m_retrying; }
    QString initialLocation() const { return m_initialLocation; }

    // The names of the steps in the order they ran (for the log and for tests).
    QStringList stepLog() const { return m_stepLog; }

    QCoro::Task<> bootstrap();
    QCoro::Task<> checkAppUpdate();
    QCoro::Task<> syncUser();
    QCoro::Task<> dialogBuilder();
    QCoro::Task<> retry();

    // Started by the start-up control when it is first placed on screen; nothing waits for it.
    Q_INVOKABLE void start();
    // The splash calls this after each of its builds.
    Q_INVOKABLE void scheduleDialogs();
    // The dialogs report back through these.
    Q_INVOKABLE void onUpdateDialogClosed();
    Q_INVOKABLE void onNetworkDialogClosed();
    Q_INVOKABLE void onRetryTapped();

signals:
    void changed();
    void updateDialogRequested(const nivaro::UpdateData& data);
    void networkDialogRequested();
    void updateDialogClosed();
    void networkDialogClosed();
    void finished(); // the sequence has run to its end (isReady set)

private:
    void log(const QString& step);
    void rebuild() { emit changed(); }
    void announceServiceProblem();

    Steps m_steps;
    Theme* m_theme;
    Localization* m_localization;
    QObject* m_root = nullptr;
    int m_minimumSplashMs = 2000;
    bool m_started = false;
    bool m_isReady = false;
    bool m_hasNetworkError = false;
    bool m_networkDialogShown = false;
    bool m_updateDialogShown = false;
    bool m_retrying = false; // the retried checks are running: the splash stays
    std::optional<UpdateData> m_pendingUpdate;
    QString m_initialLocation;
    QStringList m_stepLog;
};

} // namespace nivaro
