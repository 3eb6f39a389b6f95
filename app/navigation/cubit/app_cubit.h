#pragma once

#include "domains/user_repository/models/user.h"
#include "tool_kit/languages/localization.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace nivaro {

class AppRepository;
class UserRepository;

struct AppState {
    Q_GADGET
    QML_VALUE_TYPE(appState)
    Q_PROPERTY(bool localAuthCheck MEMBER localAuthCheck CONSTANT)
    Q_PROPERTY(bool jwtAuthCheck MEMBER jwtAuthCheck CONSTANT)
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)
    Q_PROPERTY(bool hasUser READ hasUser CONSTANT)
    Q_PROPERTY(QString fullName READ fullName CONSTANT)
    Q_PROPERTY(bool hasAccessToVIP READ hasAccessToVIP CONSTANT)
public:
    bool localAuthCheck = false;
    bool jwtAuthCheck = false;
    AppLanguage language;
    std::optional<User> user;
    std::optional<bool> isKeyboardUp;

    bool signedIn() const { return jwtAuthCheck && localAuthCheck; }
    bool hasUser() const { return user.has_value(); }
    QString fullName() const { return user ? user->fullName() : QString(); }
    // An absent user counts as no access.
    bool hasAccessToVIP() const { return user && user->hasAccessToVIP; }

    bool operator==(const AppState& o) const {
        return localAuthCheck == o.localAuthCheck && jwtAuthCheck == o.jwtAuthCheck &&
               language == o.language && user == o.user && isKeyboardUp == o.isKeyboardUp;
    }
};

// The application-wide state: whether the student is signed in, who it is, and the version.
class AppCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by start-up")
    Q_PROPERTY(nivaro::AppState state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    AppCubit(AppRepository& appRepo, UserRepository& userRepo, QObject* parent = nullptr);

    AppState state() const { return m_state; }
    bool signedIn() const { return m_state.signedIn(); }
    QString version() const { return m_version; }

    Q_INVOKABLE void onGetContext(bool isKeyboardUp);
    // Stores the local-authentication flag as false and starts the sign-out.
    Q_INVOKABLE void onLogOut();

signals:
    void stateChanged();
    // The combined flag changed (the router's redirect and the root's listener follow it).
    void signedInChanged();

private:
    void emitState(const AppState& next);

    AppRepository& m_appRepo;
    UserRepository& m_userRepo;
    AppState m_state;
    QString m_version;
};

} // namespace nivaro
