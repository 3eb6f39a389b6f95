/*
 * Drives an AuthCubit through sign-in and registration against a local HTTP server with canned
 * answers, and checks its state, the requests received and the notices shown. initTestCase() opens
 * the local boxes, starts the server and points the shared service client at it; init() restores
 * the success answers and empties the request log before a test. A test then typically builds a
 * cubit with makeCubit(), overrides single answers and runs a step to its end with runVoid() or
 * runTask(). Notices come by two ways, the client's callback into m_notices and the
 * SnackBar::shown signal, and are added up where exactly one is required. Navigation shows as a
 * changed go... field, so its value is taken before the step.
 */
#include "data_providers/business_ws/business_ws.h"
#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/hive_db.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/app_repository/app_repository.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "fixed_key_source.h"
#include "local_http_server.h"
#include "modules/auth/cubit/auth_cubit.h"
#include "task_runner.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;

namespace {
// Gives a choice list in the service's shape, where the number travels as text: {7, "هفتم"}
// becomes {"Value": "7", "Text": "هفتم"}. The cubit's items hold numbers again, as the comparison
// of a city's value with 21 further down shows.
QJsonArray records(const QList<QPair<int, QString>>& items) {
    QJsonArray out;
    for (const auto& [id, text] : items)
        out.append(QJsonObject{{"Value", QString::number(id)}, {"Text", text}});
    return out;
}

// The login, registration and resend answers share this shape. The tests give each its own pair,
// such as 120 with "h-login", 110 with "h-reg" and 90 with "h-again", so the state alone tells
// which answer the cubit took.
QJsonObject codeAnswer(int expire, const QString& hash) {
    return QJsonObject{{"RemainingTimeToExpire", expire}, {"HashId", hash}};
}

// This is the inner user object only. Callers wrap it in another {"Value": ...} before handing it
// to the envelope, so the user lies two Value levels deep in the answer's body.
QJsonObject userJson(const QString& mobile) {
    return QJsonObject{{"UserName", mobile},
                       {"FirstName", "سارا"},
                       {"LastName", "رضایی"},
                       {"HasAccessToVIP", false},
                       {"Token", "tkn-auth"}};
}

// A body that is not a JSON object gives an empty object here, so a broken request shows up as a
// failed comparison in the test that reads it.
QJsonObject bodyOf(const RecordedRequest& r) {
    return QJsonDocument::fromJson(r.body).object();
}

} // namespace

// The sign-in state holder against a local server with the service's answers.
class TstAuthCubit : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    LocalHttpServer m_server;
    // The three repositories are made once in initTestCase(), after the boxes are open and the
    // server has its address, and are then used by the cubits of all tests. What they store
    // outlives a test unless init() resets it.
    std::unique_ptr<AppRepository> m_appRepo;
    std::unique_ptr<UserRepository> m_userRepo;
    std::unique_ptr<BusinessRepository> m_businessRepo;
    // Filled by the callback given to BusinessWS::init. The notices arrive some time after the
    // call that caused them, so a test waits a little before it reads this list.
    QStringList m_notices; // the service client's notices, in Persian

    const BusinessUrls& urls() { return BusinessWS::urls(); }

    // Returns the cubit once its provinces and educational levels have arrived. Without the wait,
    // list requests still under way would disturb tests that compare request counts or read
    // lastRequest().
    std::unique_ptr<AuthCubit> makeCubit(std::optional<QString> redirect = std::nullopt) {
        auto cubit = std::make_unique<AuthCubit>(*m_appRepo, *m_businessRepo, *m_userRepo, redirect);
        // The three lists arrive on their own.
        const bool loaded = QTest::qWaitFor([&] {
            const AuthState s = cubit->state();
            return !s.provinces.isEmpty() && !s.educationalLevels.isEmpty();
        });
        // A time-out only warns and the cubit is returned all the same; a test that depends on the
        // lists then fails at its own check.
        if (!loaded)
            qWarning("choice lists did not arrive");
        return cubit;
    }
    // Counts the requests received since init() cleared the log, the list fetches of a new cubit
    // included. The comparison is true or false and adds 1 or 0; the path has to match in full.
    int requestsTo(const QString& path) const {
        int n = 0;
        for (const RecordedRequest& r : m_server.requests())
            n += r.path == path;
        return n;
    }

private slots:
    // The order matters: the directory and key source are set before HiveDB::init(), the boxes
    // open after it, and the server starts before BusinessWS::init(), which needs the server's
    // address.
    void initTestCase() {
        HiveDB::setDirectoryOverride(m_dir.path());
        HiveDB::setKeySource(std::make_shared<MemoryKeySource>());
        // runVoid() runs a task to its end and gives a value that tests as true when the task
        // failed. !runVoid(...) therefore reads "ended without a failure" throughout these tests,
        // and a plain runVoid(...) "the failure reached the caller".
        QVERIFY(!runVoid(HiveDB::init()));
        QVERIFY(!runVoid(AppBox::open()));
        QVERIFY(!runVoid(UserRepository::open()));
        QVERIFY(m_server.start());
        // Only the Persian text of a client notice is kept, so expected values are compared in
        // that language. The callback captures this object, which lives for the whole run.
        BusinessWS::init(
            m_server.baseUrl().toString(), std::nullopt,
            [this](const DictionaryText& text) { m_notices << text.fa; }, [] {});
        m_appRepo = std::make_unique<AppRepository>(m_server.baseUrl(), QStringLiteral("1.0.0"));
        m_userRepo = std::make_unique<UserRepository>();
        m_businessRepo = std::make_unique<BusinessRepository>(BusinessWS::client(), BusinessWS::urls());
        // Notices are only announced while an overlay would draw them.
        SnackBar::instance()->attachHost();
        // The screens' own notices are read in Persian, as the client's are collected.
        static QObject root;
        // The address of root is handed over here, which is why root is static: it still exists
        // after this method has returned.
        Localization::instance()->init(&root, 2);
    }

    // Runs before each test and before each data row. It starts from answers that all succeed, and
    // a test replaces single ones by calling on() again with the same path. The user and token are
    // removed, but the last logged mobile number is not, so a test that depends on that number
    // sets it itself.
    void init() {
        m_server.clearAnswers();
        m_server.clearRequests();
        m_server.on(urls().levels, CannedAnswer::envelope(true, records({{7, "هفتم"}, {8, "هشتم"}})));
        m_server.on(urls().provinces, CannedAnswer::envelope(true, records({{1, "تهران"}, {2, "فارس"}})));
        // The city list is addressed by province, as in ".../1". Province 1 has two cities and
        // province 2 only one, so the size of the list tells which province it belongs to.
        m_server.on(urls().cities + "/1", CannedAnswer::envelope(true, records({{11, "تهران"}, {12, "ری"}})));
        m_server.on(urls().cities + "/2", CannedAnswer::envelope(true, records({{21, "شیراز"}})));
        m_server.on(urls().addForLogin, CannedAnswer::envelope(true, codeAnswer(120, "h-login")));
        m_server.on(urls().reSendCode, CannedAnswer::envelope(true, codeAnswer(90, "h-again")));
        UserBox::setUser(std::nullopt);
        UserBox::setToken(std::nullopt);
        m_notices.clear();
    }

    // The stored number is set before the cubit is built, since the new cubit has to show it
    // without any call from the test.
    void startsWithListsAndLastNumber() {
        UserBox::setLastLoggedMobileNumber("09120000009");
        auto cubit = makeCubit();
        const AuthState s = cubit->state();
        QCOMPARE(cubit->mobile(), QStringLiteral("09120000009"));
        QCOMPARE(s.provinces.size(), 2);
        QCOMPARE(s.educationalLevels.at(1).text, QStringLiteral("هشتم"));
        QVERIFY(s.cities.isEmpty()); // no province, no cities, and no request for them
        // Checks the whole request log for the start of the cities path, which also covers
        // addresses with a province appended, such as ".../1".
        for (const RecordedRequest& r : m_server.requests())
            QVERIFY2(!r.path.startsWith(urls().cities), qPrintable(r.path));
        QVERIFY(!s.registerLoading);
        // Having no selection is expressed in two ways in the state: -1 for the province, and also
        // for the level, but an empty optional for the city and the gender. Code that tests for a
        // choice has to use the right one.
        QCOMPARE(s.selectedProvinceId, -1);
        QVERIFY(!s.selectedCityId);
    }

    // A number with an account goes to the confirmation screen, one without to registration;
    // the request also clears the code and the registration form.
    void requestChoosesTheNextScreen_data() {
        QTest::addColumn<bool>("known");
        QTest::newRow("known number") << true;
        QTest::newRow("unknown number") << false;
    }
    // Fills in the whole form first, because the fields could not be seen to be emptied if they
    // had been empty all along. The known row follows the default answer; the unknown one has its
    // login code refused and a registration code granted.
    void requestChoosesTheNextScreen() {
        QFETCH(bool, known);
        if (!known) {
            m_server.on(urls().addForLogin, CannedAnswer::envelope(false, QJsonValue(), "کاربر یافت نشد"));
            m_server.on(urls().addForRegister, CannedAnswer::envelope(true, codeAnswer(110, "h-reg")));
        }
        auto cubit = makeCubit();
        cubit->setMobile("09120000001");
        cubit->setCode("123");
        cubit->setFirstName("علی");
        cubit->setLastName("کریمی");
        cubit->onSelectedGender(1);
        cubit->onSelectedEducationalLevel(7);
        // The task is run to its end, so the cities of province 1 are there before city 11 is
        // picked from them.
        QVERIFY(!runVoid(cubit->selectProvince(1)));
        cubit->onSelectedCity(11);
        // The two page fields are compared with this copy and not with fixed values: a changed
        // value is the signal to navigate, whatever the value is. Exactly one of the two may
        // change in a row.
        const AuthState before = cubit->state();

        QSignalSpy changes(cubit.get(), &AuthCubit::stateChanged);
        QVERIFY(!runVoid(cubit->otpRequest()));
        const AuthState s = cubit->state();
        QCOMPARE(s.goConfirmPage != before.goConfirmPage, known);
        QCOMPARE(s.goRegisterPage != before.goRegisterPage, !known);
        // The values name the source of the code: 120 and "h-login" come from the login answer,
        // 110 and "h-reg" from the registration answer that follows a refusal.
        QCOMPARE(s.expireTime, known ? 120 : 110);
        QCOMPARE(cubit->hashId(), std::optional<QString>(known ? "h-login" : "h-reg"));
        QVERIFY(!s.loading);
        QVERIFY(changes.count() >= 2); // progress shown, then ended
        QVERIFY(cubit->code().isEmpty());
        QVERIFY(cubit->firstName().isEmpty());
        QVERIFY(cubit->lastName().isEmpty());
        QVERIFY(!s.selectedGender);
        QCOMPARE(s.selectedLevelId, -1);
        QCOMPARE(s.selectedProvinceId, -1);
        QVERIFY(!s.selectedCityId);
        // For the known number the last request is the login code's, for the unknown one the
        // registration code's. Both carry just the number, so one comparison serves both rows.
        QCOMPARE(bodyOf(m_server.lastRequest()), QJsonObject({{"userName", "09120000001"}}));
    }

    // Any refusal of the login code, whatever its status, means the service does not know the
    // number: the registration code is asked for and the registration form opens. The real
    // service answers 400 with its envelope; another answers 200.
    void refusedLoginCodeOpensRegistration_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("notices");
        // With status 400 the service client announces the message by itself, although the cubit
        // goes on to registration. With status 200 the client sees no failure, and the cubit takes
        // the refusal as "unknown number", so no notice is expected.
        QTest::newRow("400 with the envelope")
            << 400 << QStringList{"کاربری با این شماره موبایل ثبت نشده است"};
        QTest::newRow("200 without success") << 200 << QStringList{};
    }
    void refusedLoginCodeOpensRegistration() {
        QFETCH(int, status);
        QFETCH(QStringList, notices);
        m_server.on(
            urls().addForLogin,
            CannedAnswer::envelope(false, QJsonValue(), "کاربری با این شماره موبایل ثبت نشده است", status));
        m_server.on(urls().addForRegister, CannedAnswer::envelope(true, codeAnswer(110, "h-reg")));
        auto cubit = makeCubit();
        cubit->setMobile("09350000000");
        const AuthState before = cubit->state();
        QVERIFY(!runVoid(cubit->otpRequest()));
        // Exactly one registration request may follow the refusal; the check after it shows that
        // this was also the last request and that it carried the same number.
        QCOMPARE(requestsTo(urls().addForRegister), 1);
        QCOMPARE(bodyOf(m_server.lastRequest()), QJsonObject({{"userName", "09350000000"}}));
        QVERIFY(cubit->state().goRegisterPage != before.goRegisterPage);
        QCOMPARE(cubit->state().goConfirmPage, before.goConfirmPage);
        QCOMPARE(cubit->state().expireTime, 110);
        QCOMPARE(cubit->hashId(), std::optional<QString>("h-reg"));
        QVERIFY(!cubit->state().loading);
        QTest::qWait(100); // the client's notice runs detached
        // In the 200 row the expected list is empty, so the wait above also gives an unwanted
        // notice the time to show up.
        QCOMPARE(m_notices, notices);
    }

    // A server error, no answer or a garbled answer says nothing about the number: its notice
    // shows, and the student stays on the mobile screen (no registration request, no navigation).
    void failedRequestStaysOnTheMobileScreen_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        // The fixed text for status 500 is expected and not the envelope's "خطا", whereas the 504
        // row shows its envelope's own message. Both unreadable bodies, with 400 and with 200, end
        // in the same general text.
        QTest::newRow("500 envelope") << 500 << QByteArray(R"({"IsSuccess": false, "Message": "خطا"})")
                                      << QStringLiteral("مشکل داخلی در سرویس رخ داده");
        QTest::newRow("503 without a body")
            << 503 << QByteArray() << QStringLiteral("503: سرور در دسترس نمی باشد");
        QTest::newRow("504 with the envelope")
            << 504 << QByteArray(R"({"IsSuccess": false, "Message": "سرویس در دسترس نیست"})")
            << QStringLiteral("سرویس در دسترس نیست");
        QTest::newRow("400 that is not an envelope")
            << 400 << QByteArray("<html>bad request</html>")
            << QStringLiteral("مشکل ناشناس در برقراری ارتباط با سرویس رخ داد");
        QTest::newRow("garbled 200") << 200 << QByteArray(R"({"IsSuccess": tr)")
                                     << QStringLiteral("مشکل ناشناس در برقراری ارتباط با سرویس رخ داد");
    }
    void failedRequestStaysOnTheMobileScreen() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        m_server.on(urls().addForLogin, CannedAnswer::raw(status, body, "application/json"));
        // The registration answer is ready to succeed although it must not be asked for. Had the
        // cubit gone on to registration, it would have got there, and the request count and
        // goRegisterPage would both show it.
        m_server.on(urls().addForRegister, CannedAnswer::envelope(true, codeAnswer(110, "h-reg")));
        auto cubit = makeCubit();
        cubit->setMobile("09120000001");
        const AuthState before = cubit->state();
        // Created after the cubit, so only notices from the code request are collected.
        QSignalSpy shown(SnackBar::instance(), &SnackBar::shown);
        QVERIFY(runVoid(cubit->otpRequest())); // the failure is passed on
        QCOMPARE(requestsTo(urls().addForRegister), 0);
        QCOMPARE(cubit->state().goRegisterPage, before.goRegisterPage);
        QCOMPARE(cubit->state().goConfirmPage, before.goConfirmPage);
        QVERIFY(!cubit->state().loading);
        // No code was issued, so there is no identifier that a later confirmation could refer to.
        // The number stays in the field, and the student can try again without retyping it.
        QVERIFY(!cubit->hashId());
        QCOMPARE(cubit->mobile(), QStringLiteral("09120000001"));
        QTest::qWait(100);
        // One notice, from the client or from the screen, never both and never none.
        QStringList all = m_notices;
        // The first argument of SnackBar::shown is the text and the second the type. Joining these
        // texts with the client's and comparing the whole list catches a doubled notice as well as
        // a lost one.
        for (const QList<QVariant>& args : shown)
            all << args.at(0).toString();
        QCOMPARE(all, QStringList{notice});
    }

    // Every failed step the student started ends with exactly one notice: the service's message,
    // or the failure table's text when there is none (a refusal without a message, a value that
    // does not decode). The client announces what it can; the rest is said by the sign-in screens.
    void everyFailedStepSaysSomethingOnce_data() {
        // The step column names the call that gets the bad answer: "request" and "register-code"
        // are the two halves of otpRequest(), the others stand for confirming, resending and
        // registering.
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        const QString unknown = QStringLiteral("مشکل ناشناس در برقراری ارتباط با سرویس رخ داد");
        // Four ways to fail: a refusal with an empty message, one with a message, a success whose
        // value lacks HashId, and a success whose user has a number where UserName should be text.
        // The last two are valid envelopes, so the trouble appears only when their value is
        // decoded.
        const QByteArray refusedEmpty = R"({"IsSuccess": false, "Message": ""})";
        const QByteArray refusedSaying = R"({"IsSuccess": false, "Message": "کد تایید اشتباه است"})";
        const QByteArray noHash = R"({"IsSuccess": true, "Value": {"RemainingTimeToExpire": 120}})";
        const QByteArray noUser = R"({"IsSuccess": true, "Value": {"Value": {"UserName": 5}}})";
        QTest::newRow("code: value without HashId") << "request" << 200 << noHash << unknown;
        QTest::newRow("registration code: refused 400, no message")
            << "register-code" << 400 << refusedEmpty << unknown;
        QTest::newRow("registration code: refused 200 with message")
            << "register-code" << 200 << refusedSaying << "کد تایید اشتباه است";
        QTest::newRow("confirm: refused 400, no message") << "confirm" << 400 << refusedEmpty << unknown;
        QTest::newRow("confirm: refused 200, no message") << "confirm" << 200 << refusedEmpty << unknown;
        QTest::newRow("confirm: refused 200 with message")
            << "confirm" << 200 << refusedSaying << "کد تایید اشتباه است";
        QTest::newRow("confirm: refused 400 with message")
            << "confirm" << 400 << refusedSaying << "کد تایید اشتباه است";
        QTest::newRow("confirm: user that does not decode") << "confirm" << 200 << noUser << unknown;
        QTest::newRow("confirm: 422 that is not an envelope")
            << "confirm" << 422 << QByteArray("oops") << unknown;
        QTest::newRow("resend: refused 400, no message") << "resend" << 400 << refusedEmpty << unknown;
        QTest::newRow("resend: value without HashId") << "resend" << 200 << noHash << unknown;
        QTest::newRow("register: refused 200, no message") << "register" << 200 << refusedEmpty << unknown;
    }
    // Brings the cubit to the point just before the step with good answers, drops the notices made
    // on the way, and then runs the step with the bad answer. Whatever is in the two notice
    // sources at the end belongs to that step.
    void everyFailedStepSaysSomethingOnce() {
        QFETCH(QString, step);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        const CannedAnswer answer = CannedAnswer::raw(status, body, "application/json");
        // The login refusal leading to the registration code carries no message, so it adds no
        // notice of its own to the single one expected at the end.
        if (step == "register-code")
            m_server.on(urls().addForLogin, CannedAnswer::envelope(false, QJsonValue(), QJsonValue(), 400));
        auto cubit = makeCubit();
        cubit->setMobile("09120000001");
        // For the two code steps the bad answer is put in place before otpRequest() is called
        // below. For the other steps otpRequest() has to succeed here first, which gives the cubit
        // the identifier "h-login".
        if (step == "request")
            m_server.on(urls().addForLogin, answer);
        else if (step == "register-code")
            m_server.on(urls().addForRegister, answer);
        else
            QVERIFY(!runVoid(cubit->otpRequest()));
        // Lets late notices from the preparation arrive before the list is emptied; otherwise they
        // would be counted with the step's own.
        QTest::qWait(50);
        m_notices.clear();
        QSignalSpy shown(SnackBar::instance(), &SnackBar::shown);
        if (step == "request" || step == "register-code") {
            QVERIFY(runVoid(cubit->otpRequest()));
            QVERIFY(!cubit->state().loading);
        } else if (step == "confirm") {
            m_server.on(urls().loginWithMobNo, answer);
            // The outcome of the confirmation is not checked, because it differs between the rows:
            // a refusal in an envelope ends normally, while an answer that cannot be read reaches
            // the caller as a failure. Both must end the progress and leave the student signed
            // out.
            cubit->setCode("12345");
            (void)runVoid(cubit->otpConfirm());
            QVERIFY(!cubit->state().confirmLoading);
            QVERIFY(!m_userRepo->checkJwtAuth());
        } else if (step == "resend") {
            m_server.on(urls().reSendCode, answer);
            QVERIFY(runVoid(cubit->reSendConfirmCode()));
            // The failed resend leaves the earlier identifier in place, so the code the student
            // already received can still be confirmed.
            QCOMPARE(cubit->hashId(), std::optional<QString>("h-login")); // kept
        } else {
            m_server.on(urls().confirmAndAddUser, answer);
            cubit->setCode("12345");
            cubit->setFirstName("علی");
            cubit->setLastName("کریمی");
            cubit->onSelectedGender(1);
            cubit->onSelectedEducationalLevel(7);
            QVERIFY(!runVoid(cubit->selectProvince(1)));
            cubit->onSelectedCity(11);
            const auto ok = runTask(cubit->registerUser());
            // registerUser() reports a refusal as a finished task with the value false. The first
            // half of the check excludes a task that ended without any value, the second a
            // registration that succeeded.
            QVERIFY(ok.value && !*ok.value);
            QVERIFY(!cubit->state().loading);
        }
        QTest::qWait(100); // the client's notices run detached
        QStringList all = m_notices;
        for (const QList<QVariant>& args : shown) {
            all << args.at(0).toString();
            // Only notices from the signal have a type to check; the client's texts were stored
            // without one.
            QCOMPARE(args.at(1).toInt(), int(SnackType::Error));
        }
        QCOMPARE(all, QStringList{notice});
    }

    // After a confirmation lost to a fault the student can finish: again with the same code, or
    // with a new one asked for at once instead of after the countdown.
    void confirmationRetriesOnceTheFaultClears() {
        // Goes through two rounds. In the first an unreadable answer is followed by a success with
        // the same code; in the second a 502 is followed by a resend.
        auto cubit = makeCubit();
        cubit->setMobile("09120000001");
        QVERIFY(!runVoid(cubit->otpRequest()));
        QCOMPARE(cubit->state().expireTime, 120);
        m_server.on(urls().loginWithMobNo, CannedAnswer::raw(200, R"({"IsSuccess": tr)", "application/json"));
        cubit->setCode("12345");
        // An unreadable answer leaves it open whether the code was right, so the failure is passed
        // on, the countdown drops from 120 to 0 and the typed code stays. A clear refusal behaves
        // differently and keeps the countdown, see wrongCodeChangesNothingButProgress().
        QVERIFY(runVoid(cubit->otpConfirm()));
        QCOMPARE(cubit->state().expireTime, 0); // "ارسال مجدد" is offered now
        QCOMPARE(cubit->code(), QStringLiteral("12345"));

        m_server.on(urls().loginWithMobNo,
                    CannedAnswer::envelope(true, QJsonObject{{"Value", userJson("09120000001")}}));
        // Taken after the failed attempt, so the change checked below can only come from the
        // second confirmation.
        const int redirect = cubit->state().goRedirectLocation;
        QVERIFY(!runVoid(cubit->otpConfirm()));
        QVERIFY(cubit->state().goRedirectLocation != redirect);
        QVERIFY(m_userRepo->checkJwtAuth());

        // A new code after a fault: resending is allowed without waiting for the countdown.
        UserBox::setToken(std::nullopt);
        // The token was removed above, so the second round starts signed out. This request sets
        // the countdown to 120 again, which makes the 0 after the 502 a real change.
        QVERIFY(!runVoid(cubit->otpRequest()));
        m_server.on(urls().loginWithMobNo, CannedAnswer::raw(502, QByteArray(), "application/json"));
        QVERIFY(runVoid(cubit->otpConfirm()));
        QCOMPARE(cubit->state().expireTime, 0);
        QVERIFY(!runVoid(cubit->reSendConfirmCode()));
        QCOMPARE(cubit->hashId(), std::optional<QString>("h-again"));
        // The 90 comes from the resend answer, so the countdown starts anew from the value of the
        // new code.
        QCOMPARE(cubit->state().expireTime, 90);
    }

    // The registration form gets its choice lists even when their first fetch failed (the service
    // was down when the sign-in screen opened): the code request that opens the form fetches the
    // missing lists again.
    void registrationFetchesMissingLists() {
        // Only the provinces fail at first; the levels arrive, which shows that one failed list
        // does not hold back the others.
        m_server.on(urls().provinces, CannedAnswer::envelope(false, QJsonValue(), QJsonValue(), 500));
        // Built directly and not through makeCubit(), which would wait for the provinces until its
        // time-out, since they cannot arrive here.
        AuthCubit cubit(*m_appRepo, *m_businessRepo, *m_userRepo, std::nullopt);
        QTRY_VERIFY(!cubit.state().educationalLevels.isEmpty());
        QTRY_COMPARE(requestsTo(urls().provinces), 1);
        QTest::qWait(50); // the failed answer has been taken
        QVERIFY(cubit.state().provinces.isEmpty());

        // From here on the service is healthy again, and the number is unknown to it, so the code
        // request leads to the registration form.
        m_server.on(urls().provinces, CannedAnswer::envelope(true, records({{1, "تهران"}, {2, "فارس"}})));
        m_server.on(urls().addForLogin, CannedAnswer::envelope(false, QJsonValue(), "کاربر یافت نشد"));
        m_server.on(urls().addForRegister, CannedAnswer::envelope(true, codeAnswer(110, "h-reg")));
        cubit.setMobile("09350000000");
        const int registerToken = cubit.state().goRegisterPage;
        QVERIFY(!runVoid(cubit.otpRequest()));
        QVERIFY(cubit.state().goRegisterPage != registerToken);
        // The lists may arrive after otpRequest() has ended, so they are polled for.
        // registerLoading has to fall back to false once they are there.
        QTRY_COMPARE(cubit.state().provinces.size(), 2);
        QTRY_VERIFY(!cubit.state().registerLoading);
    }

    // An empty number is not a failure of the task: otpRequest() ends normally, shows a warning
    // and sends nothing. Comparing the whole state shows that neither a progress mark nor a page
    // field was touched.
    void emptyNumberWarnsAndSendsNothing() {
        auto cubit = makeCubit();
        cubit->setMobile({});
        const int before = m_server.requestCount();
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        const AuthState state = cubit->state();
        QVERIFY(!runVoid(cubit->otpRequest()));
        QCOMPARE(m_server.requestCount(), before);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.at(0).at(0).toString(),
                 QStringLiteral("شماره موبایل خود را وارد کرده و مجددا امتحان نمایید."));
        QCOMPARE(notices.at(0).at(1).toInt(), int(SnackType::Warning));
        QVERIFY(cubit->state() == state);
    }

    // A second tap while the first request runs sends nothing.
    void doubleTapSendsOneRequest() {
        // The delay of 300 ms keeps the first request running while the second tap comes.
        CannedAnswer slow = CannedAnswer::envelope(true, codeAnswer(120, "h-login"));
        slow.delayMs = 300;
        m_server.on(urls().addForLogin, slow);
        auto cubit = makeCubit();
        cubit->setMobile("09120000001");
        const int confirmToken = cubit->state().goConfirmPage;
        // The tap handler returns at once and does not wait for the answer. loading has to be true
        // right after it, because that is what the second tap runs into; the end is then polled
        // for.
        cubit->onOtpRequestTapped();
        QVERIFY(cubit->state().loading);
        cubit->onOtpRequestTapped();
        QTRY_VERIFY(!cubit->state().loading);
        QCOMPARE(requestsTo(urls().addForLogin), 1);
        QVERIFY(cubit->state().goConfirmPage != confirmToken);

        // No delay is needed for the confirmation: nothing between its two taps waits or runs the
        // event loop, so the first answer cannot have been handled yet.
        m_server.on(urls().loginWithMobNo,
                    CannedAnswer::envelope(false, QJsonValue(), "کد تایید اشتباه است"));
        cubit->setCode("11111");
        cubit->onOtpConfirmTapped();
        QVERIFY(cubit->state().confirmLoading);
        cubit->onOtpConfirmTapped();
        QTRY_VERIFY(!cubit->state().confirmLoading);
        QCOMPARE(requestsTo(urls().loginWithMobNo), 1);
    }

    // A refusal in an envelope is an ordinary outcome: the task ends without a failure even with
    // status 400. The state afterwards equals the state before, so the countdown, the page fields
    // and the progress mark are all as they were.
    void wrongCodeChangesNothingButProgress() {
        auto cubit = makeCubit();
        cubit->setMobile("09120000001");
        QVERIFY(!runVoid(cubit->otpRequest()));
        m_server.on(urls().loginWithMobNo,
                    CannedAnswer::envelope(false, QJsonValue(), "کد تایید اشتباه است", 400));
        cubit->setCode("99999");
        const AuthState before = cubit->state();
        QVERIFY(!runVoid(cubit->otpConfirm()));
        QVERIFY(cubit->state() == before);
        QVERIFY(!m_userRepo->checkJwtAuth());
        const QJsonObject body = bodyOf(m_server.lastRequest());
        // The confirmation sends the identifier from the code request together with the typed
        // code, which ties the code to that request.
        QCOMPARE(body.value("HashId").toString(), QStringLiteral("h-login"));
        QCOMPARE(body.value("ConfirmCode").toString(), QStringLiteral("99999"));
    }

    // The right code signs in, passes the local check and triggers the way back.
    void rightCodeSignsIn_data() {
        // An empty redirect stands for "none given" and leads to "/dashboard"; a given one comes
        // back unchanged as the target.
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<QString>("target");
        QTest::newRow("no redirect") << QString() << QStringLiteral("/dashboard");
        QTest::newRow("redirect") << QStringLiteral("/dashboard/course/12")
                                  << QStringLiteral("/dashboard/course/12");
    }
    void rightCodeSignsIn() {
        QFETCH(QString, redirect);
        QFETCH(QString, target);
        // The empty text is turned into an absent value, because makeCubit() takes an optional and
        // an empty text would still count as a value there.
        auto cubit = makeCubit(redirect.isEmpty() ? std::nullopt : std::optional<QString>(redirect));
        QCOMPARE(cubit->hasRedirectLocation(), !redirect.isEmpty());
        cubit->setMobile("09120000001");
        QVERIFY(!runVoid(cubit->otpRequest()));
        m_server.on(urls().loginWithMobNo,
                    CannedAnswer::envelope(true, QJsonObject{{"Value", userJson("09120000001")}}));
        cubit->setCode("12345");
        // Connected before the confirmation, so that a signal sent during it is not lost.
        QSignalSpy local(m_appRepo.get(), &AppRepository::localAuthStream);
        const int token = cubit->state().goRedirectLocation;
        QVERIFY(!runVoid(cubit->otpConfirm()));
        QVERIFY(cubit->state().goRedirectLocation != token);
        QVERIFY(!cubit->state().confirmLoading);
        QVERIFY(m_userRepo->checkJwtAuth());
        QVERIFY(m_appRepo->localCheck());
        // Polled for, as the signal may come only after otpConfirm() has ended.
        QTRY_COMPARE(local.count(), 1);
        QCOMPARE(cubit->targetLocation(), target);
    }

    // Resending replaces the request's identifier and restarts the countdown from the new value.
    void resendRestartsTheCountdown() {
        // Runs through the countdown values 120 from the first code, 0 when the timer is done, and
        // 90 from the new code. The half-typed "12" belongs to the old code and has to go.
        auto cubit = makeCubit();
        cubit->setMobile("09120000001");
        QVERIFY(!runVoid(cubit->otpRequest()));
        QCOMPARE(cubit->state().expireTime, 120);
        cubit->onTimerDone();
        QCOMPARE(cubit->state().expireTime, 0);
        cubit->setCode("12");
        QVERIFY(!runVoid(cubit->reSendConfirmCode()));
        QCOMPARE(cubit->hashId(), std::optional<QString>("h-again"));
        QCOMPARE(cubit->state().expireTime, 90);
        QVERIFY(cubit->code().isEmpty());
        // The request names the old identifier, "h-login", while the cubit already holds "h-again"
        // from the answer.
        QCOMPARE(bodyOf(m_server.lastRequest()),
                 QJsonObject({{"HashId", "h-login"}, {"UserName", "09120000001"}}));
    }

    // Picks the first province with selectProvince(), whose task can be waited for, and the second
    // with onSelectedProvince(), which returns at once. That makes the moment between the choice
    // and the new list visible.
    void provinceChangeClearsTheCity() {
        auto cubit = makeCubit();
        QVERIFY(!runVoid(cubit->selectProvince(1)));
        QCOMPARE(cubit->state().cities.size(), 2);
        cubit->onSelectedCity(12);
        QCOMPARE(cubit->state().selectedCityId, std::optional<int>(12));
        cubit->onSelectedProvince(2);
        // Cleared at once, before the new list arrives.
        QCOMPARE(cubit->state().selectedProvinceId, 2);
        QVERIFY(!cubit->state().selectedCityId);
        // The size falls from 2 to 1 when the list of province 2 replaces the old one; 21 is that
        // province's only city.
        QTRY_COMPARE(cubit->state().cities.size(), 1);
        QCOMPARE(cubit->state().cities.at(0).value, 21);
        // An empty value is accepted as "no city" and clears the choice, though no city had been
        // picked since the province changed.
        cubit->onSelectedCity(QVariant());
        QVERIFY(!cubit->state().selectedCityId);
    }

    // validate() reports the first missing value, in the fixed order, and registering without it
    // sends nothing.
    void validateOrder_data() {
        // filled is the position of the one value left out, which is also the number of values
        // before it in the order. For 3 the level is left out while the names, gender, province,
        // city and code are set; 7 leaves nothing out.
        QTest::addColumn<int>("filled");
        QTest::addColumn<QString>("message");
        QTest::newRow("first name") << 0 << QStringLiteral("فیلد نام نبایستی خالی باشد!");
        QTest::newRow("last name") << 1 << QStringLiteral("فیلد نام خوانوادگی نبایستی خالی باشد!");
        QTest::newRow("gender") << 2 << QStringLiteral("انتخاب جنسیت الزامی است");
        QTest::newRow("level") << 3 << QStringLiteral("فیلد مقطع تحصیلی نبایستی خالی باشد!");
        QTest::newRow("province") << 4 << QStringLiteral("استان نباید خالی باشد");
        QTest::newRow("city") << 5 << QStringLiteral("شهر نباید خالی باشد");
        QTest::newRow("code") << 6 << QStringLiteral("کد یکبار مصرف را وارد کنید!");
        QTest::newRow("complete") << 7 << QString();
    }
    void validateOrder() {
        QFETCH(int, filled);
        QFETCH(QString, message);
        auto cubit = makeCubit();
        // Everything after the missing value is filled in, so only the order decides.
        if (filled != 0)
            cubit->setFirstName("علی");
        if (filled != 1)
            cubit->setLastName("کریمی");
        if (filled != 2)
            cubit->onSelectedGender(1);
        if (filled != 3)
            cubit->onSelectedEducationalLevel(7);
        // Province and city need three cases: both set, a province without a city for 5, and a
        // city without a province for 4.
        if (filled != 4 && filled != 5) {
            QVERIFY(!runVoid(cubit->selectProvince(1)));
            cubit->onSelectedCity(11);
        } else if (filled == 5) {
            QVERIFY(!runVoid(cubit->selectProvince(1)));
        } else {
            cubit->onSelectedCity(11); // a city without a province still fails on the province
        }
        if (filled != 6)
            cubit->setCode("12345");
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        // validate() returns true exactly in the row without a message, and shows one notice in
        // the others.
        QCOMPARE(cubit->validate(), message.isEmpty());
        QCOMPARE(notices.count(), message.isEmpty() ? 0 : 1);
        if (message.isEmpty())
            return;
        QCOMPARE(notices.at(0).at(0).toString(), message);
        QCOMPARE(notices.at(0).at(1).toInt(), int(SnackType::Error));
        // The notices were read before this second call, since registerUser() is expected to stop
        // at the same gap and may report it again. It ends with false and the request count does
        // not move.
        const int before = m_server.requestCount();
        auto registered = runTask(cubit->registerUser());
        QCOMPARE(registered.value, std::optional<bool>(false));
        QCOMPARE(m_server.requestCount(), before);
        QVERIFY(!cubit->state().loading);
    }

    void registerSendsTheFormAndSignsIn() {
        m_server.on(urls().addForLogin, CannedAnswer::envelope(false, QJsonValue(), "کاربر یافت نشد"));
        m_server.on(urls().addForRegister, CannedAnswer::envelope(true, codeAnswer(120, "h-reg")));
        m_server.on(urls().confirmAndAddUser,
                    CannedAnswer::envelope(true, QJsonObject{{"Value", userJson("09350000000")}}));
        // A different number is stored first, so the last check proves that registering replaced
        // it with "09350000000".
        UserBox::setLastLoggedMobileNumber("09120000001");
        auto cubit = makeCubit();
        cubit->setMobile("09350000000");
        // The code request comes before the form is filled in, because otpRequest() empties the
        // names, the choices and the code.
        QVERIFY(!runVoid(cubit->otpRequest()));
        cubit->setFirstName("علی");
        cubit->setLastName("کریمی");
        // 0 is a valid gender here, so it must not be taken for "nothing chosen". It has to pass
        // the validation and arrive in the body as 0.
        cubit->onSelectedGender(0);
        cubit->onSelectedEducationalLevel(8);
        QVERIFY(!runVoid(cubit->selectProvince(2)));
        cubit->onSelectedCity(21);
        cubit->setCode("54321");
        const int token = cubit->state().goRedirectLocation;
        auto ok = runTask(cubit->registerUser());
        QCOMPARE(ok.value, std::optional<bool>(true));
        QVERIFY(cubit->state().goRedirectLocation != token);
        QVERIFY(!cubit->state().loading);
        // The identifier in the body is "h-reg", from the registration code's answer and not from
        // the refused login. City 21, level 8 and gender 0 arrive under the names the service
        // reads.
        const QJsonObject body = bodyOf(m_server.lastRequest());
        QCOMPARE(body.value("HashId").toString(), QStringLiteral("h-reg"));
        QCOMPARE(body.value("cityId").toInt(), 21);
        QCOMPARE(body.value("levelId").toInt(), 8);
        QCOMPARE(body.value("gender").toInt(), 0);
        QCOMPARE(body.value("ConfirmCode").toString(), QStringLiteral("54321"));
        QCOMPARE(body.value("UserName").toString(), QStringLiteral("09350000000"));
        QVERIFY(m_appRepo->localCheck());
        QCOMPARE(UserBox::getLastLoggedMobileNumber(), QStringLiteral("09350000000"));
    }

    // A failed answer ends the progress state and the failure reaches the caller.
    void failureEndsProgress() {
        // Fails both steps in turn with answers that cannot be read, cut-off JSON for the code
        // request and HTML for the confirmation, then repeats the request with a good answer. A
        // progress mark left standing would block that last attempt.
        auto cubit = makeCubit();
        cubit->setMobile("09120000001");
        m_server.on(urls().addForLogin, CannedAnswer::raw(200, "{\"IsSuccess\": tru", "application/json"));
        QVERIFY(runVoid(cubit->otpRequest()));
        QVERIFY(!cubit->state().loading);
        m_server.on(urls().loginWithMobNo, CannedAnswer::raw(200, "<html>", "text/html"));
        cubit->setCode("12345");
        QVERIFY(runVoid(cubit->otpConfirm()));
        QVERIFY(!cubit->state().confirmLoading);
        // A new request works again afterwards.
        m_server.on(urls().addForLogin, CannedAnswer::envelope(true, codeAnswer(120, "h-login")));
        QVERIFY(!runVoid(cubit->otpRequest()));
        QCOMPARE(cubit->hashId(), std::optional<QString>("h-login"));
    }
};

// Starts the tests with an event loop but without a GUI application. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstAuthCubit)
#include "tst_auth_cubit.moc"
