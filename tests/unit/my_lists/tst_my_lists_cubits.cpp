// The five lists of the student's own content against a local server: each asks its own address
// with the student's token and shows filled, empty or error; a pull during a load asks nothing
// more; a retry's answer is not replaced by an older refresh; the item model behaves.
#include "business_stack.h"
#include "modules/my_lists/cubit/my_lists_cubits.h"
#include "stored_student.h"
#include "task_runner.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QTest>
#include <functional>

using namespace nivaro;
using namespace nivaro::test;

namespace {

// Only the Id and the logo path vary between records, so the tests tell one answer from another by
// its ids or by its length.
QJsonObject item(int id) {
    return QJsonObject{{"Id", id},
                       {"Name", "Physics"},
                       {"LogoPicPath", QStringLiteral("https://cdn.test/%1.png").arg(id)},
                       {"BannerPicPath", "https://cdn.test/b.png"},
                       {"DiscountPercent", 20},
                       {"DiscountPrice", 800},
                       {"IsVIPGift", false},
                       {"Price", 1000}};
}

// Wraps the records in a successful envelope whose TotalCount equals the number of ids, so each
// page is the complete list. No ids gives a success with an empty Data array, which is how the
// empty state is provoked. A delay holds the answer back so that another call can overlap it.
CannedAnswer page(const QList<int>& ids, int delayMs = 0) {
    QJsonArray data;
    for (int id : ids)
        data.append(item(id));
    CannedAnswer a = CannedAnswer::envelope(true, QJsonObject{{"Data", data}, {"TotalCount", data.size()}});
    a.delayMs = delayMs;
    return a;
}

} // namespace

// Makes one of the five state holders over the given repositories.
using Make = std::function<nivaro::MyListCubit*(const nivaro::BusinessRepository*, nivaro::UserRepository*)>;
// QTest keeps column values in QVariant, so the factory type has to be a known metatype before
// addColumn and QFETCH can carry it from a data row to the test.
Q_DECLARE_METATYPE(Make)

template <class C> Make make() {
    // A data row can hold a value but not a type, so the concrete class is fixed here and handed
    // on behind the base pointer. The caller owns the new object.
    return [](const BusinessRepository* b, UserRepository* u) -> MyListCubit* { return new C(b, u); };
}

// One stored student serves the whole run, while each test builds its own BusinessStack, so
// request counts start at zero every time.
class TestMyListsCubits : public QObject {
    Q_OBJECT
    StoredStudent m_student;

private slots:
    void initTestCase() { QVERIFY(m_student.open()); }
    // Runs before every test function and every data row, so the sign-out in one test does not
    // carry over into the next.
    void init() { StoredStudent::signIn(); }

    void eachListAsksItsAddress_data() {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("path");
        QTest::newRow("my courses") << make<MyCoursesCubit>() << "/v1/Trainings/StudentCourses/1";
        QTest::newRow("my exams") << make<MyExamsCubit>() << "/v1/Trainings/StudentCourses/2";
        QTest::newRow("my booklets") << make<MyBookletsCubit>()
                                     << "/v1/Trainings/StudentCourses/ReadHasBooklet";
        QTest::newRow("my homework") << make<MyHomeworksCubit>()
                                     << "/v1/Trainings/StudentCourses/ReadHasHomWork";
        QTest::newRow("my quizzes") << make<MyQuizzesCubit>() << "/v1/Trainings/StudentCourses/ReadHasQuezs";
    }
    void eachListAsksItsAddress() {
        QFETCH(Make, make);
        QFETCH(QString, path);
        // Declared before the state holder, which works on raw pointers into this stack. Locals
        // are destroyed in reverse order, so the holder goes first.
        BusinessStack s;
        QVERIFY(s.started);
        std::unique_ptr<MyListCubit> cubit(make(s.business.get(), &m_student.repo));
        // Stays attached through all three loads below, so a wrong model signal while rows come or
        // go fails the test too, not just a wrong final count.
        QAbstractItemModelTester tester(cubit->itemModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        s.server.on(path, page({4, 9}));
        QVERIFY(!runTask(cubit->init()).failure);
        QCOMPARE(int(cubit->state().pageStatus), int(MyListPageSatus::filled));
        QCOMPARE(cubit->itemModel()->rowCount(), 2);
        // Row 1 is the last of the two rows (ids 4 and 9). Only the presence of a record is
        // checked here, not its fields.
        QCOMPARE(
            cubit->itemModel()->data(cubit->itemModel()->index(1), RecordListModel::RecordRole).isValid(),
            true);
        QCOMPARE(s.server.lastRequest().path, path);
        QCOMPARE(s.server.lastRequest().header("Authorization"), QByteArray("Bearer tkn-1"));

        // The same object loads again, so this also proves that the two earlier rows are removed:
        // the count goes from 2 to 0.
        s.server.on(path, page({}));
        QVERIFY(!runTask(cubit->init()).failure);
        QCOMPARE(int(cubit->state().pageStatus), int(MyListPageSatus::empty));
        QCOMPARE(cubit->itemModel()->rowCount(), 0);

        // On a service failure the task itself fails as well as the page status changing, and
        // loading must still be dropped.
        s.server.on(path, CannedAnswer::json(500, QJsonObject{}));
        QVERIFY(runTask(cubit->init()).failure);
        QCOMPARE(int(cubit->state().pageStatus), int(MyListPageSatus::error));
        QVERIFY(!cubit->state().loading);
    }

    // Without a usable token nothing is asked and the list shows its error.
    void signedOutShowsTheError() {
        BusinessStack s;
        QVERIFY(s.started);
        // Undoes the sign-in that init() made for this test, before the list is asked to load.
        StoredStudent::signOut();
        MyCoursesCubit cubit(s.business.get(), &m_student.repo);
        QVERIFY(runTask(cubit.init()).failure);
        QCOMPARE(int(cubit.state().pageStatus), int(MyListPageSatus::error));
        // A count of zero shows that the error arose before any request went out, not from an
        // answer of the server.
        QCOMPARE(s.server.requestCount(), 0);
    }

    void refreshDuringLoadAsksNothing() {
        BusinessStack s;
        QVERIFY(s.started);
        const QString path = QStringLiteral("/v1/Trainings/StudentCourses/1");
        // The 300 ms delay keeps the first load open long enough for the pull below to fall inside
        // it.
        s.server.on(path, page({1}, 300));
        MyCoursesCubit cubit(s.business.get(), &m_student.repo);
        cubit.onInit();
        QVERIFY(cubit.state().loading);
        // The pull has to end without a failure even though it sends nothing; the request count
        // further down proves the latter.
        const auto pulled = runTask(cubit.refresh());
        QVERIFY(pulled.finished && !pulled.failure);
        // Turns the event loop until the first load is over, so the count of 1 covers the whole
        // load and not just its start.
        QTRY_VERIFY(!cubit.state().loading);
        QCOMPARE(s.server.requestCount(), 1);
        QCOMPARE(cubit.myCourses().size(), 1);

        // Once it is over, a pull asks again.
        s.server.on(path, page({1, 2}));
        QVERIFY(!runTask(cubit.refresh()).failure);
        QCOMPARE(s.server.requestCount(), 2);
        QCOMPARE(cubit.myCourses().size(), 2);
    }

    // A refresh still on its way when a retry starts: its answer (or failure) lands last and is
    // dropped.
    void olderRefreshNeverReplacesRetry_data() {
        QTest::addColumn<bool>("lateFails");
        QTest::newRow("late contents") << false;
        QTest::newRow("late failure") << true;
    }
    void olderRefreshNeverReplacesRetry() {
        QFETCH(bool, lateFails);
        BusinessStack s;
        QVERIFY(s.started);
        const QString path = QStringLiteral("/v1/Trainings/StudentCourses/2");
        s.server.on(path, page({1}));
        MyExamsCubit cubit(s.business.get(), &m_student.repo);
        QVERIFY(!runTask(cubit.init()).failure);

        // The three answers differ in length: 1 record at first, 3 in the late refresh, 2 in the
        // retry. The final size therefore tells whose answer is on show.
        CannedAnswer late = lateFails ? CannedAnswer::json(500, QJsonObject{}) : page({1, 2, 3});
        late.delayMs = 400;
        s.server.on(path, late);
        auto refreshDone = std::make_shared<TaskResult<bool>>();
        auto refresh = detail::collectVoid(cubit.refresh(), refreshDone);
        // The server must have received the refresh before its answer is swapped on the next line;
        // otherwise the refresh could be given the retry's records and nothing would be late.
        QTRY_COMPARE(s.server.requestCount(), 2);
        s.server.on(path, page({7, 8}));
        QVERIFY(!runTask(cubit.init()).failure);
        // Without this wait the checks could run before the 400 ms answer lands and would pass
        // without testing anything.
        QTRY_VERIFY(refreshDone->finished);

        QCOMPARE(int(cubit.state().pageStatus), int(MyListPageSatus::filled));
        QCOMPARE(cubit.myExams().size(), 2);
        QCOMPARE(cubit.myExams().at(0).id, 7);
        // Dropping the late answer must not leave a busy flag behind: both have to be down
        // although the refresh's result was not used.
        QVERIFY(!cubit.state().loading && !cubit.state().refreshing);
    }
};

QTEST_MAIN(TestMyListsCubits)
#include "tst_my_lists_cubits.moc"
