#pragma once

class QWindow;

namespace nivaro::host {
// Follows the Windows light/dark preference ("AppsUseLightTheme") for the native title bar, now
// and whenever the system colours change.
void applySystemTitleBarTheme(QWindow* window);
} // namespace nivaro::host
