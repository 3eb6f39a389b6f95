// The video page's state holder against a local server: the first load and its error face, a
// background refresh that fails without hiding the page, the favorite toggle (refused, accepted,
// pressed twice, signed out), one refresh per change of sign-in, and the shared link.
#include "business_stack.h"
#include "modules/video/cubit/video_cubit.h"
#include "task_runner.h"

#include <QJsonArray>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;

namespace {

const QString detailPath = QStringLiteral("/v1/Trainings/TrainingVideos/42");
const QString favoritePath = QStringLiteral("/v1/Trainings/StudentTrainingVideoFavorites");

QJsonObject similar(int id) {
    return QJsonObject{
        {"TrainingVideoId", id}, {"Title", "ویدیو"},     {"PosterLink", "https://cdn.test/p.jpg"},
        {"VideoLink", ""},       {"IsVIP", id % 2 == 0}, {"IsFavorite", false}};
}

CannedAnswer videoDetail(bool favorite, int similarCount = 2,
                         const QString& title = QStringLiteral("حرکت پرتابی")) {
    QJsonArray list;
    for (int i = 0; i < similarCount; ++i)
        list.append(similar(100 + i));
    return CannedAnswer::envelope(
        true, QJsonObject{{"TrainingVideoDetail", QJsonObject{{"TrainingVideoId", 42},
                                                              {"Title", title},
                                                              {"PosterLink", QJsonValue()},
                                                              {"VideoLink", "https://cdn.test/v42.mp4"},
                                                              {"IsVIP", false},
                                                              {"LevelName", "دهم"},
                                                              {"IsFavorite", favorite}}},
                          {"SimilarTrainingVideos", list}});
}

CannedAnswer failure() {
    return CannedAnswer::json(500, QJsonObject{{"IsSuccess", false}, {"Message", "خطا"}});
}

struct Harness : BusinessStack {
    bool signedIn = true;
    VideoSession session() {
        return VideoSession{[this] { return signedIn; },
                            []() -> QCoro::Task<QString> { co_return QStringLiteral("tok"); }};
    }
    int requestsTo(const QString& path, const QByteArray& method = "GET") const {
        int n = 0;
        for (const RecordedRequest& r : server.requests())
            n += r.path == path && r.method == method;
        return n;
    }
    // Waits until `n` detail requests were answered and nothing is loading.
    bool settled(VideoCubit& cubit, int n) const {
        return QTest::qWaitFor([&] {
                   return requestsTo(detailPath) >= n && !cubit.state().loading &&
                          !cubit.state().favoriteLoading;
               }) &&
               (QTest::qWait(50), requestsTo(detailPath) == n);
    }
};

} // namespace

class TestVideoCubit : public QObject {
    Q_OBJECT

private slots:
    // The first load: the token only while signed in, the detail and the similar videos.
    void firstLoad_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }
    void firstLoad() {
        QFETCH(bool, signedIn);
        Harness h;
        QVERIFY(h.started);
        h.signedIn = signedIn;
        h.server.on(detailPath, videoDetail(true, 3));
        VideoCubit cubit(h.business.get(), 42, h.session());
        QVERIFY(cubit.state().loading);
        QVERIFY(h.settled(cubit, 1));
        const VideoState s = cubit.state();
        QCOMPARE(s.pageStatus, VideoPageStatus::filled);
        QVERIFY(s.hasDetail());
        QCOMPARE(s.title(), QStringLiteral("حرکت پرتابی"));
        QCOMPARE(s.videoLink(), QStringLiteral("https://cdn.test/v42.mp4"));
        QVERIFY(s.isFavorite());
        QCOMPARE(s.similarVideos().size(), 3);
        QCOMPARE(h.server.lastRequest().header("Authorization"),
                 signedIn ? QByteArray("Bearer tok") : QByteArray());
    }

    // A failed first load shows the error face; a retry that succeeds shows the page.
    void firstLoadFailsThenRetry() {
        Harness h;
        h.server.on(detailPath, failure());
        VideoCubit cubit(h.business.get(), 42, h.session());
        QVERIFY(h.settled(cubit, 1));
        QCOMPARE(cubit.state().pageStatus, VideoPageStatus::error);
        QVERIFY(!cubit.state().hasDetail());
        h.server.on(detailPath, videoDetail(false));
        cubit.onRetry();
        QVERIFY(cubit.state().loading);
        QVERIFY(h.settled(cubit, 2));
        QCOMPARE(cubit.state().pageStatus, VideoPageStatus::filled);
        QVERIFY(cubit.state().hasDetail());
    }

    // A refresh in the background that fails (after a favorite toggle or a change of sign-in)
    // keeps the page and its detail: the playing video is not torn down.
    void backgroundFailureKeepsDetail_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("sign-in change") << "signIn";
        QTest::newRow("favorite accepted") << "favorite";
        QTest::newRow("refresh") << "refresh";
    }
    void backgroundFailureKeepsDetail() {
        QFETCH(QString, trigger);
        Harness h;
        h.server.on(detailPath, videoDetail(false, 2, QStringLiteral("اول")));
        VideoCubit cubit(h.business.get(), 42, h.session());
        cubit.setSignedIn(true);
        QVERIFY(h.settled(cubit, 1));
        h.server.on(detailPath, failure());
        h.server.on(favoritePath, CannedAnswer::envelope(true), "POST");
        if (trigger == QLatin1String("signIn"))
            cubit.setSignedIn(false);
        else if (trigger == QLatin1String("favorite"))
            cubit.onFavoritePressed();
        else
            cubit.onRefresh();
        QVERIFY(h.settled(cubit, 2));
        QCOMPARE(cubit.state().pageStatus, VideoPageStatus::filled);
        QCOMPARE(cubit.state().title(), QStringLiteral("اول"));
        QCOMPARE(cubit.state().videoLink(), QStringLiteral("https://cdn.test/v42.mp4"));
        // An accepted favorite shows as such even though its confirmation failed.
        QCOMPARE(cubit.state().isFavorite(), trigger == QLatin1String("favorite"));
    }

    // The favorite toggle: the request by the current flag, the service's answer, the flag after.
    void favorite_data() {
        QTest::addColumn<bool>("favorite");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("add accepted") << false << true;
        QTest::newRow("add refused") << false << false;
        QTest::newRow("remove accepted") << true << true;
        QTest::newRow("remove refused") << true << false;
    }
    void favorite() {
        QFETCH(bool, favorite);
        QFETCH(bool, accepted);
        Harness h;
        h.server.on(detailPath, videoDetail(favorite));
        const QByteArray method = favorite ? "DELETE" : "POST";
        h.server.on(favoritePath, CannedAnswer::envelope(accepted), method);
        VideoCubit cubit(h.business.get(), 42, h.session());
        QVERIFY(h.settled(cubit, 1));
        // The service now reports the new flag.
        h.server.on(detailPath, videoDetail(accepted ? !favorite : favorite));
        const TaskResult<bool> r = runTask(cubit.favoritePressed());
        QVERIFY(r.finished);
        QVERIFY(!r.failure);
        QCOMPARE(*r.value, accepted);
        QCOMPARE(h.requestsTo(favoritePath, method), 1);
        QCOMPARE(cubit.state().isFavorite(), accepted ? !favorite : favorite);
        QVERIFY(!cubit.state().favoriteLoading);
        // Only an accepted change is read back.
        QVERIFY(h.settled(cubit, accepted ? 2 : 1));
    }

    // A second press while the first one runs sends nothing; signed out nothing is sent at all.
    void favoriteBlocked() {
        Harness h;
        h.server.on(detailPath, videoDetail(false));
        CannedAnswer slow = CannedAnswer::envelope(true);
        slow.delayMs = 300;
        h.server.on(favoritePath, slow, "POST");
        VideoCubit cubit(h.business.get(), 42, h.session());
        QVERIFY(h.settled(cubit, 1));
        cubit.onFavoritePressed();
        QVERIFY(cubit.state().favoriteLoading);
        const TaskResult<bool> second = runTask(cubit.favoritePressed());
        QCOMPARE(second.value, std::optional<bool>(false));
        QVERIFY(h.settled(cubit, 2));
        QCOMPARE(h.requestsTo(favoritePath, "POST"), 1);

        h.signedIn = false;
        const TaskResult<bool> signedOut = runTask(cubit.favoritePressed());
        QCOMPARE(signedOut.value, std::optional<bool>(false));
        QCOMPARE(h.requestsTo(favoritePath, "POST") + h.requestsTo(favoritePath, "DELETE"), 1);
        QVERIFY(!cubit.state().favoriteLoading);
    }

    // The first sign-in value only records where the page starts; each change refreshes once.
    void signInChangeRefreshesOnce() {
        Harness h;
        h.server.on(detailPath, videoDetail(false));
        VideoCubit cubit(h.business.get(), 42, h.session());
        cubit.setSignedIn(false);
        QVERIFY(h.settled(cubit, 1));
        cubit.setSignedIn(false);
        QVERIFY(h.settled(cubit, 1));
        h.server.on(detailPath, videoDetail(true));
        cubit.setSignedIn(true);
        cubit.setSignedIn(true);
        QVERIFY(h.settled(cubit, 2));
        QVERIFY(cubit.state().isFavorite());
        cubit.setSignedIn(false);
        QVERIFY(h.settled(cubit, 3));
    }

    // A refresh is skipped while the first load runs.
    void refreshWaitsForLoad() {
        Harness h;
        CannedAnswer slow = videoDetail(false);
        slow.delayMs = 300;
        h.server.on(detailPath, slow);
        VideoCubit cubit(h.business.get(), 42, h.session());
        cubit.onRefresh();
        QVERIFY(h.settled(cubit, 1));
    }

    void shareText() {
        Harness h;
        h.server.on(detailPath, videoDetail(false));
        VideoCubit cubit(h.business.get(), 42, h.session());
        QVERIFY(h.settled(cubit, 1));
        QVERIFY(cubit.shareText().endsWith(QStringLiteral("/dashboard/video/42")));
        QVERIFY(!cubit.shareText().contains(QStringLiteral("//dashboard")));
    }
};

QTEST_GUILESS_MAIN(TestVideoCubit)
#include "tst_video_cubit.moc"
