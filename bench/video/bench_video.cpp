// bench_video first-frame [runs]   time from setting the address to the first video frame: the
//                                  application's player state against a bare QMediaPlayer with a
//                                  QVideoSink, alternately, on the demo service's sample over HTTP
//                                  on 127.0.0.1; medians and their ratio as one JSON line.
// bench_video memory [seconds]     resident memory while the sample plays in a loop (default 120
//                                  s): after a 10-second warm-up and at the end, as one JSON line.
#include "bench_stats.h"
#include "dev_service.h"
#include "modules/video/player/video_player_state.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <cstdio>
#include <functional>
#include <unistd.h>

using namespace nivaro;

namespace {

// Runs the event loop until `done` holds or `ms` pass; false on time-out.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

double residentMiB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Milliseconds from the address to the first valid frame in `sink`; -1 on time-out.
double bareFirstFrame(const QUrl& url) {
    QMediaPlayer player;
    QVideoSink sink;
    bool seen = false;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink,
                     [&](const QVideoFrame& f) { seen = seen || f.isValid(); });
    player.setVideoOutput(&sink);
    QElapsedTimer t;
    t.start();
    player.setSource(url);
    player.play();
    return waitFor([&] { return seen; }, 20000) ? double(t.nsecsElapsed()) / 1e6 : -1;
}

double appFirstFrame(const QUrl& url) {
    VideoPlayerState state;
    QVideoSink sink;
    bool seen = false;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink,
                     [&](const QVideoFrame& f) { seen = seen || f.isValid(); });
    state.setVideoOutput(&sink);
    QElapsedTimer t;
    t.start();
    state.setUrl(url.toString());
    state.start();
    return waitFor([&] { return seen; }, 20000) ? double(t.nsecsElapsed()) / 1e6 : -1;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // The same backend for both players, chosen before either is made.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    const QString mode = app.arguments().value(1, QStringLiteral("first-frame"));
    devservice::ServiceOptions options;
    options.quiet = true;
    devservice::DevService service(options);
    QString error;
    if (!service.load(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const quint16 port = service.listen(QHostAddress::LocalHost, 0);
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/media/sample.mp4").arg(port));

    if (mode == QLatin1String("first-frame")) {
        const int runs = app.arguments().value(2, QStringLiteral("11")).toInt();
        // One run of each first, not counted: the backend's plug-ins load on the first use.
        bareFirstFrame(url);
        appFirstFrame(url);
        std::vector<double> bare, ours;
        for (int i = 0; i < runs; ++i) {
            // Alternate which one goes first, so that neither always finds the caches warmer.
            if (i % 2 == 0) {
                bare.push_back(bareFirstFrame(url));
                ours.push_back(appFirstFrame(url));
            } else {
                ours.push_back(appFirstFrame(url));
                bare.push_back(bareFirstFrame(url));
            }
        }
        const double b = bench::median(bare), o = bench::median(ours);
        const QJsonObject out{{"bench", "video first frame"},
                              {"runs", runs},
                              {"bare_ms", b},
                              {"player_ms", o},
                              {"ratio", o / b},
                              {"target", 1.2}};
        std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
        return 0;
    }
    if (mode == QLatin1String("memory")) {
        const int seconds = app.arguments().value(2, QStringLiteral("120")).toInt();
        VideoPlayerState state;
        QVideoSink sink;
        int frames = 0;
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&] { ++frames; });
        state.setVideoOutput(&sink);
        state.player()->setLoops(QMediaPlayer::Infinite);
        state.setUrl(url.toString());
        state.start();
        waitFor([] { return false; }, 10000);
        const double start = residentMiB();
        const int framesAtStart = frames;
        double peak = start;
        for (int s = 0; s < seconds; ++s) {
            waitFor([] { return false; }, 1000);
            peak = std::max(peak, residentMiB());
        }
        const double end = residentMiB();
        const QJsonObject out{{"bench", "video memory"},
                              {"seconds", seconds},
                              {"start_mib", start},
                              {"end_mib", end},
                              {"peak_mib", peak},
                              {"growth_mib", end - start},
                              {"frames", frames - framesAtStart},
                              {"target_growth_mib", 5}};
        std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
        return 0;
    }
    std::fprintf(stderr, "usage: bench_video first-frame [runs] | memory [seconds]\n");
    return 2;
}
