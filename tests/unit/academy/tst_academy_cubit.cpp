// The academy's and the wallet's state holders against a local server on 127.0.0.1: the tile
// columns, loading again only on signing in, the online class reported to the home shell, and the
// transaction tabs' statuses.
#include "modules/academy/cubit/academy_cubit.h"
#include "modules/transaction/cubit/transaction_cubit.h"
#include "signed_in_student.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;

namespace {

// The server matches paths exactly, so this one constant serves both to register the answer and to
// count the requests made to it.
const QString countPath = QStringLiteral("/v1/Trainings/MyAcademyCount");
const QString transactionsPath = QStringLiteral("/v1/Financials/Transactions/TransactionDetail");

// Without an argument the class is JSON null, which the tests use for "no online class running".
QJsonObject academyCount(QJsonValue onlineClass = QJsonValue::Null) {
    return QJsonObject{{"CourseCount", 2}, {"BookletCount", 3},    {"HomeWorkCount", 4},
                       {"QuezCount", 5},   {"OnlineExamCount", 6}, {"OnlineClass", onlineClass}};
}

// Only the id varies, so two calls with different ids describe different classes that are
// otherwise equal.
QJsonObject onlineClass(int id) {
    return QJsonObject{
        {"ClassId", id}, {"PicPath", QJsonValue::Null}, {"ParticipantsCount", 12}, {"ClassName", "ریاضی"}};
}

// Money rows are nested two levels deep, under Transactions.Transactions, while score rows lie in
// a list of their own beside them. The balance is 125000 whatever the counts. With money = 2 the
// invoice numbers are "1000" and "1001"; a count of zero leaves an empty list, not a missing key.
QJsonObject transactions(int money, int scores) {
    QJsonArray list;
    for (int i = 0; i < money; ++i)
        list.append(QJsonObject{{"RegDateTime", "1403/08/01 10:00"},
                                {"InvoiceNo", QString::number(1000 + i)},
                                {"FinancialTransactionTypes", "خرید دوره"},
                                {"PreviousBalance", 50000}});
    QJsonArray scoreList;
    for (int i = 0; i < scores; ++i)
        scoreList.append(QJsonObject{
            {"Id", i}, {"CustomerScoreTypeName", "x"}, {"RegDateTime", "t"}, {"Description", "d"}});
    return QJsonObject{{"Balance", 125000},
                       {"Transactions", QJsonObject{{"Transactions", list}}},
                       {"ScoresTransactions", scoreList}};
}

} // namespace

// One signed-in student serves the whole class because the service client is process-wide. Tests
// therefore share its server and stored user, and init() puts both back to a known state.
class TstAcademyCubit : public QObject {
    Q_OBJECT
    SignedInStudent m_student;

private slots:
    // A failure here makes Qt Test skip the test functions, so they can rely on the repositories
    // being there.
    void initTestCase() { QVERIFY(m_student.setUp()); }
    // Runs before every test function and every data row. signIn() registers the profile answer on
    // the server, so it must come after clearAnswers(); it also restores the token that an earlier
    // signed-out test removed.
    void init() {
        m_student.server.clearAnswers();
        m_student.server.clearRequests();
        m_student.signIn();
        m_student.server.on(countPath, CannedAnswer::envelope(true, academyCount()));
    }

    // The expected count is bounded at both ends: 1200 gives 3 just as 600 does, and widths of 120
    // and 0 still give 1, so a layout never gets zero columns.
    void columns_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("400 wide") << qreal(400) << 2;
        QTest::newRow("600 wide") << qreal(600) << 3;
        QTest::newRow("1200 wide") << qreal(1200) << 3;
        QTest::newRow("narrower than a tile") << qreal(120) << 1;
        QTest::newRow("nothing") << qreal(0) << 1;
    }
    void columns() {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QCOMPARE(AcademyCubit::columnCount(width), columns);
    }

    void loadsAgainOnlyOnSigningIn() {
        AcademyCubit cubit(m_student.business.get(), m_student.user.get());
        // This report of "signed in" comes before init(), and the two together may cost only one
        // request, as the count below checks.
        cubit.onSignedInChanged(true);
        // runVoid returns the failure, so a negated result reads as "did not fail".
        QVERIFY(!runVoid(cubit.init()));
        QCOMPARE(m_student.requestsTo(countPath), 1);
        // Signing out: nothing runs (a load would find no token and sign the student out again).
        m_student.signOut();
        // The spies are made after signOut(), so they see only what the call to
        // onSignedInChanged(false) causes.
        QSignalSpy signOuts(m_student.user.get(), &UserRepository::jwtAuthStream);
        QSignalSpy changes(&cubit, &AcademyCubit::stateChanged);
        cubit.onSignedInChanged(false);
        // An absent request gives nothing to wait for, so the event loop runs for 100 ms to let an
        // unwanted load show itself.
        QTest::qWait(100);
        QCOMPARE(signOuts.count(), 0);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(m_student.requestsTo(countPath), 1);
        // Signing in again loads once.
        m_student.signIn();
        cubit.onSignedInChanged(true);
        // The load is started by the call above without a task to await, so the test polls for its
        // effects: first the request, then the end of loading.
        QTRY_COMPARE(m_student.requestsTo(countPath), 2);
        QTRY_VERIFY(!cubit.state().loading);
        // With the load finished, a repeated true is no change from signed out to signed in, so
        // the count must stay at 2.
        cubit.onSignedInChanged(true);
        QTest::qWait(100);
        QCOMPARE(m_student.requestsTo(countPath), 2);
    }

    // Both rows get the same failing answer. Only the stored token decides whether the page shows
    // an error or keeps the filled status.
    void failedCountStatus_data() {
        QTest::addColumn<bool>("tokenStored");
        QTest::addColumn<int>("status");
        QTest::newRow("with a token: error") << true << int(AcademyPageSatus::error);
        QTest::newRow("signed out: unchanged") << false << int(AcademyPageSatus::filled);
    }
    void failedCountStatus() {
        QFETCH(bool, tokenStored);
        QFETCH(int, status);
        // Takes the place of the good answer that init() registered for this path.
        m_student.server.on(countPath, CannedAnswer::json(500, QJsonObject{}));
        if (!tokenStored)
            m_student.signOut();
        AcademyCubit cubit(m_student.business.get(), m_student.user.get());
        // The task must report a failure in both rows, even where the visible status stays
        // unchanged.
        QVERIFY(runVoid(cubit.init()));
        QCOMPARE(int(cubit.state().academyPageStatus), status);
        QVERIFY(!cubit.state().loading);
    }

    void onlineClassReachesTheBadge() {
        AcademyCubit cubit(m_student.business.get(), m_student.user.get());
        // Attached before init() so that the first report is counted too.
        QSignalSpy badge(&cubit, &AcademyCubit::onlineClassChanged);
        m_student.server.on(countPath, CannedAnswer::envelope(true, academyCount(onlineClass(4))));
        QVERIFY(!runVoid(cubit.init()));
        QCOMPARE(badge.count(), 1);
        QCOMPARE(badge.at(0).at(0).toBool(), true);
        QVERIFY(cubit.state().onlineClassValue().isValid());
        // The same class again: nothing new to report.
        QVERIFY(!runVoid(cubit.refresh()));
        QCOMPARE(badge.count(), 1);
        // Another class.
        m_student.server.on(countPath, CannedAnswer::envelope(true, academyCount(onlineClass(5))));
        QVERIFY(!runVoid(cubit.refresh()));
        // The flag would be true for class 4 and class 5 alike, yet a second report is due: the
        // signal follows a change of class, not just its presence.
        QCOMPARE(badge.count(), 2);
        // It ended.
        m_student.server.on(countPath, CannedAnswer::envelope(true, academyCount()));
        QVERIFY(!runVoid(cubit.refresh()));
        QCOMPARE(badge.count(), 3);
        // Index 2 is the third report, after those for class 4 and class 5; it carries false
        // because the class is now null.
        QCOMPARE(badge.at(2).at(0).toBool(), false);
        QVERIFY(!cubit.state().onlineClassValue().isValid());
    }

    // The last two columns are the expected statuses of the two tabs, held as int so that the enum
    // needs no metatype of its own.
    void transactionStatuses_data() {
        QTest::addColumn<int>("money");
        QTest::addColumn<int>("scores");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("online");
        QTest::addColumn<int>("score");
        using S = TransactionPageStatus::Value;
        QTest::newRow("both kinds") << 2 << 1 << false << int(S::filled) << int(S::filled);
        // The tabs are judged separately: 0 money and 3 scores gives empty beside filled.
        QTest::newRow("no money transactions") << 0 << 3 << false << int(S::empty) << int(S::filled);
        QTest::newRow("nothing at all") << 0 << 0 << false << int(S::empty) << int(S::empty);
        // One request feeds both tabs, so its failure marks both as error rather than empty.
        QTest::newRow("failed load") << 0 << 0 << true << int(S::error) << int(S::error);
    }
    void transactionStatuses() {
        QFETCH(int, money);
        QFETCH(int, scores);
        QFETCH(bool, fails);
        QFETCH(int, online);
        QFETCH(int, score);
        m_student.server.on(transactionsPath,
                            fails ? CannedAnswer::json(500, QJsonObject{})
                                  : CannedAnswer::envelope(true, transactions(money, scores)));
        TransactionCubit cubit(m_student.business.get(), m_student.user.get());
        // A non-null exception_ptr converts to true, so the failing row expects a failure and the
        // others expect none.
        QCOMPARE(bool(runVoid(cubit.init())), fails);
        QCOMPARE(int(cubit.state().onlineTransactionPageSatus), online);
        QCOMPARE(int(cubit.state().scoreTransactionPageSatus), score);
        // After a failed first load there is no record to read, and the balance falls back to 0.
        QCOMPARE(cubit.state().balance(), fails ? 0 : 125000);
        // Score transactions never become rows.
        QCOMPARE(cubit.state().transactionList().size(), money);
        QVERIFY(!cubit.state().loading);
    }

    // Unlike a failed first load, which leaves no rows, a failed refresh has an earlier record to
    // keep: the one row stays while both statuses turn to error.
    void failedRefreshKeepsTheRecordButMarksBothTabs() {
        m_student.server.on(transactionsPath, CannedAnswer::envelope(true, transactions(1, 0)));
        TransactionCubit cubit(m_student.business.get(), m_student.user.get());
        QVERIFY(!runVoid(cubit.init()));
        // Only the server's answer changes; the same cubit goes on, still holding the row from its
        // first load.
        m_student.server.on(transactionsPath, CannedAnswer::json(500, QJsonObject{}));
        QVERIFY(runVoid(cubit.refresh()));
        QCOMPARE(int(cubit.state().onlineTransactionPageSatus), int(TransactionPageStatus::error));
        QCOMPARE(int(cubit.state().scoreTransactionPageSatus), int(TransactionPageStatus::error));
        QCOMPARE(cubit.state().transactionList().size(), 1);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(TstAcademyCubit)
#include "tst_academy_cubit.moc"
