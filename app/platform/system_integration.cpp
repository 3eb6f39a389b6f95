#include "platform/system_integration.h"

#include <QLoggingCategory>
#include <QWindow>

#ifdef Q_OS_LINUX
#include <QDir>
#include <QFile>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include "platform/windows/console.h"
#include "platform/windows/system_theme.h"
#include "platform/windows/url_scheme.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <windows.h>
#endif

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace nivaro {

#ifdef Q_OS_WIN
namespace {
HWND handleOf(QWindow* window) {
    return reinterpret_cast<HWND>(window->winId());
}

// Reapplies the title-bar theme after the messages that may change the system's choice.
class ThemeChangeFilter : public QAbstractNativeEventFilter {
public:
    explicit ThemeChangeFilter(QWindow* window) : m_window(window) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "windows_generic_MSG" && m_window &&
            win::isThemeChangeMessage(static_cast<const MSG*>(message)->message))
            win::applySystemTitleBarTheme(handleOf(m_window));
        return false;
    }

private:
    QPointer<QWindow> m_window;
};
} // namespace

void SystemIntegration::attachConsole() {
    win::attachParentConsole();
}

void SystemIntegration::prepareRuntimeFolder() {}

void SystemIntegration::registerUrlScheme() {
    const std::wstring executable = win::currentExecutablePath();
    if (executable.empty())
        return;
    if (win::registerUrlScheme(executable) == win::SchemeRegistration::Failed)
        qCWarning(lcPlatform) << "the nivaro:// link handler could not be registered";
}

void SystemIntegration::followSystemTitleBarTheme(QWindow* window) {
    win::applySystemTitleBarTheme(handleOf(window));
    static ThemeChangeFilter* filter = nullptr;
    if (!filter) {
        filter = new ThemeChangeFilter(window);
        QCoreApplication::instance()->installNativeEventFilter(filter);
    }
}
#else
// A console program's output already goes to its terminal.
void SystemIntegration::attachConsole() {}

void SystemIntegration::prepareRuntimeFolder() {
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const passwd* user = getpwuid(geteuid());
    if (!user || !user->pw_name)
        return;
    // Qt's own fallback; Qt still checks that the folder is this user's and private before using it.
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-" + user->pw_name;
    if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return;
    qputenv("XDG_RUNTIME_DIR", folder);
#endif
}
// The desktop file installed with the program names it as the handler of the links.
void SystemIntegration::registerUrlScheme() {}
// The desktop draws its frames in its own theme.
void SystemIntegration::followSystemTitleBarTheme(QWindow*) {}
#endif

} // namespace nivaro
