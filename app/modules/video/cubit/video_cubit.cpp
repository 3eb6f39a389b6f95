/*
 * Loads a video's detail, toggles its favorite flag and shares its link, publishing the result as
 * one state value. Loads go through getVideoDetail(), which sends a token only for a signed-in
 * user and discards overtaken answers. init() surrounds it with the loading flag, whereas
 * refresh() and the favorite toggle call it quietly. After a wait, init() and favoritePressed()
 * check that the cubit still exists before using its members.
 */
#include "modules/video/cubit/video_cubit.h"

#include "base/app_config.h"
#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"
#include "platform/launcher.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QMediaPlayer>

namespace nivaro {

// Both functions keep the raw pointer, so the repository must outlive the session. With a null one
// the user counts as signed out and asking for a token throws.
VideoSession VideoSession::of(UserRepository* users) {
    return VideoSession{[users] { return users && users->checkJwtAuth(); },
                        [users]() -> QCoro::Task<QString> {
                            if (!users)
                                throw StateError(QStringLiteral("no user repository"));
                            co_return co_await users->readAccessToken();
                        }};
}

VideoCubit::VideoCubit(QObject* parent)
    : QObject(parent), m_business(ContextExtentions::instance()->businessRepo()),
      m_session(VideoSession::of(ContextExtentions::instance()->userRepo())) {}

VideoCubit::VideoCubit(const BusinessRepository* business, int id, VideoSession session, QObject* parent)
    : QObject(parent), m_business(business), m_session(std::move(session)), m_id(id) {
    onInit();
}

// QML calls this once the element's initial properties are set, so the load sees the given videoId
// rather than 0.
void VideoCubit::componentComplete() {
    onInit();
}

// Changing the id does not start a load by itself; the next load picks it up.
void VideoCubit::setVideoId(int id) {
    if (id == m_id)
        return;
    m_id = id;
    emit videoIdChanged();
}

void VideoCubit::setSignedIn(bool signedIn) {
    // Worked out before the assignment below. Unset to true gives no refresh, true to false gives
    // one. An unset value differs from false, so a first false is still stored and signalled.
    const bool changed = m_signedIn.has_value() && *m_signedIn != signedIn;
    if (m_signedIn == signedIn)
        return;
    m_signedIn = signedIn;
    emit signedInChanged();
    // The first value only says where we start; a change shows the student's own favorite flag.
    if (changed)
        onRefresh();
}

QString VideoCubit::notSignedInText() {
    return QStringLiteral("برای انجام این عملیات باید ابتدا وارد حساب کاربری خود شوید");
}

QString VideoCubit::shareText() const {
    QString site = AppConfig::instance().webAppUrl.toString();
    // Removes every trailing slash, so the joined path has exactly one at the seam.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    // The loaded detail's id is preferred, so the link fits the video on show even if videoId has
    // changed since.
    const int id = m_state.videoDetail ? m_state.videoDetail->trainingVideoId : m_id;
    return site + QStringLiteral("/dashboard/video/") + QString::number(id);
}

void VideoCubit::emitState(const VideoState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

QCoro::Task<> VideoCubit::getVideoDetail(bool mayShowError) {
    if (!m_business)
        throw StateError(QStringLiteral("the video page has no business repository"));
    const LatestRequest::Ticket ticket = m_detailRequest.start();
    try {
        // Stays empty for a signed-out user, and the detail is requested all the same.
        QString token;
        if (m_session.signedIn && m_session.signedIn())
            token = co_await m_session.accessToken();
        VideoDetail detail = co_await m_business->readVideo(m_id, token);
        if (!ticket.isLatest())
            co_return;
        VideoState s = m_state;
        s.videoDetail = std::move(detail);
        s.detailVersion = m_nextVersion++;
        s.pageStatus = VideoPageStatus::filled;
        emitState(s);
    } catch (...) {
        // Whatever mayShowError says, the exception goes on to the caller; the flag decides only
        // about the page status.
        if (ticket.isLatest() && mayShowError) {
            VideoState s = m_state;
            s.pageStatus = VideoPageStatus::error;
            emitState(s);
        }
        throw;
    }
}

QCoro::Task<> VideoCubit::init() {
    QPointer<VideoCubit> self(this);
    {
        VideoState s = m_state;
        s.loading = true;
        emitState(s);
    }
    std::exception_ptr failure;
    try {
        co_await getVideoDetail(true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    VideoState s = m_state;
    s.loading = false;
    emitState(s);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> VideoCubit::refresh() {
    if (m_state.loading)
        co_return;
    co_await getVideoDetail(false);
}

QCoro::Task<bool> VideoCubit::favoritePressed() {
    // A second press while the first runs does nothing.
    if (m_state.favoriteLoading || !m_state.videoDetail)
        co_return false;
    QPointer<VideoCubit> self(this);
    // Both values are fixed before the first wait, so the request concerns the video and flag as
    // they were when pressed.
    const bool wasFavorite = m_state.videoDetail->isFavorite;
    const int id = m_id;
    {
        VideoState s = m_state;
        // Raised before anything is awaited, which is what makes a second press return early.
        s.favoriteLoading = true;
        emitState(s);
    }
    bool ok = false;
    std::exception_ptr failure;
    try {
        if (!m_session.signedIn || !m_session.signedIn()) {
            // No exception is raised here: ok stays false and the code runs on to lower the busy
            // flag.
            SnackBar::instance()->show(notSignedInText(), SnackType::Warning);
        } else {
            const QString token = co_await m_session.accessToken();
            if (!self)
                co_return false;
            ok = wasFavorite ? co_await m_business->deleteFavorVideo(token, id)
                             : co_await m_business->addFavorVideo(token, id);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return ok;
    if (ok && m_state.videoDetail) {
        // Shown at once; the refresh below confirms it and may fail without harm.
        VideoState s = m_state;
        s.videoDetail->isFavorite = !wasFavorite;
        // Equality looks at the version and not at the detail, so the flipped flag would go
        // unnoticed without a new number.
        s.detailVersion = m_nextVersion++;
        emitState(s);
        try {
            co_await getVideoDetail(false);
        } catch (...) {
            // The toggle has already succeeded, so a failed refresh is reported here and does not
            // reach the caller.
            ErrorReporter::instance().report(QStringLiteral("video refresh"), std::current_exception());
        }
        if (!self)
            co_return ok;
    }
    // Presses are ignored until this point, which includes the refresh. The fresh copy keeps the
    // detail that the refresh may have stored.
    VideoState s = m_state;
    s.favoriteLoading = false;
    emitState(s);
    if (failure)
        std::rethrow_exception(failure);
    co_return ok;
}

void VideoCubit::onInit() {
    runDetached(init(), QStringLiteral("video load"));
}
void VideoCubit::onRetry() {
    runDetached(init(), QStringLiteral("video retry"));
}
void VideoCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("video refresh"));
}

void VideoCubit::onPlayerReady(QObject* player) {
    // Gives null for an object that is not a QMediaPlayer, and onLeavePage() then does nothing.
    // The QPointer also clears itself when the player is destroyed.
    m_player = qobject_cast<QMediaPlayer*>(player);
}

void VideoCubit::onLeavePage() {
    if (m_player)
        m_player->pause();
}

void VideoCubit::onFavoritePressed() {
    // Wraps the task to drop its bool result. The pointer is a parameter, not a capture, so it
    // stays in the coroutine frame once this lambda is gone.
    auto run = [](VideoCubit* self) -> QCoro::Task<> { co_await self->favoritePressed(); };
    runDetached(run(this), QStringLiteral("video favorite"));
}

void VideoCubit::onSharePressed() {
    if (!m_state.videoDetail)
        return;
    runDetached(Sharing::shareContent(shareText()), QStringLiteral("video share"));
}

} // namespace nivaro
