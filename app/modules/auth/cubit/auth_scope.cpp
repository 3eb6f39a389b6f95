/*
 * Keeps one process-wide holder of the current AuthCubit for QML, and parks a navigation target
 * until AppCubit reports a signed-in user. A later goWhenSignedIn call overwrites the parked
 * target, so the last one wins. With no AppCubit, or one already signed in, it navigates on the
 * next event-loop turn.
 */
#include "modules/auth/cubit/auth_scope.h"

#include "navigation/context_extentions.h"
#include "navigation/cubit/app_cubit.h"
#include "navigation/router/app_router.h"

#include <QQmlEngine>
#include <QTimer>

namespace nivaro {

AuthScope::AuthScope(QObject* parent) : QObject(parent) {}

AuthScope* AuthScope::instance() {
    static AuthScope* scope = new AuthScope(nullptr);
    return scope;
}

AuthScope* AuthScope::create(QQmlEngine*, QJSEngine*) {
    AuthScope* scope = instance();
    QQmlEngine::setObjectOwnership(scope, QQmlEngine::CppOwnership);
    return scope;
}

void AuthScope::setCubit(AuthCubit* cubit) {
    if (m_cubit == cubit)
        return;
    if (m_cubit)
        disconnect(m_cubit, &QObject::destroyed, this, nullptr);
    m_cubit = cubit;
    // The QPointer is already null when destroyed is emitted, so the handler only has to notify.
    if (cubit)
        connect(cubit, &QObject::destroyed, this, [this] { emit cubitChanged(); });
    emit cubitChanged();
}

void AuthScope::goWhenSignedIn(const QString& location) {
    m_pending = location;
    AppCubit* app = ContextExtentions::instance()->appCubit();
    const auto go = [this] {
        if (m_pending.isEmpty())
            return;
        // Emptying m_pending before navigating makes a second queued run return at the check
        // above, so one target is visited once.
        const QString target = std::exchange(m_pending, QString());
        disconnect(m_waiting);
        // The router's own refresh may have arrived there already; going again would only
        // rebuild the page.
        if (AppRouter::instance()->location() != target)
            AppRouter::instance()->go(target);
    };
    if (!app || app->signedIn()) {
        // Not from inside the caller: the navigation replaces the page that asked for it.
        QTimer::singleShot(0, this, go);
        return;
    }
    disconnect(m_waiting);
    m_waiting = connect(app, &AppCubit::signedInChanged, this, [app, go] {
        if (app->signedIn())
            go();
    });
}

} // namespace nivaro
