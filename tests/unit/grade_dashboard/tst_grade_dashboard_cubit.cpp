// The grade dashboard's state holder against a local server: statuses and titles, the sections it
// leaves out, a refresh during a load asking again, the newest of overlapping loads winning; and
// which slide and banner links may be pushed.
#include "business_stack.h"
#include "modules/grade_dashboard/cubit/grade_dashboard_cubit.h"
#include "navigation/link_rules.h"
#include "task_runner.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;

namespace {

// Used both to register the server's answer and to count requests, so the two cannot drift apart.
QString contentsPath(int grade) {
    return QStringLiteral("/v1/Contents/AppContents/%1").arg(grade);
}

// A course entry in which only the id varies. With a discount of 0 percent, both prices are the
// same.
QJsonObject course(int id) {
    return QJsonObject{{"Id", id},
                       {"Name", "Physics"},
                       {"LogoPicPath", "https://cdn.test/l.png"},
                       {"BannerPicPath", "https://cdn.test/b.png"},
                       {"DiscountPercent", 0},
                       {"DiscountPrice", 1000},
                       {"IsVIPGift", false},
                       {"Price", 1000}};
}

// Course ids are built from the section id, so they do not collide between sections while a
// section has at most 100 courses: section 1 with two courses holds 100 and 101, section 9 starts
// at 900.
QJsonObject courseSection(int id, int courses) {
    QJsonArray items;
    for (int i = 0; i < courses; ++i)
        items.append(course(100 * id + i));
    return QJsonObject{{"Id", id}, {"Type", "Course"}, {"TypeId", 1}, {"Title", "دوره ها"}, {"Items", items}};
}

// The other two parts are sent as null, so the tests vary nothing but the sections.
QJsonObject contents(const QJsonArray& sections) {
    return QJsonObject{{"FreeOnlineClass", QJsonValue::Null},
                       {"ApplicationModal", QJsonValue::Null},
                       {"Sections", sections}};
}

// A successful envelope around the contents. The delay holds the reply back, which lets a test
// start another load while this one is still open.
CannedAnswer answer(const QJsonArray& sections, int delayMs = 0) {
    CannedAnswer a = CannedAnswer::envelope(true, contents(sections));
    a.delayMs = delayMs;
    return a;
}

// An HTTP 500 with an empty object. It can be delayed as well, so that a failure can arrive after
// a newer load has finished.
CannedAnswer failure(int delayMs = 0) {
    CannedAnswer a = CannedAnswer::json(500, QJsonObject{});
    a.delayMs = delayMs;
    return a;
}

// Adds the cubit to the server and business objects of BusinessStack. The base is built first and
// destroyed last, so the business pointer handed to the cubit stays valid for the cubit's whole
// life. Tests check "started" before they use it.
struct Harness : BusinessStack {
    explicit Harness(int grade = 5) : grade(grade) {
        cubit = std::make_unique<GradeDashboardCubit>(business.get(), grade);
    }
    // Counts only requests for this grade's contents; other requests to the server are ignored.
    // Each comparison adds 0 or 1.
    int contentRequests() const {
        int n = 0;
        for (const RecordedRequest& r : server.requests())
            n += r.path == contentsPath(grade);
        return n;
    }
    // The ids of the shown sections.
    QList<int> shownSections() const {
        QList<int> ids;
        for (const QVariant& v : cubit->state().sectionList())
            ids << v.value<DashboardSection>().id();
        return ids;
    }
    int grade;
    std::unique_ptr<GradeDashboardCubit> cubit;
};

} // namespace

class TestGradeDashboardCubit : public QObject {
    Q_OBJECT

private slots:
    void titles_data() {
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("title");
        QTest::newRow("4") << 4 << QStringLiteral("محتوای ویژه پایه چهارم");
        QTest::newRow("5") << 5 << QStringLiteral("محتوای ویژه پایه پنجم");
        QTest::newRow("6") << 6 << QStringLiteral("محتوای ویژه پایه ششم");
        QTest::newRow("7") << 7 << QStringLiteral("محتوای ویژه پایه هفتم");
        QTest::newRow("8") << 8 << QStringLiteral("محتوای ویژه پایه هشتم");
        QTest::newRow("9: none") << 9 << QString();
        QTest::newRow("special tile 20: none") << 20 << QString();
    }
    // gradeTitle() is static, so no server or cubit is needed. Grades without a title are expected
    // to give an empty string, not an error.
    void titles() {
        QFETCH(int, grade);
        QFETCH(QString, title);
        QCOMPARE(GradeDashboardCubit::gradeTitle(grade), title);
    }

    // The grade's own contents; grade and content tiles take no place.
    void loadsTheGradesContents_data() {
        // "kind" selects the server's answer in the test body; "status" and "shown" describe the
        // state expected after it.
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<int>>("shown");
        // The answer holds sections 1 to 4. Numbers 2 and 4 are the grade and content tiles, so 1
        // and 3 remain, in the server's order.
        QTest::newRow("sections") << QByteArray("sections") << int(GradeDashboardPageStatus::filled)
                                  << QList<int>{1, 3};
        QTest::newRow("no sections") << QByteArray("none") << int(GradeDashboardPageStatus::empty)
                                     << QList<int>{};
        QTest::newRow("failure") << QByteArray("fail") << int(GradeDashboardPageStatus::error)
                                 << QList<int>{};
    }
    void loadsTheGradesContents() {
        QFETCH(QByteArray, kind);
        QFETCH(int, status);
        QFETCH(QList<int>, shown);
        // Grade 7 instead of the default 5 shows that the request path follows the cubit's own
        // grade.
        Harness h(7);
        QVERIFY(h.started);
        const QJsonArray sections{
            courseSection(1, 2), QJsonObject{{"Id", 2}, {"Type", "Grade"}, {"TypeId", 10}},
            courseSection(3, 1), QJsonObject{{"Id", 4}, {"Type", "AppContent"}, {"TypeId", 11}}};
        h.server.on(contentsPath(7),
                    kind == "fail" ? failure() : answer(kind == "none" ? QJsonArray{} : sections));
        const auto result = runTask(h.cubit->init());
        QVERIFY(result.finished);
        // A failure does two things: it reaches the caller of init() and it sets the error status
        // checked next.
        QCOMPARE(bool(result.failure), kind == "fail");
        QCOMPARE(int(h.cubit->state().dashboardPageStatus), status);
        QCOMPARE(h.shownSections(), shown);
        // The loading flag has to be cleared after a failure and an empty answer too, not just
        // after contents.
        QVERIFY(!h.cubit->state().loading);
        // One request in all three cases, so a failed load is not repeated on its own.
        QCOMPARE(h.contentRequests(), 1);
    }

    // Pulling down during the first load asks again at once, and the loading flag ends with it.
    void refreshDuringLoadAsksAgain() {
        Harness h;
        QVERIFY(h.started);
        // The 300 ms delay keeps the first load open while onRefresh() is called below.
        h.server.on(contentsPath(5), answer({courseSection(1, 1)}, 300));
        h.cubit->onInit();
        // Checked without running the event loop in between, so onInit() must set the flag before
        // it returns.
        QVERIFY(h.cubit->state().loading);
        h.cubit->onRefresh();
        // The second request shows that a refresh is not dropped because a load is already
        // running.
        QTRY_COMPARE(h.contentRequests(), 2);
        // Both flags are checked together because two loads overlap, and neither may leave its
        // flag set when they are done.
        QTRY_VERIFY(!h.cubit->state().loading && !h.cubit->state().refreshing);
        QCOMPARE(int(h.cubit->state().dashboardPageStatus), int(GradeDashboardPageStatus::filled));
    }

    // A slow load answered after a fast refresh: the refresh's answer stays, whether the slow one
    // brings other contents or fails.
    void slowThenFastKeepsTheNewest_data() {
        QTest::addColumn<QByteArray>("slow");
        QTest::addColumn<QByteArray>("fast");
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<int>>("shown");
        // "status" and "shown" describe the fast answer in each row, since that belongs to the
        // newest load. Here the late sections 1 and 2 must not replace section 9.
        QTest::newRow("older contents land last") << QByteArray("sections") << QByteArray("other")
                                                  << int(GradeDashboardPageStatus::filled) << QList<int>{9};
        // The slow load fails after the refresh has brought section 9. The status must stay filled
        // rather than turn to error.
        QTest::newRow("late failure after good contents")
            << QByteArray("fail") << QByteArray("other") << int(GradeDashboardPageStatus::filled)
            << QList<int>{9};
        // An empty answer counts as a result like any other, so older contents arriving later must
        // not fill the page again.
        QTest::newRow("older contents after an empty answer")
            << QByteArray("sections") << QByteArray("none") << int(GradeDashboardPageStatus::empty)
            << QList<int>{};
        // The same holds for a failed refresh: the error stays, even though the older load then
        // brings usable contents.
        QTest::newRow("older contents after a failure")
            << QByteArray("sections") << QByteArray("fail") << int(GradeDashboardPageStatus::error)
            << QList<int>{};
    }
    void slowThenFastKeepsTheNewest() {
        QFETCH(QByteArray, slow);
        QFETCH(QByteArray, fast);
        QFETCH(int, status);
        QFETCH(QList<int>, shown);
        Harness h;
        QVERIFY(h.started);
        // Turns the kind from the data row into an answer: "other" is section 9 alone and
        // "sections" is sections 1 and 2, so the ids tell which load was kept.
        auto canned = [](const QByteArray& kind, int delayMs) {
            if (kind == "fail")
                return failure(delayMs);
            if (kind == "none")
                return answer({}, delayMs);
            return kind == "other" ? answer({courseSection(9, 1)}, delayMs)
                                   : answer({courseSection(1, 2), courseSection(2, 2)}, delayMs);
        };
        h.server.on(contentsPath(5), canned(slow, 500));
        auto slowDone = std::make_shared<TaskResult<bool>>();
        // Starts the slow load without waiting for it. Its outcome is written to the shared
        // result, which is read again after the refresh.
        auto slowTask = detail::collectVoid(h.cubit->init(), slowDone);
        // The slow request must have reached the server before the answer is swapped below;
        // otherwise it could receive the fast one and the loads would not overlap as intended.
        QTRY_COMPARE(h.contentRequests(), 1);

        // Registering the same path again sets the answer for the refresh, while the request
        // already received keeps its delayed one.
        h.server.on(contentsPath(5), canned(fast, 0));
        const auto refresh = runTask(h.cubit->refresh());
        QVERIFY(refresh.finished);
        QCOMPARE(bool(refresh.failure), fast == "fail");
        // Proves the overlap: the refresh has finished while the older load is still open. Without
        // this the later checks could pass with no race at all.
        QVERIFY(!slowDone->finished);
        // A snapshot from between the two answers, against which the late one is measured.
        const GradeDashboardState afterRefresh = h.cubit->state();

        QTRY_VERIFY(slowDone->finished);
        QCOMPARE(bool(slowDone->failure), slow == "fail"); // still passed on, for its notice
        QCOMPARE(int(h.cubit->state().dashboardPageStatus), status);
        QCOMPARE(h.shownSections(), shown);
        // An unchanged version shows that the late answer did not write the contents again, which
        // comparing the ids alone might miss.
        QCOMPARE(h.cubit->state().contentsVersion, afterRefresh.contentsVersion);
        // The flags are checked after both loads have ended, so the outdated one must not leave
        // them set either.
        QVERIFY(!h.cubit->state().loading);
        QVERIFY(!h.cubit->state().refreshing);
    }

    void pushedLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("action");
        // An empty link has its own result, Nothing, and is kept apart from a link that is
        // refused.
        QTest::newRow("empty") << QString() << int(LinkAction::Nothing);
        QTest::newRow("https") << "https://site.test/a" << int(LinkAction::External);
        QTest::newRow("course") << "/dashboard/course/12" << int(LinkAction::Internal);
        QTest::newRow("exam group") << "/dashboard/exam/3" << int(LinkAction::Internal);
        QTest::newRow("my courses") << "/academy/my-courses" << int(LinkAction::Internal);
        QTest::newRow("sign-in") << "/auth/otp" << int(LinkAction::Rejected);
        // The query does not change the verdict: the sign-in path is rejected with or without a
        // return location.
        QTest::newRow("sign-in with return")
            << "/auth/otp?redirectLocation=/profile" << int(LinkAction::Rejected);
        QTest::newRow("code confirmation") << "/auth/otp/confirm" << int(LinkAction::Rejected);
        QTest::newRow("router dialog") << "/webDialog" << int(LinkAction::Rejected);
        // Beginning with /dashboard is not enough; the location has to be a known one, such as
        // /dashboard/course/12.
        QTest::newRow("unknown location") << "/dashboard/nowhere" << int(LinkAction::Rejected);
        QTest::newRow("text") << "خرید ویژه" << int(LinkAction::Rejected);
        QTest::newRow("other scheme") << "javascript:alert(1)" << int(LinkAction::Rejected);
        // Two leading slashes name a host, not a path, so the link is rejected although the rest
        // looks like a valid course location.
        QTest::newRow("network path") << "//evil.test/dashboard/course/1" << int(LinkAction::Rejected);
    }
    // classifyPush() is called directly on the text, so the rules are tested without a router or a
    // server.
    void pushedLinks() {
        QFETCH(QString, link);
        QFETCH(int, action);
        QCOMPARE(int(LinkRules::classifyPush(link)), action);
    }
};

QTEST_MAIN(TestGradeDashboardCubit)
#include "tst_grade_dashboard_cubit.moc"
