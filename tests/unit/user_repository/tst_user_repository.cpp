/*
 * Drives the user repository through code requests, sign-in, registration, token expiry, profile
 * edits and sign-out against a local HTTP server with canned answers. The server, the repository
 * and the boxes in a temporary directory are set up once and shared; before each case the answers
 * and the stored user and token are cleared. What was sent is read from the server's recorded
 * requests, and the outcome from the task's result, the boxes and the repository's signals. Those
 * signals are queued, so a case creates its spies before the call and then waits for them. Request
 * counts are compared with a number taken beforehand, because earlier cases use the same server.
 */
#include "base/errors.h"
#include "data_providers/business_ws/business_ws.h"
#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/hive_db.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/app_repository/app_repository.h"
#include "domains/user_repository/models/access_token.h"
#include "domains/user_repository/user_repository.h"
#include "fixed_key_source.h"
#include "local_http_server.h"
#include "navigation/cubit/app_cubit.h"
#include "task_runner.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;
using nivaro::test::failureAs;
using nivaro::test::runTask;

namespace {
// Without the token the key is left out altogether, not set to null. The picture path is null in
// both forms.
QJsonObject userJson(bool withToken) {
    QJsonObject u{{"PersonalPicPath", QJsonValue()},
                  {"UserName", "09120000001"},
                  {"FirstName", "سارا"},
                  {"LastName", "رضایی"},
                  {"LevelId", 3},
                  {"Gender", 0},
                  {"CityId", 5},
                  {"ProvinceId", 1},
                  {"LevelName", "دهم"},
                  {"HasAccessToVIP", true}};
    if (withToken)
        u.insert("Token", "tkn-1");
    return u;
}

// A body that is not a JSON object gives an empty object here, so a comparison with expected keys
// fails without a crash.
QJsonObject bodyOf(const RecordedRequest& r) {
    return QJsonDocument::fromJson(r.body).object();
}

} // namespace

class TstUserRepository : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    LocalHttpServer m_server;
    // Made last in initTestCase. Members are destroyed in reverse order, so the repository goes
    // before the server and the directory.
    std::unique_ptr<UserRepository> m_repo;
    int m_logOuts = 0;

    const BusinessUrls& urls() { return BusinessWS::urls(); }

private slots:
    // The order matters: the directory and the key source are set before HiveDB::init(), the boxes
    // are opened after it, and the server has to run before its base address is handed to
    // BusinessWS.
    void initTestCase() {
        HiveDB::setDirectoryOverride(m_dir.path());
        HiveDB::setKeySource(std::make_shared<MemoryKeySource>());
        QVERIFY(!runVoid(HiveDB::init()));
        QVERIFY(!runVoid(AppBox::open()));
        QVERIFY(!runVoid(UserRepository::open()));
        QVERIFY(m_server.start());
        BusinessWS::init(
            m_server.baseUrl().toString(), std::nullopt, [](const DictionaryText&) {},
            [this] { ++m_logOuts; });
        m_repo = std::make_unique<UserRepository>();
    }
    void init() {
        QTest::qWait(20); // let publications of the previous case arrive first
        m_server.clearAnswers();
        // Cleared only after the wait above, so that late deliveries from the previous case meet
        // the old state and not this one. The last mobile number is not reset here.
        UserBox::setUser(std::nullopt);
        UserBox::setToken(std::nullopt);
    }

    void otpRequestKnownAndUnknown() {
        const QJsonObject code{{"RemainingTimeToExpire", 120}, {"HashId", "h-login"}};
        m_server.on(urls().addForLogin, CannedAnswer::envelope(true, code));
        const int before = m_server.requestCount();
        auto known = runTask(m_repo->otpRequest("09120000001"));
        QVERIFY(known.value);
        QVERIFY(known.value->hasRegistered);
        QCOMPARE(known.value->hashId, QStringLiteral("h-login"));
        QCOMPARE(known.value->expireTime, 120);
        // One request means the register address was not asked for a known number.
        QCOMPARE(m_server.requestCount() - before, 1);
        QCOMPARE(bodyOf(m_server.lastRequest()), QJsonObject({{"userName", "09120000001"}}));

        // The service's answer for a number it does not know: a normal answer without success.
        m_server.on(urls().addForLogin, CannedAnswer::envelope(false, QJsonValue(), "کاربر یافت نشد"));
        m_server.on(
            urls().addForRegister,
            CannedAnswer::envelope(true, QJsonObject{{"RemainingTimeToExpire", 90}, {"HashId", "h-reg"}}));
        const int before2 = m_server.requestCount();
        auto unknown = runTask(m_repo->otpRequest("09350000000"));
        QVERIFY(unknown.value);
        QVERIFY(!unknown.value->hasRegistered);
        QCOMPARE(unknown.value->hashId, QStringLiteral("h-reg"));
        // Login first, then register: two requests, and the hash "h-reg" shows that the second
        // answer was the one used.
        QCOMPARE(m_server.requestCount() - before2, 2);

        // The real service refuses an unknown number with 400 and its envelope: the same answer.
        m_server.on(
            urls().addForLogin,
            CannedAnswer::envelope(false, QJsonValue(), "کاربری با این شماره موبایل ثبت نشده است", 400));
        const int before3 = m_server.requestCount();
        // The register answer set above is still in place, so the same two steps are expected
        // although the login answer now has status 400.
        auto refused = runTask(m_repo->otpRequest("09350000000"));
        QVERIFY(refused.value);
        QVERIFY(!refused.value->hasRegistered);
        QCOMPARE(refused.value->hashId, QStringLiteral("h-reg"));
        QCOMPARE(m_server.requestCount() - before3, 2);

        // A server error says nothing about the number: it fails, and nothing is registered.
        m_server.on(urls().addForLogin, CannedAnswer::envelope(false, QJsonValue(), "خطای سرویس", 500));
        const int before4 = m_server.requestCount();
        auto failed = runTask(m_repo->otpRequest("09350000000"));
        const auto failure = failureAs<TransportError>(failed);
        QVERIFY(failure);
        QCOMPARE(failure->status(), 500);
        // A single request shows that the 500 stopped the call before the register address was
        // tried.
        QCOMPARE(m_server.requestCount() - before4, 1);
    }

    void signInStoresAndPublishes() {
        // A spy counts only what is emitted after its creation, so both have to exist before the
        // sign-in starts.
        QSignalSpy jwt(m_repo.get(), &UserRepository::jwtAuthStream);
        QSignalSpy user(m_repo.get(), &UserRepository::userStream);
        m_server.on(urls().loginWithMobNo,
                    CannedAnswer::envelope(true, QJsonObject{{"Value", userJson(true)}}));
        auto ok = runTask(m_repo->otpConfirm("12345", "h1", "09120000001"));
        QCOMPARE(ok.value, std::optional<bool>(true));
        const QJsonObject body = bodyOf(m_server.lastRequest());
        QStringList keys = body.keys();
        keys.sort();
        QCOMPARE(keys, QStringList({"ConfirmCode", "HashId", "UserName"})); // no Fcm_Token
        // init() removed the stored token, so there is nothing to send along with the sign-in.
        QVERIFY(m_server.lastRequest().header("Authorization").isEmpty());
        QVERIFY(m_repo->checkJwtAuth());
        QCOMPARE(UserBox::getLastLoggedMobileNumber(), QStringLiteral("09120000001"));
        // Published after storing, queued.
        QCOMPARE(jwt.count(), 0);
        QTRY_COMPARE(jwt.count(), 1);
        QCOMPARE(jwt.at(0).at(0).toBool(), true);
        // Read without waiting: the user must have been published by the time the sign-in flag is
        // seen.
        QCOMPARE(user.count(), 1);
        auto token = runTask(m_repo->readAccessToken());
        QCOMPARE(token.value, std::optional<QString>(QStringLiteral("tkn-1")));
    }

    void rejectedCodeChangesNothing() {
        m_server.on(urls().loginWithMobNo, CannedAnswer::envelope(false, QJsonValue(), "کد اشتباه است", 400));
        auto ok = runTask(m_repo->otpConfirm("00000", "h1", "09120000001"));
        // A refused code is an answer and not a failure: the task ends with the value false, even
        // with status 400.
        QCOMPARE(ok.value, std::optional<bool>(false));
        QVERIFY(!m_repo->checkJwtAuth());
        QVERIFY(!UserBox::getUser());
    }

    void signInWithoutTokenFails() {
        m_server.on(urls().loginWithMobNo,
                    CannedAnswer::envelope(true, QJsonObject{{"Value", userJson(false)}}));
        auto ok = runTask(m_repo->otpConfirm("12345", "h1", "09120000001"));
        QVERIFY(ok.failure);
        QVERIFY(UserBox::getUser()); // stored before the token check
        QVERIFY(!UserBox::getToken());
        // A stored user alone does not count as signed in; the token is what is missing here.
        QVERIFY(!m_repo->checkJwtAuth());
    }

    void registerBody() {
        m_server.on(urls().confirmAndAddUser,
                    CannedAnswer::envelope(true, QJsonObject{{"Value", userJson(true)}}));
        auto ok = runTask(m_repo->registerUser(5, "11111", "سارا", 0, "h2", "رضایی", 3, "09350000000"));
        QCOMPARE(ok.value, std::optional<bool>(true));
        const QJsonObject first = bodyOf(m_server.lastRequest());
        // JSON keys are compared by exact case, and cityId, levelId and gender start in lower case
        // unlike the rest. The key is also the failure message, so a missing one is named.
        for (const char* key : {"HashId", "FirstName", "LastName", "UserName", "Password", "RePassword",
                                "ConfirmCode", "cityId", "levelId", "gender"})
            QVERIFY2(first.contains(QLatin1String(key)), key);
        QCOMPARE(first.value("Password"), first.value("RePassword"));
        // toInt() gives 0 for a missing key too; the loop above has already ruled that out.
        QCOMPARE(first.value("gender").toInt(), 0);
        // The same arguments again must give another password, so it cannot be derived from them
        // alone.
        runTask(m_repo->registerUser(5, "11111", "سارا", 0, "h2", "رضایی", 3, "09350000000"));
        QVERIFY(bodyOf(m_server.lastRequest()).value("Password") != first.value("Password"));
    }

    void expiredTokenSignsOut() {
        // Passing through the model stores the map in the form toMap() writes, with every key
        // present.
        UserBox::setUser(User::fromMap(userJson(true)).toMap());
        // One second more than the lifetime, so the token has already run out when it is first
        // looked at.
        const QDateTime created = QDateTime::currentDateTime().addSecs(-AccessToken::lifetimeSeconds - 1);
        UserBox::setToken(AccessToken::create("old", created).toMap());
        QVERIFY(!m_repo->checkJwtAuth());
        QSignalSpy jwt(m_repo.get(), &UserRepository::jwtAuthStream);
        QSignalSpy user(m_repo.get(), &UserRepository::userStream);
        const int requests = m_server.requestCount();
        auto token = runTask(m_repo->readAccessToken());
        const auto failure = failureAs<AppError>(token);
        QVERIFY(failure);
        QVERIFY(failure->text().contains("Access Token Expired"));
        QCOMPARE(m_server.requestCount(), requests); // nothing was sent
        // Reading the expired token is what signs the user out: false on the sign-in stream, one
        // publication of the user, and no user left in the box.
        QTRY_COMPARE(jwt.count(), 1);
        QCOMPARE(jwt.at(0).at(0).toBool(), false);
        QTRY_COMPARE(user.count(), 1);
        QVERIFY(!UserBox::getUser());
    }

    void editProfileWithoutNationalCode() {
        // Stored directly, so the case needs no sign-in and still knows which bearer token to
        // expect.
        UserBox::setToken(AccessToken::create("tkn-1").toMap());
        m_server.on(urls().editProfile, CannedAnswer::envelope(true));
        // A successful edit is followed by a read of the profile, so both addresses need an
        // answer.
        m_server.on(urls().studentUserProfile, CannedAnswer::envelope(true, userJson(false)));
        auto edited = runTask(m_repo->editProfile(5, "سارا", 0, "رضایی", 3, QString()));
        // Two optionals are nested: the outer one is set when the task ended without failure, the
        // inner one is the edit's own result.
        QVERIFY(edited.value && edited.value->has_value());
        const QList<RecordedRequest> requests = m_server.requests();
        // The last request is the profile read, so the edit is the one before it.
        const RecordedRequest edit = requests.at(requests.size() - 2);
        QCOMPARE(edit.path, urls().editProfile);
        QVERIFY(!bodyOf(edit).contains("nationalCode"));
        QCOMPARE(edit.header("Authorization"), QByteArray("Bearer tkn-1"));
        // init() left no user stored, so this one was stored during the edit.
        QCOMPARE(m_repo->storedUser()->firstName, QStringLiteral("سارا"));
    }

    void appCubitFollowsStreams() {
        AppRepository appRepo(QUrl(), QStringLiteral("1.3.28"));
        QVERIFY(!runVoid(appRepo.init()));
        AppCubit cubit(appRepo, *m_repo);
        QVERIFY(cubit.state().localAuthCheck);
        // The local check is already true at this point, so that flag alone does not make the
        // cubit signed in.
        QVERIFY(!cubit.signedIn());
        QSignalSpy flag(&cubit, &AppCubit::signedInChanged);

        m_server.on(urls().loginWithMobNo,
                    CannedAnswer::envelope(true, QJsonObject{{"Value", userJson(true)}}));
        QCOMPARE(runTask(m_repo->otpConfirm("12345", "h1", "09120000001")).value, std::optional<bool>(true));
        QTRY_VERIFY(cubit.signedIn());
        QVERIFY(cubit.state().hasAccessToVIP());
        // Sign-in publishes on two streams, yet the flag may announce its change only once.
        QCOMPARE(flag.count(), 1);

        // A profile refresh replaces the user without touching the flags.
        QJsonObject changed = userJson(false);
        changed.insert("FirstName", "مریم");
        m_server.on(urls().studentUserProfile, CannedAnswer::envelope(true, changed));
        QVERIFY(runTask(m_repo->syncUserInfo()).value);
        QTRY_COMPARE(cubit.state().user->firstName, QStringLiteral("مریم"));
        // Still one: the refreshed profile carries no token, and that must not look like a
        // sign-out or a second sign-in.
        QCOMPARE(flag.count(), 1);

        cubit.onLogOut();
        QTRY_VERIFY(!cubit.signedIn());
        QTRY_VERIFY(!cubit.state().hasUser());
        // One change for the sign-in and one for the sign-out.
        QCOMPARE(flag.count(), 2);
        QVERIFY(!AppBox::getLocalAuth());
        // The number outlives the sign-out, unlike the user and the local check.
        QCOMPARE(UserBox::getLastLoggedMobileNumber(), QStringLiteral("09120000001"));
    }
};

QTEST_GUILESS_MAIN(TstUserRepository)
#include "tst_user_repository.moc"
