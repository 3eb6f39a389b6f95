// A real media player (gstreamer) on the demo service's sample video, served over HTTP on
// 127.0.0.1: the picture reaches the surface, seeking, retry returning to where it was, resume,
// pausing when off screen, the display-awake request, and the error face for an empty address,
// an address that is not a video and one that never answers. The sample has no sound track, so
// no sound device is needed.
#include "dev_service.h"
#include "modules/video/player/video_player_state.h"
#include "modules/video/player/video_resume_store.h"
#include "platform/keep_display_awake.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>

using namespace nivaro;

namespace {

// Counts the system requests instead of making them.
class FakeDisplayAwake final : public DisplayAwake {
public:
    bool setAwake(bool on) override {
        ++(on ? inhibits : releases);
        held = on;
        return true;
    }
    static inline int inhibits = 0;
    static inline int releases = 0;
    static inline bool held = false;
};

// A frame with something drawn on it: the sample's frames are coloured cards with text. The
// luma plane is read directly (a conversion to QImage would start a GPU context on X11, which
// stops the pipeline in this Qt version); black is 16 in video range.
bool hasPicture(const QVideoFrame& frame) {
    QVideoFrame f(frame);
    if (!f.map(QVideoFrame::ReadOnly))
        return false;
    bool seen = false;
    const auto format = f.pixelFormat();
    const bool yuv = format == QVideoFrameFormat::Format_YUV420P ||
                     format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_YV12 ||
                     format == QVideoFrameFormat::Format_NV21;
    if (yuv) {
        const uchar* luma = f.bits(0);
        for (int y = 0; y < f.height() && !seen; y += 5)
            for (int x = 0; x < f.width() && !seen; x += 5)
                seen = luma[y * f.bytesPerLine(0) + x] > 40;
    } else {
        qWarning() << "frame format" << format << "not checked";
    }
    f.unmap();
    return seen;
}

// Loaded and able to seek (the backend may take seconds on a busy machine).
bool ready(const VideoPlayerState& state) {
    return QTest::qWaitFor(
        [&] { return !state.isLoading() && state.player()->isSeekable() && state.duration() > 0; }, 30000);
}

} // namespace

class TestVideoPlayer : public QObject {
    Q_OBJECT

    std::unique_ptr<devservice::DevService> m_service;
    QString m_sample;

private slots:
    void initTestCase() {
        KeepDisplayAwake::setSystem(std::make_unique<FakeDisplayAwake>());
        m_service = std::make_unique<devservice::DevService>(devservice::ServiceOptions{});
        QString error;
        QVERIFY2(m_service->load(&error), qPrintable(error));
        const quint16 port = m_service->listen(QHostAddress::LocalHost, 0);
        QVERIFY(port != 0);
        m_sample = QStringLiteral("http://127.0.0.1:%1/media/sample.mp4").arg(port);
    }
    void init() { VideoResumeStore::clearMemoryForTests(); }

    // An empty address is an error at once: nothing to wait for.
    void emptyAddressErrorsAtOnce() {
        VideoPlayerState state;
        state.setUrl(QStringLiteral("  "));
        state.start();
        QVERIFY(state.hasError());
        QVERIFY(!state.isLoading());
        QVERIFY(!state.displayAwakeHeld());
    }

    // Addresses that never give a video end in the error face, not in an endless spinner.
    void unplayableAddressErrors_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("timeoutMs");
        QTest::newRow("not a video") << "/media/booklet.pdf" << 30000;
        QTest::newRow("missing") << "/media/none.mp4" << 30000;
        QTest::newRow("never answers") << "silent" << 1500;
    }
    void unplayableAddressErrors() {
        QFETCH(QString, path);
        QFETCH(int, timeoutMs);
        // A port that accepts the connection and then says nothing.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        const QString url = path == QLatin1String("silent")
                                ? QStringLiteral("http://127.0.0.1:%1/v.mp4").arg(silent.serverPort())
                                : QString(m_sample).replace(QStringLiteral("/media/sample.mp4"), path);
        VideoPlayerState state;
        state.setProperty("loadingTimeoutMs", timeoutMs);
        state.setUrl(url);
        state.start();
        QVERIFY(state.isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(state.hasError(), timeoutMs + 10000);
        QVERIFY(!state.isLoading());
        QVERIFY(!state.playing());
        QVERIFY(!state.displayAwakeHeld());
    }

    // The sample plays: a frame with a picture reaches the surface, the display is kept awake
    // while it plays and released on pause; seeking lands where asked.
    void samplePlaysAndSeeks() {
        QVideoSink sink;
        QVideoFrame last;
        bool pictureSeen = false;
        connect(&sink, &QVideoSink::videoFrameChanged, this, [&](const QVideoFrame& f) {
            last = f;
            pictureSeen = pictureSeen || hasPicture(f);
        });
        VideoPlayerState state;
        QSignalSpy announced(&state, &VideoPlayerState::playerReady);
        state.setVideoOutput(&sink);
        state.setUrl(m_sample);
        state.start();
        QCOMPARE(announced.count(), 1);
        QVERIFY(ready(state));
        QVERIFY(!state.hasError());
        QVERIFY(state.playing());
        QVERIFY2(state.duration() > 4000, qPrintable(QString::number(state.duration())));
        QVERIFY(state.displayAwakeHeld());
        QVERIFY(FakeDisplayAwake::held);
        QTRY_VERIFY_WITH_TIMEOUT(pictureSeen, 15000);
        QVERIFY(last.isValid());
        QCOMPARE(last.size(), QSize(320, 180));

        state.pause();
        QTRY_VERIFY(!state.playing());
        QVERIFY(!FakeDisplayAwake::held);
        state.seekToSeconds(3);
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(state.position() - 3000) < 400,
                                  qPrintable(QString::number(state.position())), 10000);
        state.seekBack();
        QTRY_VERIFY_WITH_TIMEOUT(state.position() < 400, 10000);
    }

    // Retry returns to where playback was instead of 00:00.
    void retryReturnsToPosition() {
        VideoPlayerState state;
        QVideoSink sink;
        state.setVideoOutput(&sink);
        state.setUrl(m_sample);
        state.start();
        QVERIFY(ready(state));
        state.pause();
        state.seekToSeconds(3);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(state.position() - 3000) < 400, 10000);
        QTest::qWait(300); // the position is reported
        // Played at half speed, so that a reload that started over could not be past 00:02 soon.
        state.setPlaybackRate(0.5);
        state.reload();
        QVERIFY(state.isLoading());
        QVERIFY(ready(state));
        QVERIFY(!state.hasError());
        QTest::qWait(500);
        QVERIFY2(state.position() >= 2600, qPrintable(QString::number(state.position())));
        state.setPlaybackRate(1);
    }

    // Where a video was left is offered the next time it is opened; accepting goes there.
    void resumesWhereLeft() {
        {
            VideoPlayerState first;
            QVideoSink sink;
            first.setVideoOutput(&sink);
            first.setUrl(m_sample);
            first.start();
            QVERIFY(ready(first));
            first.pause();
            first.seekToSeconds(2);
            QTRY_VERIFY_WITH_TIMEOUT(qAbs(first.position() - 2000) < 400, 10000);
            QTest::qWait(300);
        } // closed: the position is kept
        QVERIFY(VideoResumeStore::position(m_sample) > 1500);
        VideoPlayerState again;
        QVideoSink sink;
        again.setVideoOutput(&sink);
        again.setUrl(m_sample);
        again.start();
        QTRY_VERIFY_WITH_TIMEOUT(again.resumePosition() > 1500, 20000);
        again.acceptResume();
        QCOMPARE(again.resumePosition(), qint64(0));
        QTRY_VERIFY_WITH_TIMEOUT(again.position() >= 1600, 10000);
    }

    // Off screen the video pauses and stays paused when shown again; loaded while off screen it
    // starts on its first showing. Closing a playing player releases the display.
    void pausesOffScreen() {
        {
            VideoPlayerState state;
            QVideoSink sink;
            state.setVideoOutput(&sink);
            state.setUrl(m_sample);
            state.start();
            QVERIFY(ready(state));
            state.seekToSeconds(0);
            QVERIFY(state.playing());
            state.setActive(false);
            QTRY_VERIFY_WITH_TIMEOUT(!state.playing(), 500);
            QVERIFY(!FakeDisplayAwake::held);
            state.setActive(true);
            QTest::qWait(500);
            QVERIFY(!state.playing());
            state.play();
            QTRY_VERIFY(state.playing());
            QVERIFY(FakeDisplayAwake::held);
        }
        QVERIFY(!FakeDisplayAwake::held);
        QCOMPARE(KeepDisplayAwake::activeHolders(), 0);

        VideoPlayerState hidden;
        QVideoSink sink;
        hidden.setVideoOutput(&sink);
        hidden.setActive(false);
        hidden.setUrl(m_sample);
        hidden.start();
        QVERIFY(ready(hidden));
        QTest::qWait(300);
        QVERIFY(!hidden.playing());
        hidden.setActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(hidden.playing(), 10000);
    }

    // Controls: a tap hides them at once; movement shows them and starts the wait again.
    void controlsVisibility() {
        VideoPlayerState state;
        state.setHideDelayMs(300);
        state.setUrl(QString());
        state.start();
        QVERIFY(state.controlsVisible());
        QTRY_VERIFY(!state.controlsVisible());
        state.resetHideTimer();
        QVERIFY(state.controlsVisible());
        QTest::qWait(200);
        state.resetHideTimer(); // moved again: another full wait
        QTest::qWait(200);
        QVERIFY(state.controlsVisible());
        state.toggleControls();
        QVERIFY(!state.controlsVisible());
        QTest::qWait(400);
        QVERIFY(!state.controlsVisible());
        state.toggleControls();
        QVERIFY(state.controlsVisible());
        QTRY_VERIFY(!state.controlsVisible());
    }

    // The keyboard's volume and mute, and the speed, which is remembered for the next player.
    void volumeMuteAndSpeed() {
        VideoPlayerState state;
        state.setVolume(40);
        state.toggleMute();
        QCOMPARE(state.volume(), 0.0);
        state.toggleMute();
        QCOMPARE(state.volume(), 40.0);
        state.changeVolumeBy(80);
        QCOMPARE(state.volume(), 100.0);
        state.changeVolumeBy(-150);
        QCOMPARE(state.volume(), 0.0);
        state.setPlaybackRate(1.5);
        QCOMPARE(state.player()->playbackRate(), 1.5);
        VideoPlayerState next;
        QCOMPARE(next.playbackRate(), 1.5);
        next.setPlaybackRate(9);
        QCOMPARE(next.playbackRate(), 2.0);
    }
};

QTEST_MAIN(TestVideoPlayer)
#include "tst_video_player.moc"
