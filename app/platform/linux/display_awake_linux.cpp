#include "platform/display_awake.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QPointer>

namespace nivaro {

namespace {
Q_LOGGING_CATEGORY(lcAwake, "nivaro.platform.awake")

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");

// The session's screen saver over D-Bus. Calls are asynchronous: the user-interface thread never
// waits for the bus. A release asked for before the cookie came back is done when it comes.
class DbusDisplayAwake final : public DisplayAwake {
public:
    ~DbusDisplayAwake() override { release(); }

    void inhibit(const QString& reason) override {
        m_wanted = true;
        if (m_cookie || m_pending)
            return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            qCDebug(lcAwake) << "no session bus; the display may blank while playing";
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Inhibit"));
        call << QCoreApplication::applicationName() << reason;
        m_pending = true;
        // The watcher lives in m_context, so an answer after this object has gone reaches nobody.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), &m_context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_context, [this, watcher] {
            watcher->deleteLater();
            m_pending = false;
            QDBusPendingReply<uint> reply = *watcher;
            if (reply.isError()) {
                qCDebug(lcAwake) << "inhibit refused:" << reply.error().message();
                return;
            }
            m_cookie = reply.value();
            if (!m_wanted)
                release();
        });
    }

    void release() override {
        m_wanted = false;
        if (!m_cookie)
            return;
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, path, service, QStringLiteral("UnInhibit"));
        call << m_cookie;
        m_cookie = 0;
        QDBusConnection::sessionBus().asyncCall(call);
    }

private:
    QObject m_context;
    uint m_cookie = 0;
    bool m_pending = false;
    bool m_wanted = false;
};
} // namespace

std::unique_ptr<DisplayAwake> createNativeDisplayAwake() {
    return std::make_unique<DbusDisplayAwake>();
}

} // namespace nivaro
