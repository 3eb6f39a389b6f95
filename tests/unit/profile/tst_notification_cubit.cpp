#include "data_providers/hive_db/hive_db.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/user_repository/models/access_token.h"
#include "domains/user_repository/user_repository.h"
#include "fixed_key_source.h"
#include "modules/notification/cubit/notification_cubit.h"
#include "task_runner.h"

#include <QTemporaryDir>
#include <QTest>
#include <qcorotimer.h>

using namespace nivaro;
using namespace nivaro::test;

namespace {
QJsonObject message(int id, bool isPublic, bool isRead) {
    return QJsonObject{
        {"Id", id}, {"Title", QStringLiteral("پیام %1").arg(id)}, {"IsPublic", isPublic}, {"IsRead", isRead}};
}

// A source of messages that answers after `delayMs`, counting its reads.
struct FakeSource {
    QList<QJsonObject> answer;
    int delayMs = 0;
    int reads = 0;
    NotificationCubit::Reader reader() {
        return [this]() -> QCoro::Task<QList<QJsonObject>> {
            ++reads;
            const QList<QJsonObject> copy = answer;
            if (delayMs > 0)
                co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
            co_return copy;
        };
    }
};
} // namespace

// The process-wide messages holder: counts, reading only for a signed-in student, and forgetting
// everything at sign-out.
class TstNotificationCubit : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<UserRepository> m_userRepo;

    void signIn() { UserBox::setToken(AccessToken::create("tkn-notif").toMap()); }

private slots:
    void initTestCase() {
        HiveDB::setDirectoryOverride(m_dir.path());
        HiveDB::setKeySource(std::make_shared<MemoryKeySource>());
        QVERIFY(!runVoid(HiveDB::init()));
        QVERIFY(!runVoid(UserRepository::open()));
        m_userRepo = std::make_unique<UserRepository>();
    }
    void init() { UserBox::setToken(std::nullopt); }

    void countsSplitPublicAndPrivate() {
        signIn();
        FakeSource source;
        source.answer = {message(1, true, false), message(2, false, false), message(3, true, true),
                         message(4, true, false)};
        NotificationCubit cubit(*m_userRepo, source.reader());
        QTRY_COMPARE(cubit.state().notifs.size(), 4);
        const NotificationState s = cubit.state();
        QVERIFY(!s.loading);
        QCOMPARE(s.unreadNotifCount(), 3);
        QCOMPARE(s.unreadPublicNotifCount(), 2);
        QCOMPARE(s.unreadPrivateNotifCount(), 1);
        QCOMPARE(s.publicNotifs().size(), 3);
        QCOMPARE(s.publicNotifs().at(1).id, 3); // in the order received
        QCOMPARE(s.privateNotifs().constFirst().id, 2);
    }

    // Signed out, nothing is read and no spinner shows; signing in reads.
    void signedOutStartReadsNothing() {
        FakeSource source;
        source.answer = {message(1, true, false)};
        NotificationCubit cubit(*m_userRepo, source.reader());
        QTest::qWait(50);
        QCOMPARE(source.reads, 0);
        QVERIFY(!cubit.state().loading);
        signIn();
        emit m_userRepo->jwtAuthStream(true);
        QTRY_COMPARE(cubit.state().notifs.size(), 1);
    }

    // The next student never sees the previous one's messages, not even from a read that was
    // still running at sign-out.
    void signOutClearsEverything() {
        signIn();
        FakeSource source;
        source.answer = {message(1, false, false), message(2, true, false)};
        NotificationCubit cubit(*m_userRepo, source.reader());
        QTRY_COMPARE(cubit.state().notifs.size(), 2);

        source.delayMs = 200;
        cubit.onRefreshTapped();
        QVERIFY(!runVoid(m_userRepo->logOut()));
        QTRY_VERIFY(cubit.state().notifs.isEmpty());
        QTest::qWait(300); // the running read has answered by now
        QVERIFY(cubit.state().notifs.isEmpty());
        QCOMPARE(cubit.state().unreadNotifCount(), 0);
        QVERIFY(!cubit.state().loading);
    }

    // The repository's source is empty: two empty lists, both counts 0.
    void repositorySourceIsEmpty() {
        signIn();
        NotificationCubit cubit(*m_userRepo);
        QTRY_VERIFY(!cubit.state().loading);
        QVERIFY(cubit.state().notifs.isEmpty());
        QCOMPARE(cubit.state().unreadPublicNotifCount(), 0);
        QCOMPARE(cubit.state().unreadPrivateNotifCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TstNotificationCubit)
#include "tst_notification_cubit.moc"
