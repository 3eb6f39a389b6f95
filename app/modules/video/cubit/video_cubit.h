#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/group_detail.h"

#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;
class UserRepository;

namespace VideoPageStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value { filled, error, Filled = filled, Error = error };
Q_ENUM_NS(Value)
} // namespace VideoPageStatus

struct VideoState {
    Q_GADGET
    QML_VALUE_TYPE(videoState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool favoriteLoading MEMBER favoriteLoading CONSTANT)
    Q_PROPERTY(nivaro::VideoPageStatus::Value pageStatus MEMBER pageStatus CONSTANT)
    Q_PROPERTY(bool hasDetail READ hasDetail CONSTANT)
    Q_PROPERTY(QVariant videoDetail READ videoDetailValue CONSTANT)
    // Convenience reads of the detail for the page (empty or false without one).
    Q_PROPERTY(QString videoLink READ videoLink CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool isFavorite READ isFavorite CONSTANT)
    Q_PROPERTY(QVariantList similarVideos READ similarVideos CONSTANT)
public:
    bool loading = false;
    bool favoriteLoading = false;
    VideoPageStatus::Value pageStatus = VideoPageStatus::filled;
    std::optional<VideoDetail> videoDetail;
    int detailVersion = 0; // which answer `videoDetail` holds (records have no equality)

    bool hasDetail() const { return videoDetail.has_value(); }
    QVariant videoDetailValue() const { return videoDetail ? QVariant::fromValue(*videoDetail) : QVariant(); }
    QString videoLink() const { return videoDetail ? videoDetail->videoLink : QString(); }
    QString title() const { return videoDetail ? videoDetail->title : QString(); }
    bool isFavorite() const { return videoDetail && videoDetail->isFavorite; }
    QVariantList similarVideos() const {
        return videoDetail ? videoDetail->similarTrainingVideosValue() : QVariantList();
    }
    bool operator==(const VideoState& o) const {
        return loading == o.loading && favoriteLoading == o.favoriteLoading && pageStatus == o.pageStatus &&
               detailVersion == o.detailVersion;
    }
};

// How the video page learns who is signed in and with which token; made from the user repository
// in the application, from plain functions in tests.
struct VideoSession {
    std::function<bool()> signedIn;
    std::function<QCoro::Task<QString>()> accessToken;
    static VideoSession of(UserRepository* users);
};

// The video page's state holder: the detail with its similar videos, the favorite toggle and the
// shared link. Only the first load and a retry may turn the page into its error face; a failed
// background refresh (after a favorite toggle or a change of sign-in) keeps what is shown, so the
// playing video is never torn down by it. Loads may overlap: the newest wins.
class VideoCubit : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(nivaro::VideoState state READ state NOTIFY stateChanged)
    Q_PROPERTY(int videoId READ videoId WRITE setVideoId NOTIFY videoIdChanged)
    // The application's combined sign-in value; a change after the first value refreshes once.
    Q_PROPERTY(bool signedIn READ signedIn WRITE setSignedIn NOTIFY signedInChanged)
    Q_PROPERTY(QString shareText READ shareText NOTIFY stateChanged)
public:
    // For QML: the repositories of the running application; loads when the element is complete.
    explicit VideoCubit(QObject* parent = nullptr);
    // Starts loading at once.
    VideoCubit(const BusinessRepository* business, int id, VideoSession session, QObject* parent = nullptr);

    VideoState state() const { return m_state; }
    int videoId() const { return m_id; }
    void setVideoId(int id);
    bool signedIn() const { return m_signedIn.value_or(false); }
    void setSignedIn(bool signedIn);
    QString shareText() const;
    QMediaPlayer* player() const { return m_player; }

    QCoro::Task<> init(); // also the retry
    QCoro::Task<> refresh();
    // `mayShowError`: whether a failure turns the page into its error face.
    QCoro::Task<> getVideoDetail(bool mayShowError);
    // The service's flag; false without a request when not signed in or already busy.
    QCoro::Task<bool> favoritePressed();

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onRefresh();
    Q_INVOKABLE void onPlayerReady(QObject* player);
    Q_INVOKABLE void onLeavePage();
    Q_INVOKABLE void onFavoritePressed();
    Q_INVOKABLE void onSharePressed();

    void classBegin() override {}
    void componentComplete() override;

    static QString notSignedInText();

signals:
    void stateChanged();
    void videoIdChanged();
    void signedInChanged();

private:
    void emitState(const VideoState& next);
    const BusinessRepository* m_business = nullptr;
    VideoSession m_session;
    int m_id = 0;
    std::optional<bool> m_signedIn;
    QPointer<QMediaPlayer> m_player;
    VideoState m_state;
    int m_nextVersion = 1;
    LatestRequest m_detailRequest;
};

} // namespace nivaro
