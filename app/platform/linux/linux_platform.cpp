// The Linux implementations of the platform services.
#include "platform/keep_display_awake.h"
#include "platform/platform_dialogs.h"
#include "platform/platform_services.h"

#include <QDesktopServices>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#ifdef NIVARO_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#endif

#include <pwd.h>
#include <unistd.h>

namespace nivaro {

namespace {

class LinuxDeviceIdentity : public DeviceIdentity {
public:
    // Tries the two usual places in order. A file that is missing, unreadable or blank only moves
    // the search on to the next one, and an empty string comes back when neither gives an
    // identifier.
    QString machineId() const override {
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            QFile file(QString::fromLatin1(path));
            if (file.open(QIODevice::ReadOnly)) {
                // The file's text ends in a newline; without trimming it would become part of the
                // identifier and break comparisons with the bare value.
                const QString id = QString::fromLatin1(file.readAll()).trimmed();
                if (!id.isEmpty())
                    return id;
            }
        }
        return {};
    }
    // Looks up the effective user in the password database, so a changed USER variable does not
    // alter the answer. The variable is read only when there is no entry or the entry has no name,
    // and the result is empty if that is unset too.
    QString accountName() const override {
        if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
            return QString::fromLocal8Bit(pw->pw_name);
        return qEnvironmentVariable("USER");
    }
};

class LinuxOpener : public SystemOpener {
public:
    // Answers without opening anything. Web and file addresses need only xdg-open on the path;
    // another scheme is looked up as a MIME type, so tel:123 asks for the default of
    // x-scheme-handler/tel.
    bool canOpen(const QUrl& url) const override {
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("file"))
            return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
        // Other schemes open only when the desktop names a handler for them.
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (xdgMime.isEmpty())
            return false;
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                              QStringLiteral("x-scheme-handler/") + scheme});
        // Blocks the calling thread for up to three seconds. A program that could not be started
        // also ends up here and counts as no handler.
        if (!query.waitForFinished(3000)) {
            query.kill();
            // Gives the killed process up to a second to end, so that query is not destroyed while
            // its process is still running.
            query.waitForFinished(1000);
            return false;
        }
        // Both tests are needed: xdg-mime can end normally and print nothing when no handler is
        // set, while a handler shows up as the name of its desktop file.
        return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
    }
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

// The desktop's screen saver is asked over the session bus to stay away while a video plays.
class LinuxDisplayAwake : public DisplayAwake {
public:
    // True means the display is now in the state asked for. Repeating a state already reached
    // sends no further request, and the calls to the bus wait for their answers. With no screen
    // saver on the bus, both on and off return false.
    bool setAwake(bool on) override {
#ifdef NIVARO_HAVE_DBUS
        QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"),
                             QStringLiteral("/org/freedesktop/ScreenSaver"),
                             QStringLiteral("org.freedesktop.ScreenSaver"), QDBusConnection::sessionBus());
        if (!saver.isValid())
            return false;
        if (on) {
            // Each Inhibit hands out its own cookie. Asking again would overwrite the first one,
            // and that inhibition could then no longer be lifted by its cookie.
            if (m_cookie)
                return true;
            const QDBusReply<uint> reply = saver.call(QStringLiteral("Inhibit"), QStringLiteral("Nivaro"),
                                                      QStringLiteral("Playing a video"));
            if (!reply.isValid())
                return false;
            m_cookie = reply.value();
            return true;
        }
        if (!m_cookie)
            return true;
        const QDBusMessage reply = saver.call(QStringLiteral("UnInhibit"), *m_cookie);
        // Forgotten whatever the answer was, so the next setAwake(true) makes a new request
        // instead of relying on a cookie already handed back.
        m_cookie.reset();
        return reply.type() != QDBusMessage::ErrorMessage;
#else
        return !on; // built without D-Bus: there is no one to ask
#endif
    }

private:
    // Held only while an inhibition is in force. Being optional, it keeps a cookie of 0 apart from
    // having none.
    std::optional<uint> m_cookie;
};

} // namespace

std::unique_ptr<DisplayAwake> createNativeDisplayAwake() {
    return std::make_unique<LinuxDisplayAwake>();
}

std::unique_ptr<DeviceIdentity> createNativeDeviceIdentity() {
    return std::make_unique<LinuxDeviceIdentity>();
}
std::unique_ptr<SystemOpener> createNativeOpener() {
    return std::make_unique<LinuxOpener>();
}
// No portal-free native chooser or share sheet without a widget stack: the interface shows its own.
std::unique_ptr<FileChooser> createNativeFileChooser() {
    return createDialogFileChooser();
}
std::unique_ptr<ShareSheet> createNativeShareSheet() {
    return createDialogShareSheet();
}

} // namespace nivaro
