#pragma once

#include "platform/keep_display_awake.h"

#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QAudioOutput;

namespace nivaro {

// The state of one video player card: one media player for the card's life, the loading, error
// and playing faces, the controls' visibility with their hide timer, and the keyboard actions.
//
// Loading ends when the media reports its length or that it is ready; it turns into the error
// face at once for an empty address, on an invalid-media status or a player error, and after
// `loadingTimeoutMs` without either. Retry returns to where playback was. The player's error
// signal is connected once, when the state is made, whatever the number of loads.
//
// Playback pauses (and does not resume by itself) when `active` turns false. The display is kept
// awake only while the video plays.
class VideoPlayerState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY controlsVisibleChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    // Milliseconds; QML has no 64-bit integer type.
    Q_PROPERTY(double position READ positionValue NOTIFY positionChanged)
    Q_PROPERTY(double duration READ durationValue NOTIFY durationChanged)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(double playbackRate READ playbackRate WRITE setPlaybackRate NOTIFY playbackRateChanged)
    // A stored position to offer to continue from (ms), 0 when there is none.
    Q_PROPERTY(double resumePosition READ resumePositionValue NOTIFY resumePositionChanged)
    // The surface that shows the frames (a VideoOutput or a QVideoSink).
    Q_PROPERTY(QObject* videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int hideDelayMs READ hideDelayMs WRITE setHideDelayMs NOTIFY hideDelayMsChanged)
    Q_PROPERTY(int loadingTimeoutMs MEMBER m_loadingTimeoutMs NOTIFY loadingTimeoutMsChanged)
    Q_PROPERTY(QMediaPlayer* player READ player CONSTANT)
public:
    static constexpr int defaultHideDelayMs = 5000;
    static constexpr int defaultLoadingTimeoutMs = 30000;
    // A stored position this close to either end is not offered: five seconds, or a fifth of a
    // shorter video.
    static qint64 resumeMargin(qint64 durationMs);

    explicit VideoPlayerState(QObject* parent = nullptr);
    ~VideoPlayerState() override;

    QString url() const { return m_url; }
    void setUrl(const QString& url);
    bool isLoading() const { return m_isLoading; }
    bool hasError() const { return m_hasError; }
    bool controlsVisible() const { return m_controlsVisible; }
    bool playing() const;
    qint64 position() const;
    qint64 duration() const;
    double volume() const { return m_volume; }
    void setVolume(double volume);
    double playbackRate() const { return m_rate; }
    void setPlaybackRate(double rate);
    qint64 resumePosition() const { return m_resumePosition; }
    double positionValue() const { return double(position()); }
    double durationValue() const { return double(duration()); }
    double resumePositionValue() const { return double(m_resumePosition); }
    QObject* videoOutput() const { return m_videoOutput; }
    void setVideoOutput(QObject* output);
    bool active() const { return m_active; }
    void setActive(bool active);
    int hideDelayMs() const { return m_hideDelayMs; }
    void setHideDelayMs(int ms);
    QMediaPlayer* player() const { return m_player; }
    bool displayAwakeHeld() const { return m_awake.active(); }

    // Sets up once: loads, starts the hide timer and announces the player (QML calls it when the
    // element is complete; C++ owners call it themselves).
    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void seekBack();
    Q_INVOKABLE void seekForward();
    Q_INVOKABLE void seekToSeconds(int seconds);
    Q_INVOKABLE void changeVolumeBy(double delta);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void acceptResume();
    Q_INVOKABLE void dismissResume();

    Q_INVOKABLE void startHideTimer();
    Q_INVOKABLE void toggleControls();
    Q_INVOKABLE void resetHideTimer();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void urlChanged();
    void isLoadingChanged();
    void hasErrorChanged();
    void controlsVisibleChanged();
    void playingChanged();
    void positionChanged();
    void durationChanged();
    void volumeChanged();
    void playbackRateChanged();
    void resumePositionChanged();
    void videoOutputChanged();
    void activeChanged();
    void hideDelayMsChanged();
    void loadingTimeoutMsChanged();
    // Once, right after set-up, so that an owner can pause the player later.
    void playerReady(QMediaPlayer* player);

private:
    void load();
    void mediaReady();
    void fail();
    void setLoading(bool loading);
    void setError(bool error);
    void setControlsVisible(bool visible);
    void setResumePosition(qint64 ms);
    void applyPendingSeek();
    // Now when the media can seek, else as soon as it can.
    void seekTo(qint64 ms);
    void offerResume();
    void savePosition();
    void onPlaybackStateChanged();

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr; // none on a machine without a sound device
    QPointer<QObject> m_videoOutput;
    QTimer m_hideTimer;
    QTimer m_loadingTimer;
    KeepDisplayAwake m_awake;
    QString m_url;
    bool m_started = false;
    bool m_isLoading = false;
    bool m_hasError = false;
    bool m_controlsVisible = true;
    bool m_active = true;
    bool m_autoplayPending = false; // loaded while off screen: starts when first shown
    bool m_offerPending = true;     // the first load of an address may offer where it was left
    double m_volume = 100;
    double m_volumeBeforeMute = 100;
    double m_rate = 1.0;
    int m_hideDelayMs = defaultHideDelayMs;
    int m_loadingTimeoutMs = defaultLoadingTimeoutMs;
    qint64 m_lastPosition = 0;   // where playback was last seen, kept across a failure
    qint64 m_pendingSeek = -1;   // where to go once the media can seek (retry)
    qint64 m_restoreTarget = -1; // where a retry must resume, checked again once playback runs
    qint64 m_resumePosition = 0;
    qint64 m_lastSavedAt = 0;
};

} // namespace nivaro
