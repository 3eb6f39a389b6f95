#include "modules/auth/cubit/auth_scope.h"

#include <QQmlEngine>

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
    if (cubit)
        connect(cubit, &QObject::destroyed, this, [this] { emit cubitChanged(); });
    emit cubitChanged();
}

} // namespace nivaro
