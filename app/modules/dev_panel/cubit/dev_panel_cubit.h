#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

class BusinessHttpClient;

// The developer panel's two settings: which service the client talks to and whether its traffic
// is logged. Nothing is stored or applied before apply().
class DevPanelCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(bool logStatus READ logStatus WRITE setLogStatus NOTIFY logStatusChanged)
public:
    using SignOut = std::function<void()>;

    // From QML: the process-wide client, the built-in address and the application's sign-out.
    explicit DevPanelCubit(QObject* parent = nullptr);
    // `signOut` runs when the address changes while a student is signed in (`isSignedIn`).
    DevPanelCubit(BusinessHttpClient& client, QString defaultAddress, std::function<bool()> isSignedIn,
                  SignOut signOut, QObject* parent = nullptr);

    // An empty address (back to the built-in one) or one that may carry the student's token.
    static bool isAcceptedAddress(const QString& address);

    QString address() const { return m_address; }
    void setAddress(const QString& v);
    bool logStatus() const { return m_logStatus; }
    void setLogStatus(bool v);

    // Empties the address and switches logging off, on screen only.
    Q_INVOKABLE void reset();
    // Applies and stores both settings; false (with a notice, nothing changed) for a refused
    // address. An empty address returns to the built-in one at once.
    Q_INVOKABLE bool apply();

signals:
    void addressChanged();
    void logStatusChanged();

private:
    void load();

    QPointer<BusinessHttpClient> m_client;
    QString m_defaultAddress;
    std::function<bool()> m_isSignedIn;
    SignOut m_signOut;
    QString m_address;
    bool m_logStatus = false;
};

// Whether the client talks to an address other than the built-in one, for the window's mark.
class ServiceAddress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool custom READ custom NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)
public:
    static ServiceAddress* create(QQmlEngine*, QJSEngine*);
    bool custom() const;
    QString address() const;
    // The panel changed the client's address.
    static void notifyChanged();

signals:
    void changed();

private:
    explicit ServiceAddress(QObject* parent = nullptr);
};

} // namespace nivaro
