#include "modules/video/player/video_player_state.h"

#include "modules/video/player/video_controls_rules.h"
#include "modules/video/player/video_resume_store.h"
#include "platform/media_backend.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <utility>

namespace nivaro {

namespace {
Q_LOGGING_CATEGORY(lcPlayer, "nivaro.video.player")

// Positions are saved this often while playing, and on every pause.
constexpr qint64 saveEveryMs = 5000;
} // namespace

VideoPlayerState::VideoPlayerState(QObject* parent) : QObject(parent) {
    m_rate = VideoControlsRules::clampRate(VideoResumeStore::rate());

    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, [this] { setControlsVisible(false); });
    m_loadingTimer.setSingleShot(true);
    connect(&m_loadingTimer, &QTimer::timeout, this, [this] {
        qCInfo(lcPlayer) << "no media after" << m_loadingTimeoutMs << "ms:" << m_url;
        fail();
    });

    // Without a media backend Qt would end the process at the first player: this card shows its
    // error face instead (and the student is told).
    if (!MediaBackend::prepare()) {
        qCWarning(lcPlayer) << "no media backend: the player shows its error face";
        return;
    }
    m_player = new QMediaPlayer(this);
    if (!QMediaDevices::defaultAudioOutput().isNull()) {
        m_audio = new QAudioOutput(this);
        m_player->setAudioOutput(m_audio);
        // The volume as the system changes it.
        connect(m_audio, &QAudioOutput::volumeChanged, this, [this](float v) {
            const double scaled = std::round(double(v) * 1000) / 10;
            if (std::abs(scaled - m_volume) < 0.05)
                return;
            m_volume = scaled;
            emit volumeChanged();
        });
    } else {
        qCDebug(lcPlayer) << "no sound device: videos play without sound";
    }

    // One subscription each for the life of the player, however often it loads.
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& text) {
                if (error == QMediaPlayer::NoError)
                    return;
                qCInfo(lcPlayer) << "playback failed:" << text;
                fail();
            });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        switch (status) {
        case QMediaPlayer::InvalidMedia:
            fail();
            break;
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
            mediaReady();
            break;
        case QMediaPlayer::EndOfMedia:
            // Watched to the end: next time starts from the beginning.
            m_lastPosition = 0;
            VideoResumeStore::setPosition(m_url, 0);
            break;
        default:
            break;
        }
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 d) {
        emit durationChanged();
        if (d > 0)
            mediaReady();
        offerResume();
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 pos) {
        emit positionChanged();
        if (m_isLoading || m_hasError || pos <= 0)
            return;
        // The backend may drop a seek made while it was still starting: a retry that came back
        // at the beginning is moved once more to where it was.
        if (m_restoreTarget >= 0 && m_player->isSeekable()) {
            const qint64 target = std::exchange(m_restoreTarget, -1);
            if (std::abs(pos - target) > 1000) {
                m_player->setPosition(target);
                return;
            }
        }
        m_lastPosition = pos;
        if (std::abs(pos - m_lastSavedAt) >= saveEveryMs) {
            m_lastSavedAt = pos;
            savePosition();
        }
    });
    connect(m_player, &QMediaPlayer::seekableChanged, this, [this] { applyPendingSeek(); });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { onPlaybackStateChanged(); });
}

VideoPlayerState::~VideoPlayerState() {
    savePosition();
    // The player's last signals while it is torn down must not reach this half-gone object.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    if (m_audio)
        disconnect(m_audio, nullptr, this, nullptr);
    delete m_player;
    m_player = nullptr;
    m_awake.setActive(false);
}

void VideoPlayerState::setUrl(const QString& url) {
    if (url == m_url)
        return;
    savePosition();
    m_url = url;
    emit urlChanged();
    if (!m_started)
        return;
    // Another video in the same card: nothing of the last one carries over.
    m_offerPending = true;
    m_pendingSeek = -1;
    m_restoreTarget = -1;
    m_lastPosition = 0;
    m_lastSavedAt = 0;
    setResumePosition(0);
    if (m_player)
        m_player->setSource(QUrl());
    load();
}

bool VideoPlayerState::playing() const {
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

qint64 VideoPlayerState::position() const {
    return m_player ? m_player->position() : 0;
}

qint64 VideoPlayerState::duration() const {
    return m_player ? m_player->duration() : 0;
}

void VideoPlayerState::setVolume(double volume) {
    volume = std::clamp(std::isfinite(volume) ? volume : 0.0, 0.0, 100.0);
    if (m_audio)
        m_audio->setVolume(float(volume / 100));
    if (volume == m_volume)
        return;
    m_volume = volume;
    emit volumeChanged();
}

void VideoPlayerState::setPlaybackRate(double rate) {
    rate = VideoControlsRules::clampRate(rate);
    VideoResumeStore::setRate(rate);
    if (rate == m_rate)
        return;
    m_rate = rate;
    if (m_player)
        m_player->setPlaybackRate(rate);
    emit playbackRateChanged();
}

void VideoPlayerState::setVideoOutput(QObject* output) {
    if (output == m_videoOutput)
        return;
    m_videoOutput = output;
    if (m_player)
        m_player->setVideoOutput(output);
    emit videoOutputChanged();
}

void VideoPlayerState::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    // Hidden (another tab, a page on top, minimised): pause, and stay paused when shown again. A
    // video that never started because it loaded while hidden starts on its first showing.
    if (!active) {
        pause();
    } else if (m_autoplayPending) {
        m_autoplayPending = false;
        if (!m_hasError && m_player)
            m_player->play();
    }
    emit activeChanged();
}

void VideoPlayerState::setHideDelayMs(int ms) {
    if (ms == m_hideDelayMs)
        return;
    m_hideDelayMs = std::max(0, ms);
    emit hideDelayMsChanged();
}

void VideoPlayerState::start() {
    if (m_started)
        return;
    m_started = true;
    load();
    startHideTimer();
    emit playerReady(m_player);
}

void VideoPlayerState::load() {
    m_loadingTimer.stop();
    if (m_url.trimmed().isEmpty() || !m_player) {
        // Nothing to wait for.
        setLoading(false);
        setError(true);
        m_awake.setActive(false);
        return;
    }
    setError(false);
    setLoading(true);
    m_loadingTimer.start(std::max(1, m_loadingTimeoutMs));
    m_player->setSource(QUrl(m_url));
    // A change of rate is a seek of its own in the backend: only when it differs, so that it
    // cannot undo the return to where a retry left off.
    if (m_player->playbackRate() != m_rate)
        m_player->setPlaybackRate(m_rate);
    // Playback starts as soon as the address is open, unless the card is not on screen.
    m_autoplayPending = !m_active;
    if (m_active)
        m_player->play();
}

void VideoPlayerState::reload() {
    const qint64 resumeAt = m_pendingSeek >= 0 ? m_pendingSeek : m_lastPosition > 0 ? m_lastPosition : -1;
    // Stopped first: stopping reports the old media as loaded, which must not count for the new
    // load nor take the position to return to. The same address again is not reopened unless
    // the source is cleared.
    if (!m_player)
        return load();
    m_player->stop();
    m_player->setSource(QUrl());
    setLoading(true);
    setError(false);
    m_pendingSeek = resumeAt;
    m_restoreTarget = resumeAt;
    load();
}

void VideoPlayerState::mediaReady() {
    if (!m_player || m_player->source().isEmpty())
        return;
    if (m_isLoading) {
        m_loadingTimer.stop();
        setLoading(false);
    }
    offerResume();
    applyPendingSeek();
}

qint64 VideoPlayerState::resumeMargin(qint64 durationMs) {
    return durationMs > 0 ? std::min<qint64>(5000, durationMs / 5) : 5000;
}

void VideoPlayerState::offerResume() {
    const qint64 d = duration();
    if (!m_offerPending || m_isLoading || m_hasError || d <= 0)
        return;
    m_offerPending = false;
    const qint64 stored = VideoResumeStore::position(m_url);
    if (stored > resumeMargin(d) && stored < d - resumeMargin(d))
        setResumePosition(stored);
}

void VideoPlayerState::fail() {
    if (m_hasError)
        return;
    m_loadingTimer.stop();
    if (m_lastPosition > 0 && m_pendingSeek < 0)
        m_pendingSeek = m_lastPosition;
    savePosition();
    setLoading(false);
    setError(true);
    if (m_player)
        m_player->stop();
    m_awake.setActive(false);
}

void VideoPlayerState::applyPendingSeek() {
    if (m_pendingSeek < 0 || m_isLoading || m_hasError || !m_player || !m_player->isSeekable())
        return;
    const qint64 target = m_pendingSeek;
    m_pendingSeek = -1;
    m_player->setPosition(target);
    m_lastPosition = target;
}

void VideoPlayerState::savePosition() {
    if (m_url.isEmpty() || m_lastPosition <= 0)
        return;
    const qint64 d = m_player ? m_player->duration() : 0;
    const bool nearEnd = d > 0 && m_lastPosition >= d - resumeMargin(d);
    VideoResumeStore::setPosition(m_url, nearEnd ? 0 : m_lastPosition);
}

void VideoPlayerState::onPlaybackStateChanged() {
    const bool nowPlaying = playing();
    m_awake.setActive(nowPlaying);
    if (!nowPlaying)
        savePosition();
    emit playingChanged();
}

void VideoPlayerState::play() {
    if (m_hasError || m_isLoading || !m_player)
        return;
    m_player->play();
}

void VideoPlayerState::pause() {
    m_autoplayPending = false;
    if (playing())
        m_player->pause();
}

void VideoPlayerState::togglePlay() {
    if (playing())
        pause();
    else
        play();
}

void VideoPlayerState::seekTo(qint64 ms) {
    m_pendingSeek = std::max<qint64>(0, ms);
    applyPendingSeek();
}

void VideoPlayerState::seekBack() {
    seekTo(VideoControlsRules::backTarget(position()));
}

void VideoPlayerState::seekForward() {
    seekTo(VideoControlsRules::forwardTarget(position(), duration()));
}

void VideoPlayerState::seekToSeconds(int seconds) {
    seekTo(qint64(std::max(0, seconds)) * 1000);
}

void VideoPlayerState::changeVolumeBy(double delta) {
    setVolume(m_volume + delta);
}

void VideoPlayerState::toggleMute() {
    if (m_volume > 0) {
        m_volumeBeforeMute = m_volume;
        setVolume(0);
    } else {
        setVolume(m_volumeBeforeMute > 0 ? m_volumeBeforeMute : 100);
    }
}

void VideoPlayerState::acceptResume() {
    if (m_resumePosition <= 0)
        return;
    m_pendingSeek = m_resumePosition;
    setResumePosition(0);
    applyPendingSeek();
    play();
}

void VideoPlayerState::dismissResume() {
    setResumePosition(0);
}

void VideoPlayerState::startHideTimer() {
    m_hideTimer.start(m_hideDelayMs);
}

void VideoPlayerState::toggleControls() {
    setControlsVisible(!m_controlsVisible);
    if (m_controlsVisible)
        m_hideTimer.start(m_hideDelayMs);
    else
        m_hideTimer.stop();
}

void VideoPlayerState::resetHideTimer() {
    m_hideTimer.stop();
    setControlsVisible(true);
    m_hideTimer.start(m_hideDelayMs);
}

void VideoPlayerState::setLoading(bool loading) {
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void VideoPlayerState::setError(bool error) {
    if (error == m_hasError)
        return;
    m_hasError = error;
    emit hasErrorChanged();
}

void VideoPlayerState::setControlsVisible(bool visible) {
    if (visible == m_controlsVisible)
        return;
    m_controlsVisible = visible;
    emit controlsVisibleChanged();
}

void VideoPlayerState::setResumePosition(qint64 ms) {
    if (ms == m_resumePosition)
        return;
    m_resumePosition = ms;
    emit resumePositionChanged();
}

} // namespace nivaro
