// The search page's state holder against a local server: the filter's request keys as one
// table, the newest answer wins over a slower older one, the error state, and the sections'
// model (open while loading or with hits, toggled by the student) under QAbstractItemModelTester.
#include "business_stack.h"
#include "modules/search/cubit/search_cubit.h"
#include "task_runner.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QTest>

using namespace nivaro;
using namespace nivaro::search;
using namespace nivaro::test;

namespace {

const QString searchPath = QStringLiteral("/v1/Trainings/Search");
const QString levelsPath = QStringLiteral("/v1/Trainings/Levels");

QJsonObject hit(int id, int type, const QString& title) {
    return QJsonObject{{"Id", id},     {"Title", title}, {"LevelName", "دهم"},
                       {"Type", type}, {"IsVIP", false}, {"Price", 0}};
}

// An answer with `courses` course hits titled after `text`, and `videos` video hits.
CannedAnswer answer(const QString& text, int courses, int videos = 0, int delayMs = 0) {
    QJsonArray c, v;
    for (int i = 0; i < courses; ++i)
        c.append(hit(i + 1, SearchItemType::Course, text));
    for (int i = 0; i < videos; ++i)
        v.append(hit(100 + i, SearchItemType::Video, text));
    const auto group = [](const QJsonArray& data) { return QJsonObject{{"Data", data}}; };
    CannedAnswer a = CannedAnswer::envelope(true, QJsonObject{{"OnlineExams", group({})},
                                                              {"Courses", group(c)},
                                                              {"SampleQuestionGroups", group({})},
                                                              {"BookletGroups", group({})},
                                                              {"TrainingVideos", group(v)}});
    a.delayMs = delayMs;
    return a;
}

struct Harness : BusinessStack {
    Harness() {
        cubit = std::make_unique<SearchCubit>(business.get());
        tester = std::make_unique<QAbstractItemModelTester>(
            cubit->sections(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        server.on(levelsPath, CannedAnswer::envelope(true, QJsonArray{}));
        server.on(searchPath, answer(QString(), 1));
    }
    QList<RecordedRequest> searches() const {
        QList<RecordedRequest> out;
        for (const RecordedRequest& r : server.requests())
            if (r.path == searchPath)
                out << r;
        return out;
    }
    // The titles of the rows of one kind.
    QStringList rows(SearchResultModel::RowKind kind) const {
        QStringList out;
        const SearchResultModel* m = cubit->sections();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i).data(SearchResultModel::RowKindRole).toInt() == kind)
                out << m->index(i).data(SearchResultModel::TitleRole).toString();
        return out;
    }
    std::unique_ptr<SearchCubit> cubit;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

class TestSearchCubit : public QObject {
    Q_OBJECT

private slots:
    void filterKeys_data() {
        QTest::addColumn<int>("accessType");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected"); // sorted key=value pairs
        const QStringList base{"PageNumber=1", "PageSize=100000", "SearchWith=Title"};
        QTest::newRow("all") << int(SearchAccessType::all) << -1 << QString() << base;
        QTest::newRow("vip") << int(SearchAccessType::vip) << -1 << QString()
                             << (QStringList(base) << "IsVip=true");
        QTest::newRow("free") << int(SearchAccessType::free) << -1 << QString()
                              << (QStringList(base) << "FilterFreePrice=true"
                                                    << "IsVip=false");
        QTest::newRow("paid, level, text kept untrimmed")
            << int(SearchAccessType::paid) << 12 << QStringLiteral(" فیزیک ")
            << (QStringList(base) << "FilterFreePrice=false"
                                  << "IsVip=false"
                                  << "LevelId=12" << QStringLiteral("SearchValue= فیزیک "));
    }
    void filterKeys() {
        QFETCH(int, accessType);
        QFETCH(int, level);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        Harness h;
        QVERIFY(h.started);
        h.cubit->setSearchText(text);
        h.cubit->onFilterBtmsShown();
        h.cubit->onFilterAcessTypeChanged(accessType);
        h.cubit->onFilterLevelChanged(level);
        QVERIFY(!runTask(h.cubit->filterApplied()).failure);
        QCOMPARE(h.searches().size(), 1);
        QStringList got;
        for (const auto& [k, v] : h.searches().at(0).query().queryItems(QUrl::FullyDecoded))
            got << k + QLatin1Char('=') + v;
        got.sort();
        QStringList want = expected;
        want.sort();
        QCOMPARE(got, want);
        QVERIFY(!h.searches().at(0).hasHeader("Authorization"));
        QCOMPARE(h.cubit->state().searched, !text.isEmpty());
        QVERIFY(!h.cubit->state().loading);
    }

    // A slow answer to an older text arrives after the answer to the newer one and is dropped:
    // the hits on screen belong to the text on screen.
    void staleAnswerDropped() {
        Harness h;
        QVERIFY(h.started);
        QVERIFY(!runTask(h.cubit->init(QString())).failure);
        QVERIFY(!h.cubit->state().searched);

        h.server.on(searchPath, answer(QStringLiteral("ف"), 3, 0, 600));
        h.cubit->setSearchText(QStringLiteral("ف"));
        auto older = h.cubit->searched();
        QTRY_COMPARE(h.searches().size(), 2);
        h.server.on(searchPath, answer(QStringLiteral("فیزیک"), 1));
        h.cubit->setSearchText(QStringLiteral("فیزیک"));
        QVERIFY(!runTask(h.cubit->searched()).failure);
        QVERIFY(!runTask(std::move(older)).failure);
        QCOMPARE(h.searches().size(), 3);
        QCOMPARE(h.rows(SearchResultModel::Hit), QStringList{QStringLiteral("فیزیک")});
        QVERIFY(h.cubit->state().searched);
        QVERIFY(!h.cubit->state().loading);
    }

    // A newer text typed while a search runs waits for it (the search box sends one at a time):
    // the running search's answer, for the older text, is dropped when it arrives, and the newer
    // text's answer is the one shown.
    void answerForAWaitingTextDropped() {
        Harness h;
        QVERIFY(h.started);
        QVERIFY(!runTask(h.cubit->init(QString())).failure);
        h.server.on(searchPath, answer(QStringLiteral("ریاضی"), 2, 0, 300));
        h.cubit->setSearchText(QStringLiteral("ریاضی"));
        auto running = h.cubit->searched();
        QTRY_COMPARE(h.searches().size(), 2);
        h.server.on(searchPath, answer(QStringLiteral("انگلیسی"), 1));
        h.cubit->setSearchText(QStringLiteral("انگلیسی")); // what the page does when it queues
        QVERIFY(!runTask(std::move(running)).failure);
        QVERIFY(!h.rows(SearchResultModel::Hit).contains(QStringLiteral("ریاضی")));
        QVERIFY(!h.cubit->state().searched);
        QVERIFY(!runTask(h.cubit->searched()).failure);
        QCOMPARE(h.rows(SearchResultModel::Hit), QStringList{QStringLiteral("انگلیسی")});
        QVERIFY(h.cubit->state().searched);
    }

    // A failed search shows the error state; the retry searches again and shows the hits.
    void failureAndRetry() {
        Harness h;
        QVERIFY(h.started);
        h.server.on(searchPath, CannedAnswer::json(500, QJsonObject{}));
        QVERIFY(runTask(h.cubit->init(QStringLiteral("x"))).failure);
        QCOMPARE(h.cubit->state().searchPageStatus, int(SearchPageStatus::error));
        QVERIFY(!h.cubit->state().loading);
        h.server.on(searchPath, answer(QStringLiteral("x"), 2));
        QVERIFY(!runTask(h.cubit->retry()).failure);
        QCOMPARE(h.cubit->state().searchPageStatus, int(SearchPageStatus::filled));
        QCOMPARE(h.rows(SearchResultModel::Hit).size(), 2);
    }

    // Sections: open while loading (skeleton rows), then open only with hits; a section left
    // empty can still be opened to show "nothing found", and a new answer with hits reopens it.
    void sections() {
        Harness h;
        QVERIFY(h.started);
        h.server.on(searchPath, answer(QStringLiteral("a"), 2, 0, 300));
        auto load = h.cubit->init(QStringLiteral("a"));
        QVERIFY(h.cubit->state().loading);
        QCOMPARE(h.rows(SearchResultModel::Skeleton).size(), 3 * SearchResultModel::sectionCount);
        QVERIFY(!runTask(std::move(load)).failure);
        const SearchResultModel* m = h.cubit->sections();
        QCOMPARE(h.rows(SearchResultModel::Header).size(), SearchResultModel::sectionCount);
        QCOMPARE(h.rows(SearchResultModel::Header).at(0), QStringLiteral("نتایج در دوره ها"));
        QVERIFY(m->isExpanded(0));
        QVERIFY(!m->isExpanded(4));
        QCOMPARE(h.rows(SearchResultModel::Hit).size(), 2);
        QCOMPARE(h.rows(SearchResultModel::Empty).size(), 0);

        h.cubit->sections()->toggle(4);
        QCOMPARE(h.rows(SearchResultModel::Empty).size(), 1);
        h.cubit->sections()->toggle(0);
        QCOMPARE(h.rows(SearchResultModel::Hit).size(), 0);

        // Videos now have hits: the section was open and stays so; courses have none and close.
        h.server.on(searchPath, answer(QStringLiteral("b"), 0, 2));
        h.cubit->setSearchText(QStringLiteral("b"));
        QVERIFY(!runTask(h.cubit->searched()).failure);
        QVERIFY(!m->isExpanded(0));
        QVERIFY(m->isExpanded(4));
        QCOMPARE(h.rows(SearchResultModel::Hit).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSearchCubit)
#include "tst_search_cubit.moc"
