#pragma once

#include "modules/auth/cubit/auth_cubit.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// The state holder of the sign-in shell that is on screen, for the three sign-in pages (the
// router builds them apart from the shell). The shell sets it; it clears itself when the shell's
// state holder goes away.
class AuthScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(nivaro::AuthCubit* cubit READ cubit WRITE setCubit NOTIFY cubitChanged)
public:
    // Not default-constructible: QML takes the process instance from create().
    explicit AuthScope(QObject* parent);
    static AuthScope* instance();
    static AuthScope* create(QQmlEngine*, QJSEngine*);

    AuthCubit* cubit() const { return m_cubit; }
    void setCubit(AuthCubit* cubit);

    // Goes to `location` once the application counts the student as signed in. The sign-in
    // state reaches the application a moment after the sign-in itself, and a navigation before
    // that would be sent back to the sign-in screen (or lost when the router leaves the shell).
    Q_INVOKABLE void goWhenSignedIn(const QString& location);

signals:
    void cubitChanged();

private:
    QPointer<AuthCubit> m_cubit;
    QString m_pending;
    QMetaObject::Connection m_waiting;
};

} // namespace nivaro
