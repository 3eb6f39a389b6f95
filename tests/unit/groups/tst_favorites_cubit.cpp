// The favorites tab's state holder against a local server: nothing read or sent while signed
// out, the filter's request keys, unmarking (shown at once, reread quietly, the stale reread
// dropped), refusals, and the video grid's columns.
#include "business_stack.h"
#include "modules/favorites/cubit/favorites_cubit.h"
#include "student.h"
#include "task_runner.h"

#include <QJsonArray>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;

namespace {

// The same address serves the list (GET) and the unmarking (DELETE), so the tests below tell
// requests apart by path and method together.
const QString bookletsPath = QStringLiteral("/v1/Trainings/StudentBookletFavorites");
const QString questionsPath = QStringLiteral("/v1/Trainings/StudentSampleQuestionFavorites");
const QString videosPath = QStringLiteral("/v1/Trainings/StudentTrainingVideoFavorites");
const QString levelsPath = QStringLiteral("/v1/Trainings/Levels");

// Apart from the id, and the title built from it, the fields are fixed, so the ids in the state
// are enough to tell which canned answer was shown.
QJsonObject booklet(int id) {
    return QJsonObject{{"BookletId", id},
                       {"Title", QStringLiteral("جزوه %1").arg(id)},
                       {"Description", ""},
                       {"FilePath", "https://cdn.test/b.pdf"},
                       {"IsFavorite", true},
                       {"IsVip", false},
                       {"IsDownloadable", true},
                       {"BookletGroupId", 7},
                       {"BookletGroupName", "فیزیک"},
                       {"LevelId", 12},
                       {"LevelName", "دوازدهم"}};
}

// Wraps the rows as the service does, under "Data" inside a successful envelope; page({}) is a
// good answer with no rows, not a failure. A delay lets a test look at the state while the request
// is still running.
CannedAnswer page(const QJsonArray& data, int delayMs = 0) {
    CannedAnswer a = CannedAnswer::envelope(true, QJsonObject{{"Data", data}});
    a.delayMs = delayMs;
    return a;
}

CannedAnswer booklets(const QList<int>& ids, int delayMs = 0) {
    QJsonArray data;
    for (int id : ids)
        data.append(booklet(id));
    return page(data, delayMs);
}

// The cubit holds a raw pointer into the base's business object. Being a member of the derived
// struct, it is destroyed before that object and before the server.
struct Harness : BusinessStack {
    // The defaults answer with empty lists, so a test replaces just the list it is about: a later
    // on() for the same path and method takes the place of the earlier one.
    Harness() {
        cubit = std::make_unique<FavoritesCubit>(business.get(), student.token());
        server.on(levelsPath, CannedAnswer::envelope(
                                  true, QJsonArray{QJsonObject{{"Value", "12"}, {"Text", "دوازدهم"}}}));
        server.on(bookletsPath, booklets({}), "GET");
        server.on(questionsPath, page({}), "GET");
        server.on(videosPath, page({}), "GET");
    }
    // Adds the comparison's bool as 0 or 1. The method matters: after one load and one unmark with
    // its reread, the booklets path has two GETs and one DELETE.
    int count(const QString& path, const QByteArray& method) const {
        int n = 0;
        for (const RecordedRequest& r : server.requests())
            n += r.path == path && r.method == method;
        return n;
    }
    // Keeps the order of the state, so comparing with a list of ids checks the order as well as
    // the contents.
    QList<int> bookletIds() const {
        QList<int> out;
        for (const Booklet& b : cubit->state().favBooklets)
            out << b.bookletId;
        return out;
    }
    // Declared before the cubit and so destroyed after it. The token's check shares the signedIn
    // flag, so flipping it here changes what the already built cubit sees.
    FakeStudent student;
    std::unique_ptr<FavoritesCubit> cubit;
};

} // namespace

// A slot ending in _data fills the table for the test of the same name, which then runs once per
// row. Each test that needs the server builds its own Harness, so no requests or filters carry
// over.
class TestFavoritesCubit : public QObject {
    Q_OBJECT

private slots:
    // Signed out there is no list of the student's: nothing is read or sent (a request without a
    // token would be answered 401 and sign out).
    void signedOutSendsNothing() {
        Harness h;
        QVERIFY(h.started);
        *h.student.signedIn = false;
        // Being signed out is a quiet end and not a failure: these calls finish normally without
        // having sent anything.
        QVERIFY(!runTask(h.cubit->init()).failure);
        QVERIFY(!runTask(h.cubit->bookletRetry()).failure);
        QVERIFY(!runTask(h.cubit->videoRefresh()).failure);
        QVERIFY(!runTask(h.cubit->bookletMarked(1, false)).failure);
        QVERIFY(!runTask(h.cubit->questionFilterApplied()).failure);
        // Counts requests to any path, so it also proves that init does not ask for the levels.
        QCOMPARE(h.server.requestCount(), 0);
        QVERIFY(!h.cubit->state().loading);
    }

    // The first load reads the three lists and the levels with the token.
    void firstLoad() {
        Harness h;
        QVERIFY(h.started);
        h.server.on(bookletsPath, booklets({4, 5}), "GET");
        QVERIFY(!runTask(h.cubit->init()).failure);
        // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(h.bookletIds(), (QList<int>{4, 5}));
        QCOMPARE(h.cubit->state().favBookletsPageStatus, int(FavoritesPageStatus::filled));
        // The default answer has no rows, which must read as empty and not as an error.
        QCOMPARE(h.cubit->state().favQuestionsPageStatus, int(FavoritesPageStatus::empty));
        QCOMPARE(h.cubit->state().educationalLevels.size(), 1);
        QVERIFY(!h.cubit->state().loading);
        for (const QString& path : {bookletsPath, questionsPath, videosPath}) {
            QCOMPARE(h.count(path, "GET"), 1);
        }
        // The levels request is left out of the check, so this test lays down no rule about its
        // header.
        for (const RecordedRequest& r : h.server.requests())
            if (r.path != levelsPath)
                QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok"));
    }

    // Kind 0 is booklets, 1 questions and 2 videos. A level of -1 means every level and must send
    // no LevelId, while 12 must arrive as the text "12".
    void filterKeys_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("accessType");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("isVip");   // empty: absent
        QTest::addColumn<QString>("levelId"); // empty: absent
        QTest::newRow("videos, vip, level") << 2 << int(FavoriteAccessType::vip) << 12 << "true"
                                            << "12";
        QTest::newRow("videos, all, every level") << 2 << int(FavoriteAccessType::all) << -1 << ""
                                                  << "";
        QTest::newRow("booklets, free") << 0 << int(FavoriteAccessType::free) << -1 << "false"
                                        << "";
        QTest::newRow("questions, all, level") << 1 << int(FavoriteAccessType::all) << 10 << ""
                                               << "10";
    }
    // The edited filter reaches the request only when applied; absent values send no key.
    void filterKeys() {
        QFETCH(int, kind);
        QFETCH(int, accessType);
        QFETCH(int, level);
        QFETCH(QString, isVip);
        QFETCH(QString, levelId);
        // No init here: the filter is applied on a cubit that has loaded nothing, so the one
        // request counted below can come just from applying it.
        Harness h;
        QVERIFY(h.started);
        FavoritesCubit& c = *h.cubit;
        const QString path = kind == 0 ? bookletsPath : kind == 1 ? questionsPath : videosPath;
        // Edited away and back first: only the last edit counts.
        if (kind == 0) {
            // The sheet is opened before the edits because opening it starts the draft from the
            // applied filter; edits made earlier would be overwritten.
            c.onFavBookletFilterBtmsShown();
            c.onFavBookletFilterAcessTypeChanged(FavoriteAccessType::vip);
            c.onFavBookletFilterAcessTypeChanged(accessType);
            c.onFavBookletFilterLevelChanged(level);
            QVERIFY(!runTask(c.bookletFilterApplied()).failure);
        } else if (kind == 1) {
            c.onFavQuestionFilterBtmsShown();
            c.onFavQuestionFilterAcessTypeChanged(accessType);
            c.onFavQuestionFilterLevelChanged(level);
            QVERIFY(!runTask(c.questionFilterApplied()).failure);
        } else {
            c.onFavVideoFilterBtmsShown();
            c.onFavVideoFilterAcessTypeChanged(accessType);
            c.onFavVideoFilterLevelChanged(level);
            QVERIFY(!runTask(c.videoFilterApplied()).failure);
        }
        // One request in total: the edits send nothing by themselves, and applying reads just the
        // list whose filter changed.
        QCOMPARE(h.server.requestCount(), 1);
        const RecordedRequest r = h.server.lastRequest();
        QCOMPARE(r.path, path);
        const QUrlQuery q = r.query();
        // Presence is checked apart from the value, because queryItemValue gives an empty string
        // both for a missing key and for a key sent empty.
        QCOMPARE(q.hasQueryItem("IsVip"), !isVip.isEmpty());
        QCOMPARE(q.queryItemValue("IsVip"), isVip);
        QCOMPARE(q.hasQueryItem("LevelId"), !levelId.isEmpty());
        QCOMPARE(q.queryItemValue("LevelId"), levelId);
        QVERIFY(!c.state().loading);

        // Opening the sheet again starts from the applied filter; closing it unapplied keeps it.
        c.onFavBookletFilterBtmsShown();
        c.onFavBookletFilterAcessTypeChanged(FavoriteAccessType::free);
        // In the question and video rows the booklet filter was never applied, so it must still be
        // "all" although the draft now says free. The lists do not share a filter.
        QCOMPARE(c.state().bookletFillter.accessType, kind == 0 ? accessType : int(FavoriteAccessType::all));
    }

    void unmark_data() {
        QTest::addColumn<bool>("rereadFails");
        QTest::newRow("reread answers") << false;
        QTest::newRow("reread fails") << true;
    }
    // Unmarking the only booklet empties the page at once; a failed reread keeps that and never
    // shows the error block.
    void unmark() {
        QFETCH(bool, rereadFails);
        Harness h;
        QVERIFY(h.started);
        h.server.on(bookletsPath, booklets({4}), "GET");
        QVERIFY(!runTask(h.cubit->init()).failure);
        h.server.on(bookletsPath, CannedAnswer::envelope(true), "DELETE");
        // With the 500 answer, the empty page checked below can come just from the local removal,
        // since no list arrives to replace the old one.
        h.server.on(bookletsPath, rereadFails ? CannedAnswer::json(500, QJsonObject{}) : booklets({}), "GET");
        // The confirmed unmark counts as a success even when the reread fails, so the page is
        // given no failure to show.
        QVERIFY(!runTask(h.cubit->bookletMarked(4, false)).failure);
        // One GET from init and one from the reread.
        QCOMPARE(h.count(bookletsPath, "GET"), 2);
        QVERIFY(h.bookletIds().isEmpty());
        QCOMPARE(h.cubit->state().favBookletsPageStatus, int(FavoritesPageStatus::empty));
        QVERIFY(h.cubit->state().favBookletButtonloading.isEmpty());
        // The reread is the last request, so the one before it is the DELETE, whose body must name
        // the booklet.
        QVERIFY(h.server.requests().at(h.server.requestCount() - 2).body.contains("\"bookletId\":4"));
    }

    // Two quick unmarks: the first one's reread, sent before the second and answering last, must
    // not bring the second booklet back.
    void twoQuickUnmarks() {
        Harness h;
        QVERIFY(h.started);
        h.server.on(bookletsPath, booklets({4, 5, 6}), "GET");
        QVERIFY(!runTask(h.cubit->init()).failure);
        CannedAnswer quick = CannedAnswer::envelope(true);
        // Holds back the DELETE's answer long enough for the busy button to be seen while the
        // request runs.
        quick.delayMs = 100;
        h.server.on(bookletsPath, quick, "DELETE");
        // The first reread's list still has 5, and it comes a second late, well after the second
        // unmark is done.
        h.server.on(bookletsPath, booklets({5, 6}, 1000), "GET");
        auto first = h.cubit->bookletMarked(4, false);
        // The answer may be replaced only once this reread has reached the server; replaced
        // sooner, the first reread would get {6} and nothing stale would be left to drop.
        QTRY_COMPARE(h.count(bookletsPath, "GET"), 2);
        // The reread has not answered yet, so 4 has gone by the local removal alone.
        QCOMPARE(h.bookletIds(), (QList<int>{5, 6}));
        h.server.on(bookletsPath, booklets({6}), "GET");
        auto second = h.cubit->bookletMarked(5, false);
        // The task runs up to its first wait as soon as it is called, so 5 is already busy. 4 is
        // not, though its task still waits for the reread.
        QVERIFY(h.cubit->state().favBookletButtonloading == QList<int>{5});
        QVERIFY(!runTask(std::move(second)).failure);
        // Waiting for the first task lets the late {5, 6} arrive before the final check; without
        // it the test would end too early to notice 5 coming back.
        QVERIFY(!runTask(std::move(first)).failure);
        // One GET from init and one reread for each unmark.
        QCOMPARE(h.count(bookletsPath, "GET"), 3);
        QCOMPARE(h.bookletIds(), QList<int>{6});
    }

    void refusal_data() {
        QTest::addColumn<bool>("transportFailure");
        QTest::newRow("service says no") << false;
        QTest::newRow("request fails") << true;
    }
    // A refused unmark clears the item's spinner and keeps the list; no reread follows.
    void refusal() {
        QFETCH(bool, transportFailure);
        Harness h;
        QVERIFY(h.started);
        h.server.on(videosPath,
                    page(QJsonArray{QJsonObject{{"TrainingVideoId", 9},
                                                {"Title", "v"},
                                                {"VideoLink", ""},
                                                {"IsVIP", false},
                                                {"IsFavorite", true}}}),
                    "GET");
        QVERIFY(!runTask(h.cubit->init()).failure);
        // The two kinds of refusal: an HTTP 500, and an answer that arrives well but whose
        // envelope says no.
        h.server.on(videosPath,
                    transportFailure ? CannedAnswer::json(500, QJsonObject{})
                                     : CannedAnswer::envelope(false, QJsonValue::Undefined, "no"),
                    "DELETE");
        const auto r = runTask(h.cubit->videoMarked(9, false));
        // Just the failed request is reported as a failure; the service's own "no" ends the task
        // normally, and the list stays the same either way.
        QCOMPARE(bool(r.failure), transportFailure);
        QCOMPARE(h.cubit->state().favVideos.size(), 1);
        QVERIFY(h.cubit->state().favVideoButtonloading.isEmpty());
        // The single GET is init's.
        QCOMPARE(h.count(videosPath, "GET"), 1);
        QCOMPARE(h.cubit->state().favVideosPageStatus, int(FavoritesPageStatus::filled));
    }

    // A failed read shows that page's error; the others are untouched, and the retry flag falls.
    void failedRetry() {
        Harness h;
        QVERIFY(h.started);
        h.server.on(bookletsPath, booklets({4}), "GET");
        QVERIFY(!runTask(h.cubit->init()).failure);
        h.server.on(bookletsPath, CannedAnswer::json(500, QJsonObject{}), "GET");
        // Unlike the quiet reread after an unmark, a retry the student asked for reports its
        // failure.
        QVERIFY(runTask(h.cubit->bookletRetry()).failure);
        QCOMPARE(h.cubit->state().favBookletsPageStatus, int(FavoritesPageStatus::error));
        // The earlier rows stay in the state behind the error status, so it is the status and not
        // the list that tells the page what to show.
        QCOMPARE(h.bookletIds(), QList<int>{4});
        QVERIFY(!h.cubit->state().favBookletRetryloading);
        QCOMPARE(h.cubit->state().favQuestionsPageStatus, int(FavoritesPageStatus::empty));
    }

    // The count stays between 1 and 4: a width of 2000 gives no more columns than 720, and 120 or
    // even 0 still gives one.
    void videoColumns_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("720") << 720.0 << 4;
        QTest::newRow("500") << 500.0 << 2;
        QTest::newRow("wide") << 2000.0 << 4;
        QTest::newRow("narrower than a card") << 120.0 << 1;
        QTest::newRow("not laid out yet") << 0.0 << 1;
    }
    // The function is static and depends on the width alone, so no server or cubit is needed.
    void videoColumns() {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(FavoritesCubit::videoColumns(width), columns);
    }
};

// Runs on a QCoreApplication without a GUI. The moc file is included below because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFavoritesCubit)
#include "tst_favorites_cubit.moc"
