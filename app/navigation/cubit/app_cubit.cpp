/*
 * Merges the sign-in flags and the user from two repositories into one state that QML can watch.
 * The constructor takes a first snapshot, then each repository signal copies the state, changes
 * one field and hands it to emitState(). Both repositories are held by reference and must outlive
 * this object.
 */
#include "navigation/cubit/app_cubit.h"

#include "base/error_reporter.h"
#include "data_providers/hive_db/app_box.h"
#include "domains/app_repository/app_repository.h"
#include "domains/user_repository/user_repository.h"

namespace nivaro {

AppCubit::AppCubit(AppRepository& appRepo, UserRepository& userRepo, QObject* parent)
    : QObject(parent), m_appRepo(appRepo), m_userRepo(userRepo) {
    m_state.localAuthCheck = appRepo.localCheck();
    m_state.jwtAuthCheck = userRepo.checkJwtAuth();
    m_state.language = appRepo.readLanguage();
    m_state.user = userRepo.storedUser();
    m_version = appRepo.version();

    connect(&userRepo, &UserRepository::jwtAuthStream, this, [this](bool value) {
        AppState next = m_state;
        next.jwtAuthCheck = value;
        emitState(next);
    });
    connect(&appRepo, &AppRepository::localAuthStream, this, [this](bool value) {
        AppState next = m_state;
        next.localAuthCheck = value;
        emitState(next);
    });
    connect(&userRepo, &UserRepository::userStream, this, [this](const std::optional<User>& user) {
        AppState next = m_state;
        next.user = user;
        emitState(next);
    });
}

void AppCubit::emitState(const AppState& next) {
    // Equal states stay silent. The new state is stored before signalling, so handlers read
    // current values.
    if (next == m_state)
        return;
    const bool wasSignedIn = m_state.signedIn();
    m_state = next;
    emit stateChanged();
    if (wasSignedIn != m_state.signedIn())
        emit signedInChanged();
}

void AppCubit::onGetContext(bool isKeyboardUp) {
    AppState next = m_state;
    next.isKeyboardUp = isKeyboardUp;
    emitState(next);
}

void AppCubit::onLogOut() {
    AppBox::setLocalAuth();
    // The sign-out runs detached; m_state changes only when the repositories' signals report back.
    runDetached(m_userRepo.logOut(), QStringLiteral("sign-out"));
}

} // namespace nivaro
