/*
 * Reads the user's light or dark choice from the registry and passes its inverse to the window
 * manager, which expects a "dark" flag. Nothing is cached, so applying again after a change picks
 * up the new value.
 */
#include "system_theme.h"

#include "registry.h"

#include <dwmapi.h>

namespace nivaro::win {

namespace {
// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD immersiveDarkMode = 20;
} // namespace

std::optional<bool> appsUseLightTheme() {
    const std::optional<DWORD> value = readDword(HKEY_CURRENT_USER, personalizeKey, L"AppsUseLightTheme");
    if (!value)
        return std::nullopt;
    return *value != 0;
}

bool setDarkTitleBar(HWND window, bool dark) {
    const BOOL value = dark ? TRUE : FALSE;
    return SUCCEEDED(DwmSetWindowAttribute(window, immersiveDarkMode, &value, sizeof(value)));
}

bool applySystemTitleBarTheme(HWND window) {
    const std::optional<bool> light = appsUseLightTheme();
    if (!light)
        return false;
    return setDarkTitleBar(window, !*light);
}

// WM_SETTINGCHANGE also announces unrelated settings, so a match means only that the choice is
// worth reading again.
bool isThemeChangeMessage(UINT message) {
    return message == WM_DWMCOLORIZATIONCOLORCHANGED || message == WM_SETTINGCHANGE;
}

} // namespace nivaro::win
