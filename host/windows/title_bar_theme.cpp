/*
 * Reads the light/dark preference from the registry and sets the matching attribute on the native
 * window. The first call also installs an application-wide event filter that repeats this on
 * system messages, so the application object must exist by then.
 */
#include "title_bar_theme.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

#include <dwmapi.h>
#include <windows.h>

#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
#define DWMWA_USE_IMMERSIVE_DARK_MODE 20
#endif

namespace nivaro::host {

namespace {
void apply(QWindow* window) {
    DWORD light = 1;
    DWORD size = sizeof(light);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    if (status != ERROR_SUCCESS)
        return; // no preference: the system draws the bar as it likes
    // The value says whether apps are light, so 0 turns the dark bar on.
    const BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(reinterpret_cast<HWND>(window->winId()), DWMWA_USE_IMMERSIVE_DARK_MODE, &dark,
                          sizeof(dark));
}

class ColourChangeFilter : public QAbstractNativeEventFilter {
public:
    explicit ColourChangeFilter(QWindow* window) : m_window(window) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "windows_generic_MSG" && m_window) {
            const MSG* msg = static_cast<MSG*>(message);
            // WM_SETTINGCHANGE also reports unrelated settings; reading the preference again then
            // just sets the same value.
            if (msg->message == WM_DWMCOLORIZATIONCOLORCHANGED || msg->message == WM_SETTINGCHANGE)
                apply(m_window);
        }
        // False lets Qt go on handling the message.
        return false;
    }

private:
    // Becomes null when the window is destroyed, after which the filter ignores messages.
    QPointer<QWindow> m_window;
};
} // namespace

void applySystemTitleBarTheme(QWindow* window) {
    apply(window);
    // One filter serves the process and holds the window of the first call.
    static ColourChangeFilter* filter = nullptr;
    if (!filter) {
        filter = new ColourChangeFilter(window);
        QCoreApplication::instance()->installNativeEventFilter(filter);
    }
}

} // namespace nivaro::host
