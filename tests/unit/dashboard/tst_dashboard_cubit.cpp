// The dashboard's state holder against a local server: statuses, the refresh-while-loading rule,
// the notice shown once per changed notice, the newest of overlapping loads winning; and the
// link and VIP rules.
#include "base/errors.h"
#include "business_stack.h"
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_urls.h"
#include "domains/business_repository/business_repository.h"
#include "modules/dashboard/cubit/dashboard_cubit.h"
#include "navigation/link_rules.h"
#include "task_runner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;
using namespace std::chrono_literals;

namespace {

// The server handlers and contentRequests() both use this path, so the count holds only while
// requests are matched against this same text.
const QString contentsPath = QStringLiteral("/v1/Contents/AppContents/0");

// fromJson() is called without an error argument: a slip in the text would quietly give an empty
// object, so edit it with care.
QJsonObject course() {
    return QJsonDocument::fromJson(
               "{\"Id\": 7, \"Name\": \"Physics\", \"LogoPicPath\": \"https://cdn.test/l.png\", "
               "\"BannerPicPath\": \"https://cdn.test/b.png\", \"DiscountPercent\": 12.5, \"DiscountPrice\": "
               "150000, "
               "\"IsVIPGift\": true, \"Price\": 171000}")
        .object();
}

// Notices built here differ in Id alone, so a test that passes another id changes nothing else
// about the notice.
QJsonObject modal(int id) {
    return QJsonObject{{"Id", id},
                       {"Title", "VIP"},
                       {"PicPath", "https://cdn.test/m.png"},
                       {"Link", "https://site.test/vip"},
                       {"ButtonTitle", "خرید"}};
}

// Builds the value inside the envelope. A notice that is not given goes out as JSON null, with its
// key still present.
QJsonObject contents(QJsonArray sections, QJsonValue applicationModal = QJsonValue::Null) {
    return QJsonObject{{"FreeOnlineClass", QJsonValue::Null},
                       {"ApplicationModal", applicationModal},
                       {"Sections", sections}};
}

// Two sections of different kinds: the first has one course under Items, the second has neither
// Items nor Title. Tests that count sections expect 2.
QJsonArray someSections() {
    return QJsonArray{
        QJsonObject{
            {"Id", 3}, {"Type", "Course"}, {"TypeId", 1}, {"Title", "New"}, {"Items", QJsonArray{course()}}},
        QJsonObject{{"Id", 2}, {"Type", "Grade"}, {"TypeId", 10}}};
}

// The base part is built before the cubit and destroyed after it, so the raw pointer from
// business.get() stays valid for as long as the cubit lives.
struct Harness : BusinessStack {
    Harness() { cubit = std::make_unique<DashboardCubit>(business.get(), nullptr); }
    // Counts over the harness's whole life; tests compare with running totals such as 1 and then 2
    // instead of clearing the record.
    int contentRequests() const {
        int n = 0;
        for (const RecordedRequest& r : server.requests())
            n += r.path == contentsPath;
        return n;
    }
    std::unique_ptr<DashboardCubit> cubit;
};

} // namespace

class TestDashboardCubit : public QObject {
    Q_OBJECT

private slots:
    void statuses_data() {
        QTest::addColumn<QByteArray>(
            "answer"); // "ok", "empty", "refused", "unknownKind", "malformed", "http500"
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("fails");
        QTest::newRow("sections: filled") << QByteArray("ok") << int(DashboardPageStatus::filled) << false;
        // An answer without sections is a status of its own and no failure, so the task must end
        // without one.
        QTest::newRow("no sections: empty")
            << QByteArray("empty") << int(DashboardPageStatus::empty) << false;
        QTest::newRow("refused by the service: error")
            << QByteArray("refused") << int(DashboardPageStatus::error) << true;
        // One unknown kind spoils the whole answer, although the two sections before it are sound.
        QTest::newRow("unknown section kind: error")
            << QByteArray("unknownKind") << int(DashboardPageStatus::error) << true;
        QTest::newRow("malformed item: error")
            << QByteArray("malformed") << int(DashboardPageStatus::error) << true;
        QTest::newRow("server failure: error")
            << QByteArray("http500") << int(DashboardPageStatus::error) << true;
    }
    // Sets up the row's answer, runs init() to its end and reads the state left behind. An answer
    // name that matches no branch falls through to HTTP 500, so a misspelt row would be tested as
    // a server failure.
    void statuses() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, fails);
        Harness h;
        QVERIFY(h.started);
        CannedAnswer canned;
        if (answer == "ok")
            canned = CannedAnswer::envelope(true, contents(someSections()));
        else if (answer == "empty")
            canned = CannedAnswer::envelope(true, contents({}));
        else if (answer == "refused")
            canned = CannedAnswer::envelope(false, QJsonValue::Null, QStringLiteral("خطا"));
        else if (answer == "unknownKind") {
            // Starts from two sound sections, so the one added below is the sole cause of the
            // failure.
            QJsonArray s = someSections();
            s.append(QJsonObject{{"Id", 9}, {"Type", "x"}, {"TypeId", 9}});
            canned = CannedAnswer::envelope(true, contents(s));
        } else if (answer == "malformed") {
            // An item that is not a record at all.
            const QJsonValue broken = 42;
            // The number 42 stands where a record belongs, so this case fails only if decoding
            // goes down to the single items.
            canned = CannedAnswer::envelope(
                true, contents({QJsonObject{
                          {"Id", 3}, {"Type", "Course"}, {"TypeId", 1}, {"Items", QJsonArray{broken}}}}));
        } else
            canned = CannedAnswer::json(500, QJsonObject{});
        h.server.on(contentsPath, canned);

        // Attached before init() starts, or the first change would be missed.
        QSignalSpy changes(h.cubit.get(), &DashboardCubit::stateChanged);
        const auto result = runTask(h.cubit->init());
        // Checked apart from the failure, since the absence of a failure does not tell a success
        // from a task that has not ended.
        QVERIFY(result.finished);
        QCOMPARE(bool(result.failure), fails);
        const DashboardState s = h.cubit->state();
        QCOMPARE(int(s.dashboardPageStatus), status);
        QVERIFY(!s.loading);
        // loading went up and came down again around the answer
        QVERIFY(changes.count() >= 2);
        if (answer == "ok") {
            QVERIFY(s.hasContents());
            QCOMPARE(s.sectionList().size(), 2);
        }
        if (answer == "unknownKind" || answer == "malformed")
            QVERIFY(failureAs<DecodeError>(result));
    }

    // Takes one harness through a refresh blocked by a running load, then a successful refresh, a
    // failed one and a retry through init().
    void refreshWhileLoadingDoesNothing() {
        Harness h;
        QVERIFY(h.started);
        CannedAnswer slow = CannedAnswer::envelope(true, contents(someSections()));
        // Keeps the first load open long enough for the refresh below to start and end within it.
        slow.delayMs = 400;
        h.server.on(contentsPath, slow);

        // Started without waiting for the answer; the loading flag must be up as soon as the call
        // returns.
        h.cubit->onInit();
        QVERIFY(h.cubit->state().loading);
        const auto refresh = runTask(h.cubit->refresh());
        QVERIFY(refresh.finished);
        QVERIFY(!refresh.failure);
        QVERIFY(h.cubit->state().loading); // still the first load
        QTRY_VERIFY(!h.cubit->state().loading);
        // The first load accounts for this one request, so the refresh sent none.
        QCOMPARE(h.contentRequests(), 1);
        QCOMPARE(int(h.cubit->state().dashboardPageStatus), int(DashboardPageStatus::filled));

        // Once the load is over, a refresh fetches again, without the loading flag.
        bool loadingSeen = false;
        // The flag latches, so loading that went up and down again during the refresh is still
        // caught; a look at the end would miss it.
        QObject::connect(h.cubit.get(), &DashboardCubit::stateChanged, h.cubit.get(),
                         [&] { loadingSeen = loadingSeen || h.cubit->state().loading; });
        // Empty contents this time: the move from filled to empty shows that the second answer was
        // taken over.
        h.server.on(contentsPath, CannedAnswer::envelope(true, contents({})));
        const auto second = runTask(h.cubit->refresh());
        QVERIFY(second.finished);
        QCOMPARE(h.contentRequests(), 2);
        QCOMPARE(int(h.cubit->state().dashboardPageStatus), int(DashboardPageStatus::empty));
        QVERIFY(!loadingSeen);

        // A failed refresh moves to the error view; a retry back to filled.
        h.server.on(contentsPath, CannedAnswer::json(500, QJsonObject{}));
        QVERIFY(runTask(h.cubit->refresh()).failure);
        QCOMPARE(int(h.cubit->state().dashboardPageStatus), int(DashboardPageStatus::error));
        h.server.on(contentsPath, CannedAnswer::envelope(true, contents(someSections())));
        QVERIFY(!runTask(h.cubit->init()).failure);
        QCOMPARE(int(h.cubit->state().dashboardPageStatus), int(DashboardPageStatus::filled));
    }

    // A refresh still on its way when a retry starts is answered last: its contents, its notice
    // or its failure never replace what the retry brought.
    void lateRefreshNeverReplacesRetry_data() {
        QTest::addColumn<QByteArray>("late");  // the refresh's answer: "sections" (with a notice) or "fail"
        QTest::addColumn<QByteArray>("newer"); // the retry's answer: "sections", "none" or "fail"
        QTest::addColumn<int>("status");
        QTest::newRow("late failure after new contents")
            << QByteArray("fail") << QByteArray("sections") << int(DashboardPageStatus::filled);
        // The late answer has more to offer than the newer one, yet the order of the loads
        // decides, not the amount of content.
        QTest::newRow("late contents after empty contents")
            << QByteArray("sections") << QByteArray("none") << int(DashboardPageStatus::empty);
        // A failure counts as the newest result too; contents that come later must not hide the
        // error.
        QTest::newRow("late contents after a failure")
            << QByteArray("sections") << QByteArray("fail") << int(DashboardPageStatus::error);
    }
    // Overlaps two loads on purpose: the refresh is answered after 400 ms, the retry at once. The
    // state is copied after the retry and compared again when the refresh has ended.
    void lateRefreshNeverReplacesRetry() {
        QFETCH(QByteArray, late);
        QFETCH(QByteArray, newer);
        QFETCH(int, status);
        Harness h;
        QVERIFY(h.started);
        // Only the late answer carries a notice.
        auto answer = [&](const QByteArray& kind, int delayMs) {
            // The delay tells the two answers apart: 400 attaches notice 8, 0 gives null. It
            // matters just for "sections", as the other kinds build their answer without it.
            const QJsonValue notice = delayMs > 0 ? QJsonValue(modal(8)) : QJsonValue(QJsonValue::Null);
            CannedAnswer a = kind == "fail" ? CannedAnswer::json(500, QJsonObject{})
                             : kind == "none"
                                 ? CannedAnswer::envelope(true, contents({}))
                                 : CannedAnswer::envelope(true, contents(someSections(), notice));
            a.delayMs = delayMs;
            h.server.on(contentsPath, a);
        };
        // A finished first load is needed, because a refresh during a load would do nothing.
        h.server.on(contentsPath, CannedAnswer::envelope(true, contents(someSections())));
        QVERIFY(!runTask(h.cubit->init()).failure);
        QSignalSpy shown(h.cubit.get(), &DashboardCubit::showModal);

        answer(late, 400);
        // runTask() would wait for the end, but the retry has to start while this refresh is open.
        // The shared result lets the test see when it finishes.
        auto refreshDone = std::make_shared<TaskResult<bool>>();
        auto refresh = detail::collectVoid(h.cubit->refresh(), refreshDone);
        // The first load and the refresh make 2. The answer may be swapped only after the
        // refresh's request has arrived, or the refresh could be given the retry's answer.
        QTRY_COMPARE(h.contentRequests(), 2);
        answer(newer, 0);
        QVERIFY(runTask(h.cubit->init()).finished);
        const DashboardState afterRetry = h.cubit->state();
        // Proves the overlap: the retry is through and the refresh still waits. Without this the
        // loads might have run one after the other.
        QVERIFY(!refreshDone->finished);
        QTRY_VERIFY(refreshDone->finished);

        QCOMPARE(int(h.cubit->state().dashboardPageStatus), status);
        // The version is compared as well, since two loads with equally many sections would look
        // the same by size.
        QCOMPARE(h.cubit->state().contentsVersion, afterRetry.contentsVersion);
        QCOMPARE(h.cubit->state().sectionList().size(), afterRetry.sectionList().size());
        QCOMPARE(shown.count(), 0); // the late answer's notice is not shown
        QVERIFY(!h.cubit->state().loading);
        QVERIFY(!h.cubit->state().refreshing);
    }

    // A notice is new when it differs from the one in the state before it. The answers 4, 4, a
    // failure, 4, 5, none, 5 therefore give three signals: for the first 4 and for both 5s.
    void noticeShownOncePerChange() {
        Harness h;
        QVERIFY(h.started);
        QSignalSpy shown(h.cubit.get(), &DashboardCubit::showModal);
        auto answerWith = [&](QJsonValue m) {
            h.server.on(contentsPath, CannedAnswer::envelope(true, contents(someSections(), m)));
        };

        answerWith(modal(4));
        QVERIFY(!runTask(h.cubit->init()).failure);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<Modal>().id, 4);

        // The same notice on a refresh: not again.
        QVERIFY(!runTask(h.cubit->refresh()).failure);
        QCOMPARE(shown.count(), 1);

        // A failed refresh keeps the contents; the same notice afterwards is still not new.
        h.server.on(contentsPath, CannedAnswer::json(500, QJsonObject{}));
        QVERIFY(runTask(h.cubit->refresh()).failure);
        answerWith(modal(4));
        QVERIFY(!runTask(h.cubit->refresh()).failure);
        QCOMPARE(shown.count(), 1);

        // A changed notice is shown.
        answerWith(modal(5));
        QVERIFY(!runTask(h.cubit->refresh()).failure);
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.at(1).at(0).value<Modal>().id, 5);

        // No notice, then the earlier one again: shown, since it differs from the state before.
        answerWith(QJsonValue::Null);
        QVERIFY(!runTask(h.cubit->refresh()).failure);
        QCOMPARE(shown.count(), 2);
        answerWith(modal(5));
        QVERIFY(!runTask(h.cubit->refresh()).failure);
        QCOMPARE(shown.count(), 3);
    }

    void linkRule_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("action");
        QTest::newRow("empty") << QString() << int(LinkAction::Nothing);
        QTest::newRow("http") << "http://site.test/a" << int(LinkAction::External);
        QTest::newRow("https") << "https://site.test/a?b=1" << int(LinkAction::External);
        QTest::newRow("location") << "/dashboard/courses" << int(LinkAction::Internal);
        QTest::newRow("location with id") << "/dashboard/course/12" << int(LinkAction::Internal);
        QTest::newRow("location with query") << "/dashboard/search?search=x" << int(LinkAction::Internal);
        QTest::newRow("unknown location") << "/no/such/place" << int(LinkAction::Rejected);
        // %2F becomes a slash only by decoding; this form must not pass for the location with an
        // id above.
        QTest::newRow("encoded separator") << "/dashboard/course%2F12" << int(LinkAction::Rejected);
        QTest::newRow("relative") << "dashboard/courses" << int(LinkAction::Rejected);
        QTest::newRow("other scheme") << "javascript:alert(1)" << int(LinkAction::Rejected);
        QTest::newRow("file") << "file:///etc/passwd" << int(LinkAction::Rejected);
        // Two leading slashes name a host without a scheme, so the text looks like a location but
        // leads elsewhere.
        QTest::newRow("network path") << "//evil.test/dashboard" << int(LinkAction::Rejected);
    }
    void linkRule() {
        QFETCH(QString, link);
        QFETCH(int, action);
        QCOMPARE(int(LinkRules::classify(link)), action);
    }

    void vipGate_data() {
        QTest::addColumn<bool>("vipOnly");
        QTest::addColumn<bool>("access");
        QTest::addColumn<bool>("hasModal");
        QTest::addColumn<int>("result");
        // The item's own flag decides first: without access, and with a notice at hand, a free
        // item still opens.
        QTest::newRow("free item") << false << false << true << int(VipGateResult::Open);
        QTest::newRow("VIP item, VIP student") << true << true << true << int(VipGateResult::Open);
        QTest::newRow("VIP item, no access, notice")
            << true << false << true << int(VipGateResult::ShowModal);
        QTest::newRow("VIP item, no access, no notice")
            << true << false << false << int(VipGateResult::ShowWarning);
    }
    void vipGate() {
        QFETCH(bool, vipOnly);
        QFETCH(bool, access);
        QFETCH(bool, hasModal);
        QFETCH(int, result);
        QCOMPARE(int(LinkRules::vipGate(vipOnly, access, hasModal)), result);
    }
};

// Runs the slots under a QCoreApplication, whose event loop the server and the waiting macros
// need. The .moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDashboardCubit)
#include "tst_dashboard_cubit.moc"
