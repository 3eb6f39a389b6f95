#pragma once

#include <windows.h>

#include <optional>

namespace nivaro::win {

inline constexpr wchar_t personalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The user's "AppsUseLightTheme" choice: true for light, false for dark; absent when it cannot be
// read (older systems, or a value of another type).
std::optional<bool> appsUseLightTheme();

// Asks the window manager for a dark or a light title bar; false when it refused.
bool setDarkTitleBar(HWND window, bool dark);

// Follows the user's choice; with no readable choice the bar stays as the system draws it.
// Returns whether anything was asked for.
bool applySystemTitleBarTheme(HWND window);

// The messages after which the choice may have changed.
bool isThemeChangeMessage(UINT message);

} // namespace nivaro::win
