#pragma once

#include <QString>
#include <QStringList>

namespace nivaro {

// Which media backend Qt Multimedia loads. Qt reads the choice once, when the first player of the
// process is made, and a name it cannot load ends the process; so a name is only ever asked for
// when its plugin is there, and a system without any backend fails its players instead.
class MediaBackend {
public:
    enum class System { Linux, Windows, Other };

    struct Plan {
        QString force;            // the name to ask for; empty: Qt's own default
        bool dropRequest = false; // the name asked for from outside is missing: forget it
        bool playable = false;    // some backend is there at all
        bool operator==(const Plan&) const = default;
    };

    // Linux: gstreamer when it is there (Qt's ffmpeg backend crashes without a sound device);
    // elsewhere Qt's default. A name set from outside (QT_MEDIA_BACKEND) is kept when present.
    static Plan plan(System system, const QStringList& installed, const QString& requested);

    static System thisSystem();
    // The backends whose plugins Qt would find ("gstreamer", "ffmpeg", "windows").
    static QStringList installed();
    static QStringList installedIn(const QStringList& pluginFolders);

    // Before every player: applies the plan for this system (once). False when nothing can play,
    // and the student is told (FailureNotices).
    static bool prepare();
    static QString unavailableNotice();
};

} // namespace nivaro
