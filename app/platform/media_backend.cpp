/*
 * Chooses the Qt Multimedia backend by looking at the plugin files on disk and then adjusting
 * QT_MEDIA_BACKEND before Qt reads it. prepare() gathers the system, the installed names and the
 * requested name, passes them to plan(), and applies the result to the environment once per
 * process. plan() and installedIn() work only from their arguments and leave the environment
 * alone, so the choice can be checked without touching the process.
 */
#include "platform/media_backend.h"

#include "base/failure_notices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace nivaro {

MediaBackend::Plan MediaBackend::plan(System system, const QStringList& installed, const QString& requested) {
    Plan p;
    // Set before the early return below, so it is right on each path out.
    p.playable = !installed.isEmpty();
    if (!requested.isEmpty()) {
        if (installed.contains(requested))
            return p; // already asked for, and there
        // No return here: a missing name still falls through to the Linux preference. With
        // "gstreamer" installed and "abc" requested on Linux, the plan both drops the request and
        // forces gstreamer; on Windows it only drops it.
        p.dropRequest = true;
    }
    if (system == System::Linux && installed.contains(QStringLiteral("gstreamer")))
        p.force = QStringLiteral("gstreamer");
    return p;
}

MediaBackend::System MediaBackend::thisSystem() {
#if defined(Q_OS_WIN)
    return System::Windows;
#elif defined(Q_OS_LINUX)
    return System::Linux;
#else
    return System::Other;
#endif
}

QStringList MediaBackend::installedIn(const QStringList& pluginFolders) {
    // Plugin files are named after their key: libgstreamermediaplugin.so, windowsmediaplugin.dll,
    // ffmpegmediaplugind.dll (a debug build).
    static const QLatin1String marker("mediaplugin");
    QStringList names;
    for (const QString& folder : pluginFolders) {
        const QDir dir(folder + QStringLiteral("/multimedia"));
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files)) {
            QString base = file.fileName();
            const qsizetype at = base.indexOf(marker);
            // Skips files without the marker (-1) and files with nothing before it (0). For
            // libgstreamermediaplugin.so the marker is at 12, which leaves "libgstreamer" and,
            // without the prefix, "gstreamer".
            if (at <= 0)
                continue;
            base.truncate(at);
            if (base.startsWith(QLatin1String("lib")))
                base.remove(0, 3);
            // A file called libmediaplugin.so would leave an empty name here. The same plugin
            // found in several library folders is listed once.
            if (!base.isEmpty() && !names.contains(base))
                names << base;
        }
    }
    return names;
}

QStringList MediaBackend::installed() {
    return installedIn(QCoreApplication::libraryPaths());
}

QString MediaBackend::unavailableNotice() {
    return QStringLiteral("پخش ویدیو روی این سیستم ممکن نیست.");
}

bool MediaBackend::prepare() {
    // The static initialiser runs on the first call only. Later calls reuse the answer, so a
    // plugin or variable that changes afterwards has no effect.
    static const bool playable = [] {
        const Plan p = plan(thisSystem(), installed(), qEnvironmentVariable("QT_MEDIA_BACKEND"));
        if (p.dropRequest) {
            qCWarning(lcPlatform) << "media backend" << qEnvironmentVariable("QT_MEDIA_BACKEND")
                                  << "is not installed; using the default";
            // Must come before the force below, which may set the same variable again; in the
            // other order the forced name would be lost.
            qunsetenv("QT_MEDIA_BACKEND");
        }
        if (!p.force.isEmpty())
            qputenv("QT_MEDIA_BACKEND", p.force.toLatin1());
        if (!p.playable)
            qCWarning(lcPlatform) << "no media backend is installed; videos cannot play";
        return p.playable;
    }();
    // Outside the initialiser on purpose: the notice is given at each failed attempt, while the
    // log warning is written once.
    if (!playable)
        FailureNotices::failure(unavailableNotice());
    return playable;
}

} // namespace nivaro
