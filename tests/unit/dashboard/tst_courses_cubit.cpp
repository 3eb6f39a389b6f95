// The courses list's state holder against a local server: the first load and its sheet token,
// statuses, the filter's request keys and the sheet's editing copy; a section's page; and
// overlapping requests, of which the newest wins.
#include "business_stack.h"
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_urls.h"
#include "domains/business_repository/business_repository.h"
#include "modules/catalog/cubit/catalog_list_cubit.h"
#include "modules/catalog/cubit/section_list_cubit.h"
#include "task_runner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;
using namespace std::chrono_literals;

namespace {

// Requests are matched against these paths without their query, which is looked at separately.
const QString coursesPath = QStringLiteral("/v1/Trainings/Courses");
const QString levelsPath = QStringLiteral("/v1/Trainings/Levels");

// Apart from the id the courses are identical, because the tests tell answers apart by how many
// courses they hold.
QJsonObject course(int id) {
    return QJsonObject{{"Id", id},
                       {"Name", "Physics"},
                       {"LogoPicPath", "https://cdn.test/l.png"},
                       {"BannerPicPath", ""},
                       {"DiscountPercent", 0},
                       {"DiscountPrice", 1000},
                       {"IsVIPGift", false},
                       {"Price", 1000}};
}

// Gives courses with ids 1 to n. With n = 0 the answer is still a success with an empty "Data",
// which must lead to the empty view and not to the error view.
CannedAnswer courses(int n) {
    QJsonArray data;
    for (int i = 0; i < n; ++i)
        data.append(course(i + 1));
    return CannedAnswer::envelope(true, QJsonObject{{"Data", data}});
}

// A courses list on top of the local server and repository, with answers ready for the levels and
// for the lessons of level 12. The courses path has no answer yet: a test registers one before it
// loads. The cubit, as a member of the derived struct, is destroyed before the repository it uses.
struct Harness : BusinessStack {
    Harness() {
        cubit = std::make_unique<CoursesCubit>(business.get());
        // The values are sent as text ("12"), while the cubit's methods take them as numbers (12).
        server.on(levelsPath, CannedAnswer::envelope(
                                  true, QJsonArray{QJsonObject{{"Value", "12"}, {"Text", "دوازدهم"}}}));
        server.on(QStringLiteral("/v1/Trainings/Lessons/12"),
                  CannedAnswer::envelope(true, QJsonArray{QJsonObject{{"Value", "3"}, {"Text", "فیزیک"}}}));
    }
    // The query of the newest courses request, or an empty one if none was sent, so a check that a
    // key is missing passes then too.
    QUrlQuery lastCoursesQuery() const {
        QUrlQuery q;
        for (const RecordedRequest& r : server.requests())
            if (r.path == coursesPath)
                q = r.query();
        return q;
    }
    // An exact path match, so section requests are not mixed up with those of the full list.
    int requestsTo(const QString& path) const {
        int n = 0;
        for (const RecordedRequest& r : server.requests())
            n += r.path == path;
        return n;
    }
    // Held by pointer so that a test can destroy it in the middle of a request.
    std::unique_ptr<CoursesCubit> cubit;
};

// A section's answer with n courses.
CannedAnswer section(int n) {
    // The number of courses is also written into the title: the answer with 3 courses is titled
    // "بخش 3". That lets a test see which answer the title came from.
    QJsonArray data;
    for (int i = 0; i < n; ++i)
        data.append(course(i + 1));
    return CannedAnswer::envelope(true,
                                  QJsonObject{{"Title", QStringLiteral("بخش %1").arg(n)}, {"Data", data}});
}

// Turns a query into sorted "key=value" texts, so two queries compare equal whatever the order of
// their keys. A surplus key shows up as a difference too.
QStringList keys(const QUrlQuery& q) {
    QStringList out;
    for (const auto& item : q.queryItems())
        out << item.first + QLatin1Char('=') + item.second;
    out.sort();
    return out;
}

} // namespace

// The cubits are driven directly, without any QML. runTask() runs one task and hands back whether
// it finished, its failure and its value; where two requests have to overlap, the first is started
// through detail::collectVoid() and watched while the test goes on. Each test or data row has its
// own Harness, so recorded requests start from zero.
class TestCoursesCubit : public QObject {
    Q_OBJECT

private slots:
    // A section's page asks for the section only (no level list, no filter keys), keeps its
    // title, never opens the sheet, and searches within the section.
    void sectionPage() {
        Harness h;
        QVERIFY(h.started);
        const QString sectionPath = QStringLiteral("/v1/Trainings/Courses/Section/7");
        h.server.on(sectionPath,
                    CannedAnswer::envelope(true, QJsonObject{{"Title", "دوره‌های تازه"},
                                                             {"Data", QJsonArray{course(1), course(2)}}}));
        CoursesSectionCubit cubit(h.business.get());
        // The section id is part of the request's path, so it has to be set before init().
        cubit.setSectionId(7);
        // The token is a signal, not a flag: a changed value asks the page to open the sheet. The
        // tests therefore compare it with an earlier reading and never with a fixed number.
        const int token = cubit.state().openFilterBtms;
        QVERIFY(!runTask(cubit.init()).failure);
        QCOMPARE(cubit.sectionTitle(), QStringLiteral("دوره‌های تازه"));
        QCOMPARE(cubit.itemModel()->rowCount(), 2);
        QCOMPARE(int(cubit.state().pageStatus), int(CoursesPageStatus::filled));
        QVERIFY(!cubit.state().loading);
        QCOMPARE(cubit.state().openFilterBtms, token);
        QVERIFY(!cubit.hasFilters());

        // Setting the text sends nothing by itself; the refresh() below does. This is why exactly
        // two section requests are expected in the end.
        cubit.setSearchText(QStringLiteral("فیزیک"));
        h.server.on(sectionPath,
                    CannedAnswer::envelope(
                        true, QJsonObject{{"Title", "دوره‌های تازه"}, {"Data", QJsonArray{}}}));
        QVERIFY(!runTask(cubit.refresh()).failure);
        QVERIFY(cubit.state().searched);
        // A successful answer without items gives the empty view, also for a search.
        QCOMPARE(int(cubit.state().pageStatus), int(CoursesPageStatus::empty));
        QUrlQuery last;
        int sectionCalls = 0;
        for (const RecordedRequest& r : h.server.requests()) {
            // Looks through the full history, so a level request made during init() would be
            // noticed as well.
            QVERIFY2(r.path != levelsPath, "a section page has no level list");
            if (r.path == sectionPath) {
                ++sectionCalls;
                last = r.query();
            }
        }
        QCOMPARE(sectionCalls, 2);
        QCOMPARE(last.queryItemValue(QStringLiteral("SearchValue")), QStringLiteral("فیزیک"));
        for (const char* key : {"LevelId", "LessonId", "FilterFreePrice"})
            QVERIFY2(!last.hasQueryItem(QLatin1String(key)), key);

        // A failed load is the error view; the title stays the last one loaded.
        h.server.on(sectionPath, CannedAnswer::json(500, QJsonObject{}));
        // The failure goes two ways: to the caller as the task's result and to the page as the
        // error status.
        QVERIFY(runTask(cubit.retry()).failure);
        QCOMPARE(int(cubit.state().pageStatus), int(CoursesPageStatus::error));
        QVERIFY(!cubit.state().loading);
    }

    void firstLoad_data() {
        // coursesFail and levelsFail are independent, because the first load depends on two
        // requests; sheetOpens says whether the token must have changed.
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("coursesFail");
        QTest::addColumn<bool>("levelsFail");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sheetOpens");
        QTest::newRow("filled") << 3 << false << false << int(CoursesPageStatus::filled) << true;
        QTest::newRow("empty") << 0 << false << false << int(CoursesPageStatus::empty) << true;
        // Without courses to filter the sheet stays shut, although the levels did arrive.
        QTest::newRow("courses fail") << 0 << true << false << int(CoursesPageStatus::error) << false;
        // A failed level list shows no view of its own but keeps the sheet shut.
        QTest::newRow("levels fail") << 2 << false << true << int(CoursesPageStatus::filled) << false;
    }
    void firstLoad() {
        QFETCH(int, items);
        QFETCH(bool, coursesFail);
        QFETCH(bool, levelsFail);
        QFETCH(int, status);
        QFETCH(bool, sheetOpens);
        Harness h;
        QVERIFY(h.started);
        h.server.on(coursesPath, coursesFail ? CannedAnswer::json(500, QJsonObject{}) : courses(items));
        if (levelsFail)
            h.server.on(levelsPath, CannedAnswer::json(500, QJsonObject{}));
        const int token = h.cubit->state().openFilterBtms;
        const auto r = runTask(h.cubit->init());
        QVERIFY(r.finished);
        // Either request failing makes init() report a failure, even where the page is still shown
        // as filled.
        QCOMPARE(bool(r.failure), coursesFail || levelsFail);
        const CoursesState s = h.cubit->state();
        QVERIFY(!s.loading);
        QCOMPARE(int(s.pageStatus), status);
        // Any change of the token counts as opening; by how much it changes doesn't matter.
        QCOMPARE(s.openFilterBtms != token, sheetOpens);
        QCOMPARE(h.cubit->courses()->count(), coursesFail ? 0 : items);
        QCOMPARE(s.educationalLevels.size(), levelsFail ? 0 : 1);

        // A retry never opens the sheet.
        h.server.on(coursesPath, courses(1));
        // From here both requests succeed, so each row, whether it failed before or not, must end
        // filled after the retry.
        h.server.on(levelsPath, CannedAnswer::envelope(true, QJsonArray{}));
        // Read again, since a successful init() has already changed the token once.
        const int before = h.cubit->state().openFilterBtms;
        QVERIFY(!runTask(h.cubit->retry()).failure);
        QCOMPARE(h.cubit->state().openFilterBtms, before);
        QCOMPARE(int(h.cubit->state().pageStatus), int(CoursesPageStatus::filled));
    }

    void filterKeys_data() {
        // The access type is an int because courses and videos use different enums. A level or
        // lesson of -1 stands for no choice and must leave its key out of the request.
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("access");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("expected");
        // These three are sent by all the lists tested here; each row adds its own keys to them.
        const QStringList page{"PageNumber=1", "PageSize=100000", "SearchWith=Title"};
        const QStringList courses = QStringList(page) << "CourseCategoryTypeId=1";
        // Exam groups come from the same path as courses and differ only in the category: 2
        // instead of 1.
        const QStringList exams = QStringList(page) << "CourseCategoryTypeId=2";
        QTest::newRow("courses, nothing")
            << "courses" << int(CourseAccessType::all) << -1 << -1 << QString() << coursesPath << courses;
        // The key asks for free courses, so paid is sent as "false"; for "all" the key is absent,
        // as in the row above.
        QTest::newRow("courses, paid") << "courses" << int(CourseAccessType::paid) << -1 << -1 << QString()
                                       << coursesPath << (QStringList(courses) << "FilterFreePrice=false");
        QTest::newRow("courses, level, lesson, search")
            << "courses" << int(CourseAccessType::all) << 12 << 3 << QStringLiteral("x") << coursesPath
            << (QStringList(courses) << "LevelId=12"
                                     << "LessonId=3"
                                     << "SearchValue=x");
        QTest::newRow("exam groups, free") << "exams" << int(CourseAccessType::free) << -1 << -1 << QString()
                                           << coursesPath << (QStringList(exams) << "FilterFreePrice=true");
        // Videos express access with IsVip, not with FilterFreePrice, and have no category key.
        QTest::newRow("videos, VIP") << "videos" << int(VideoAccessType::vip) << 12 << -1 << QString()
                                     << QStringLiteral("/v1/Trainings/TrainingVideos")
                                     << (QStringList(page) << "IsVip=true"
                                                           << "LevelId=12");
        QTest::newRow("videos, free")
            << "videos" << int(VideoAccessType::free) << -1 << -1 << QString()
            << QStringLiteral("/v1/Trainings/TrainingVideos") << (QStringList(page) << "IsVip=false");
        // This list has no access key, so the 0 passed for access must leave no trace in the
        // request.
        QTest::newRow("question groups, level and lesson")
            << "questions" << 0 << 12 << 3 << QString()
            << QStringLiteral("/v1/Trainings/SampleQuestionGroups")
            << (QStringList(page) << "LevelId=12"
                                  << "LessonId=3");
        // The booklet list has no lesson box: a lesson never reaches the request.
        QTest::newRow("booklet groups, level")
            << "booklets" << 0 << 12 << 3 << QString() << QStringLiteral("/v1/Trainings/BookletGroups")
            << (QStringList(page) << "LevelId=12");
    }
    void filterKeys() {
        QFETCH(QString, list);
        QFETCH(int, access);
        QFETCH(int, level);
        QFETCH(int, lesson);
        QFETCH(QString, search);
        QFETCH(QString, path);
        QFETCH(QStringList, expected);
        Harness h;
        QVERIFY(h.started);
        // The common base type lets one body test the five lists; only the construction differs.
        std::unique_ptr<CatalogListCubit> cubit;
        if (list == "courses")
            cubit = std::make_unique<CoursesCubit>(h.business.get());
        else if (list == "exams")
            cubit = std::make_unique<ExamGroupsCubit>(h.business.get());
        else if (list == "videos")
            cubit = std::make_unique<VideosCubit>(h.business.get());
        else if (list == "questions")
            cubit = std::make_unique<QuestionGroupsCubit>(h.business.get());
        else
            cubit = std::make_unique<BookletGroupsCubit>(h.business.get());
        h.server.on(path, CannedAnswer::envelope(true, QJsonObject{{"Data", QJsonArray{}}}));
        cubit->setSearchText(search);
        // The order matters. Showing the sheet starts a new editing copy from the applied filter,
        // so changes made before it would be lost. The level's task is run to its end before a
        // lesson is set, and filterApplied() then sends the copy.
        cubit->onFilterBtmsShown();
        cubit->onFilterAcessTypeChanged(access);
        QVERIFY(!runTask(cubit->filterLevelChanged(level)).failure);
        cubit->onFilterLessonChanged(lesson);
        const auto applied = runTask(cubit->filterApplied());
        QVERIFY(applied.finished);
        // A missing value counts as false, so a task that ended without a result can't pass.
        QVERIFY(applied.value.value_or(false));
        QUrlQuery sent;
        // The last matching request is kept, which is the one sent by filterApplied().
        for (const RecordedRequest& r : h.server.requests())
            if (r.path == path)
                sent = r.query();
        // keys() returns its texts sorted, so the expected ones must be sorted too; the rows can
        // then list them in a readable order.
        expected.sort();
        QCOMPARE(keys(sent), expected);
        // Only a search text makes the list count as searched; a level or access filter alone does
        // not.
        QCOMPARE(cubit->state().searched, !search.isEmpty());
        QCOMPARE(int(cubit->state().pageStatus), int(CoursesPageStatus::empty));
    }

    // Two requests overlap and the older one is answered last: whatever it brought (items, a
    // failure), the state keeps the outcome of the newer one.
    void newestRequestWins_data() {
        // Each row gives two operations and the number of items each is answered with, then the
        // state expected after both. The item counts differ from the 2 of the first load, so the
        // final count shows whose items are in the list.
        QTest::addColumn<bool>("sectionPage");
        QTest::addColumn<QString>("first");  // "search", "refresh", "clear"
        QTest::addColumn<int>("firstItems"); // -1: the answer is a failure
        QTest::addColumn<QString>("second"); // "search", "refresh", "clear", "filter", "retry"
        QTest::addColumn<int>("secondItems");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("searched");
        const int filled = CoursesPageStatus::filled, empty = CoursesPageStatus::empty,
                  error = CoursesPageStatus::error;
        QTest::newRow("a search answered after the cleared box's")
            << false << "search" << 1 << "clear" << 3 << filled << 3 << false;
        // The refresh is answered with a failure after 400 ms, when the search has long brought
        // its one course. The page must stay filled with that course instead of switching to the
        // error view.
        QTest::newRow("a late failure after a search's answer")
            << false << "refresh" << -1 << "search" << 1 << filled << 1 << true;
        // The newer request fails at once and the older one then brings 1 course, which is
        // dropped. The failure leaves the 2 courses of the first load in the model, and searched
        // stays false because no search was ever accepted.
        QTest::newRow("a late answer after a newer failure")
            << false << "search" << 1 << "refresh" << -1 << error << 2 /* the first load's */ << false;
        // The text "phy" is still set when the filter is applied, so the newer request is a search
        // as well and searched ends up true.
        QTest::newRow("a search answered after an applied filter")
            << false << "search" << 1 << "filter" << 0 << empty << 0 << true;
        QTest::newRow("a refresh answered after a retry")
            << false << "refresh" << 1 << "retry" << 3 << filled << 3 << false;
        QTest::newRow("section: a search answered after the cleared box's")
            << true << "search" << 1 << "clear" << 3 << filled << 3 << false;
        // Here the late one is the failure of the cleared box's request; the search's empty result
        // must remain.
        QTest::newRow("section: a late failure after a search's answer")
            << true << "clear" << -1 << "search" << 0 << empty << 0 << true;
    }
    void newestRequestWins() {
        QFETCH(bool, sectionPage);
        QFETCH(QString, first);
        QFETCH(int, firstItems);
        QFETCH(QString, second);
        QFETCH(int, secondItems);
        QFETCH(int, status);
        QFETCH(int, count);
        QFETCH(bool, searched);
        Harness h;
        QVERIFY(h.started);
        const QString path = sectionPage ? QStringLiteral("/v1/Trainings/Courses/Section/7") : coursesPath;
        // A negative count stands for a server failure, and the page type decides which shape a
        // success has.
        auto answer = [&](int items, int delayMs) {
            CannedAnswer a = items < 0     ? CannedAnswer::json(500, QJsonObject{})
                             : sectionPage ? section(items)
                                           : courses(items);
            a.delayMs = delayMs;
            h.server.on(path, a);
        };
        // Stays empty for the courses list, which belongs to the harness. The plain pointer below
        // is what the rest uses in both cases.
        std::unique_ptr<CatalogListCubit> owned;
        CatalogListCubit* cubit = h.cubit.get();
        if (sectionPage) {
            auto s = std::make_unique<CoursesSectionCubit>(h.business.get());
            s->setSectionId(7);
            owned = std::move(s);
            cubit = owned.get();
        }
        // Both cases start from 2 items and no search, the state that a dropped answer must not
        // disturb.
        answer(2, 0);
        QVERIFY(!runTask(cubit->init()).failure);
        QCOMPARE(cubit->itemModel()->rowCount(), 2);

        // Starts one operation by name. "search" and "clear" set the text and then fall through to
        // refresh(), since setting it sends no request.
        auto start = [&](const QString& op) -> QCoro::Task<> {
            if (op == "search")
                cubit->setSearchText(QStringLiteral("phy"));
            else if (op == "clear")
                cubit->setSearchText(QString());
            if (op == "filter") {
                cubit->onFilterBtmsShown();
                // Wraps the bool task as one without a value. The cubit is passed as an argument,
                // not captured: the lambda object is gone after this statement, while the
                // arguments live on in the coroutine.
                return [](CatalogListCubit* c) -> QCoro::Task<> { co_await c->filterApplied(); }(cubit);
            }
            return op == "retry" ? cubit->retry() : cubit->refresh();
        };
        // The first request is held by the server until the second has been answered.
        answer(firstItems, 400);
        const int before = h.requestsTo(path);
        auto firstDone = std::make_shared<TaskResult<bool>>();
        // The result lies in shared memory, so the test can look at it while the task is still
        // suspended. The task object is kept in a variable for the same reason: the operation goes
        // on beside the code below.
        auto firstTask = detail::collectVoid(start(first), firstDone);
        // The first request must have reached the server before the answer is replaced below.
        // Otherwise it could receive the second answer, without delay, and the two would not
        // overlap.
        QTRY_COMPARE(h.requestsTo(path), before + 1);
        // A refresh or search marks its own flag, not the skeleton's.
        QVERIFY(cubit->state().refreshing);
        QVERIFY(!cubit->state().loading);
        answer(secondItems, 0);
        // Runs to its end while the first is held for 400 ms.
        const auto secondDone = runTask(start(second));
        QVERIFY(secondDone.finished);
        // Guards the test itself: had the first already ended, there would be no overlap to check.
        QVERIFY(!firstDone->finished);
        QVERIFY(!cubit->state().refreshing); // the newest request has ended
        QVERIFY(!cubit->state().loading);
        // Only after the late answer has come in does the state below prove anything.
        QTRY_VERIFY(firstDone->finished);
        QCOMPARE(bool(firstDone->failure), firstItems < 0); // a failure is still passed on

        // Read after both requests have ended, so a change made by the older one would show.
        const CatalogListState s = cubit->state();
        QCOMPARE(int(s.pageStatus), status);
        QCOMPARE(cubit->itemModel()->rowCount(), count);
        QCOMPARE(s.searched, searched);
        QVERIFY(!s.loading);
        QVERIFY(!s.refreshing);
        // The title obeys the same rule as the items: with 3 items in the second answer it must be
        // "بخش 3", not the first answer's "بخش 1". A failed second request brings no title to
        // compare.
        if (sectionPage && secondItems >= 0)
            QCOMPARE(cubit->sectionTitle(), QStringLiteral("بخش %1").arg(secondItems));
    }

    // A screen closed while its answer is on the way: the answer lands nowhere.
    void closedBeforeTheAnswer() {
        Harness h;
        QVERIFY(h.started);
        CannedAnswer slow = courses(2);
        // Long enough for the cubit to be destroyed between the request and its answer.
        slow.delayMs = 200;
        h.server.on(coursesPath, slow);
        auto done = std::make_shared<TaskResult<bool>>();
        auto task = detail::collectVoid(h.cubit->refresh(), done);
        // Makes sure that the request is really on its way before the cubit goes.
        QTRY_COMPARE(h.requestsTo(coursesPath), 1);
        // The task of refresh() is still waiting at this point. When it resumes, its cubit no
        // longer exists, so refresh() must find that out before it uses a member.
        h.cubit.reset();
        // The task still has to end, and without a failure: a closed page is no error to report.
        QTRY_VERIFY(done->finished);
        QVERIFY(!done->failure);
    }

    void chipsAndTypesPerList() {
        // These lists are fixed by the type of the cubit, so no request is sent and the server
        // isn't checked here.
        Harness h;
        QCOMPARE(CoursesCubit(h.business.get()).accessTypes().size(), 2); // all and paid only
        QCOMPARE(ExamGroupsCubit(h.business.get()).accessTypes().size(), 3);
        QCOMPARE(VideosCubit(h.business.get()).accessTypes().size(), 3);
        QCOMPARE(QuestionGroupsCubit(h.business.get()).chips().size(), 2); // level and lesson
        QCOMPARE(BookletGroupsCubit(h.business.get()).chips().size(), 1);  // level
        QCOMPARE(VideosCubit(h.business.get()).chips().size(), 3);
    }

    void sheetEditingCopy() {
        Harness h;
        QVERIFY(h.started);
        h.server.on(coursesPath, courses(2));
        QVERIFY(!runTask(h.cubit->init()).failure);

        // A level, then "all" again: no lesson choices, and neither key after applying.
        h.cubit->onFilterBtmsShown();
        // Choosing a level fetches its lessons; the harness has one lesson for level 12.
        QVERIFY(!runTask(h.cubit->filterLevelChanged(12)).failure);
        QCOMPARE(h.cubit->state().lessons.size(), 1);
        h.cubit->onFilterLessonChanged(3);
        // Going back to -1 has to drop the lesson choices and the chosen lesson too. Lesson 3
        // belongs to level 12 and would otherwise be sent without its level.
        QVERIFY(!runTask(h.cubit->filterLevelChanged(-1)).failure);
        QVERIFY(h.cubit->state().lessons.isEmpty());
        QCOMPARE(h.cubit->state().tempFilter.selectedlessonId, -1);
        QVERIFY(runTask(h.cubit->filterApplied()).value.value_or(false));
        QVERIFY(!h.lastCoursesQuery().hasQueryItem("LevelId"));
        QVERIFY(!h.lastCoursesQuery().hasQueryItem("LessonId"));

        // Edited and closed without applying: the applied filter and the chips stay; reopening
        // starts from the applied values.
        h.cubit->onFilterBtmsShown();
        // Edits go to tempFilter; filter, which the chips are made from, changes when they are
        // applied.
        h.cubit->onFilterAcessTypeChanged(CourseAccessType::paid);
        QCOMPARE(h.cubit->state().filter.accessType, int(CourseAccessType::all));
        QCOMPARE(h.cubit->chips().at(0).toMap().value("value").toString(), QStringLiteral("همه"));
        // Showing the sheet again overwrites the abandoned edit: paid becomes all.
        h.cubit->onFilterBtmsShown();
        QCOMPARE(h.cubit->state().tempFilter.accessType, int(CourseAccessType::all));

        // Applied: the chip follows; a level unknown among the choices shows "همه".
        h.cubit->onFilterAcessTypeChanged(CourseAccessType::paid);
        QVERIFY(!runTask(h.cubit->filterLevelChanged(12)).failure);
        QVERIFY(runTask(h.cubit->filterApplied()).value.value_or(false));
        // The chips stand in the order access, level, lesson. The level's text is looked up in the
        // list that init() loaded, where 12 is "دوازدهم"; the lesson was not chosen.
        QCOMPARE(h.cubit->chips().at(0).toMap().value("value").toString(), QStringLiteral("قابل خرید"));
        QCOMPARE(h.cubit->chips().at(1).toMap().value("value").toString(), QStringLiteral("دوازدهم"));
        QCOMPARE(h.cubit->chips().at(2).toMap().value("value").toString(), QStringLiteral("همه"));

        // A failed fetch while applying: false (the sheet stays open) and the error view.
        h.server.on(coursesPath, CannedAnswer::json(500, QJsonObject{}));
        const auto failed = runTask(h.cubit->filterApplied());
        QVERIFY(failed.finished);
        // The default is true here, so a missing value fails the test instead of passing for the
        // expected false.
        QVERIFY(!failed.value.value_or(true));
        QCOMPARE(int(h.cubit->state().pageStatus), int(CoursesPageStatus::error));
        QVERIFY(!h.cubit->state().loading);
    }
};

// No windows are opened, so an application without a GUI is enough; its event loop drives the
// server and the tasks.
QTEST_GUILESS_MAIN(TestCoursesCubit)
#include "tst_courses_cubit.moc"
