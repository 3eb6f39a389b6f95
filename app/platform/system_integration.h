#pragma once

class QWindow;

namespace nivaro {

// What the host asks of the operating system at start, beyond the services of Platform. Each does
// what the system needs and nothing where it needs nothing.
class SystemIntegration {
public:
    // Before anything is printed. On Windows a windowed program has no console: started from one,
    // its output goes to that console; under a debugger without one, a new console opens.
    static void attachConsole();
    // Before the application object. A session that names no runtime folder (a console without a
    // desktop, a container) gets the one Qt would fall back to, made private to this user, so that
    // the first line a newcomer reads is not Qt's warning about it.
    static void prepareRuntimeFolder();
    // This executable handles nivaro:// links for the current user (Windows: the per-user classes
    // of the registry; Linux: the desktop file installed with the program does it).
    static void registerUrlScheme();
    // The system's own title bar and frame follow its light or dark choice, now and whenever the
    // choice changes.
    static void followSystemTitleBarTheme(QWindow* window);
};

} // namespace nivaro
