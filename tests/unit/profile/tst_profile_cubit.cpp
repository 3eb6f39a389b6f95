/*
 * Runs ProfileCubit through the real repositories and service client against an HTTP server inside
 * the test process, so a save is checked from the form fields to the request body and back to the
 * stored user. init() registers the normal answers and stores a signed-in student before each
 * test; a test then overrides single answers, for example with a refusal or a delay, before it
 * makes its cubit. Results are read from four places: the cubit's state, the requests the server
 * recorded, the snacks signalled by SnackBar, and m_notices, which holds what the service client
 * itself reported. Keeping the last two apart shows which layer spoke to the student. Most waits
 * poll the state, because answers arrive through the event loop.
 */
#include "data_providers/business_ws/business_ws.h"
#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/hive_db.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/models/access_token.h"
#include "domains/user_repository/user_repository.h"
#include "fixed_key_source.h"
#include "local_http_server.h"
#include "modules/profile/cubit/profile_cubit.h"
#include "task_runner.h"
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
// Builds a list answer in the given order, with the id as a string: {7, "هفتم"} becomes {"Value":
// "7", "Text": "هفتم"}. The tests expect the ids back as numbers.
QJsonArray records(const QList<QPair<int, QString>>& items) {
    QJsonArray out;
    for (const auto& [id, text] : items)
        out.append(QJsonObject{{"Value", QString::number(id)}, {"Text", text}});
    return out;
}

// Only the names vary. Level 7, province 1 and city 11 must stay among the records that init()
// registers, because the editor opens with them selected and loads the cities of province 1.
QJsonObject userJson(const QString& first, const QString& last) {
    return QJsonObject{{"UserName", "09120000001"},
                       {"FirstName", first},
                       {"LastName", last},
                       {"LevelId", 7},
                       {"Gender", 1},
                       {"CityId", 11},
                       {"ProvinceId", 1},
                       {"LevelName", "هفتم"},
                       {"HasAccessToVIP", false}};
}

// The profile read answers the record itself as its value.
QJsonObject profileAnswer(const QString& first, const QString& last) {
    return userJson(first, last);
}
} // namespace

// The profile state holder against a local server with the service's answers.
class TstProfileCubit : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared before the repositories and therefore destroyed after them.
    LocalHttpServer m_server;
    std::unique_ptr<UserRepository> m_userRepo;
    std::unique_ptr<BusinessRepository> m_businessRepo;
    QStringList m_notices; // the service client's own notices

    // Usable only after BusinessWS::init() has run in initTestCase().
    const BusinessUrls& urls() { return BusinessWS::urls(); }

    // Returns once both opening lists have ended, well or badly. QVERIFY cannot be used in a
    // function that returns a value, so a timeout only warns and the caller's own checks fail
    // afterwards.
    std::unique_ptr<ProfileCubit> makeCubit() {
        auto cubit = std::make_unique<ProfileCubit>(*m_businessRepo, *m_userRepo);
        if (!QTest::qWaitFor([&] { return !cubit->state().profileloading; }))
            qWarning("lists did not arrive");
        return cubit;
    }
    // A signed-in student as the store keeps one, and the editor opened on it.
    std::unique_ptr<ProfileCubit> openedEditor() {
        auto cubit = makeCubit();
        if (!cubit->onProfileEditShown())
            qWarning("the editor did not open");
        // Two cities means the list of province 1 has arrived; province 2 has a single city, so
        // the size alone tells the two lists apart.
        if (!QTest::qWaitFor([&] { return cubit->state().cities.size() == 2; }))
            qWarning("the cities did not arrive");
        return cubit;
    }
    // Counts exact path matches, each comparison adding 0 or 1. The HTTP method is not looked at,
    // and a path with an id after it, such as cities + "/1", does not count for the bare path.
    int requestsTo(const QString& path) const {
        int n = 0;
        for (const RecordedRequest& r : m_server.requests())
            n += r.path == path;
        return n;
    }

private slots:
    void initTestCase() {
        HiveDB::setDirectoryOverride(m_dir.path());
        HiveDB::setKeySource(std::make_shared<MemoryKeySource>());
        QVERIFY(!runVoid(HiveDB::init()));
        QVERIFY(!runVoid(AppBox::open()));
        QVERIFY(!runVoid(UserRepository::open()));
        // The order matters from here: the server must run before its address is read, and
        // BusinessWS must be initialised before its client and URLs are handed to the repository.
        QVERIFY(m_server.start());
        BusinessWS::init(
            m_server.baseUrl().toString(), std::nullopt,
            [this](const DictionaryText& text) { m_notices << text.fa; }, [] {});
        m_userRepo = std::make_unique<UserRepository>();
        m_businessRepo = std::make_unique<BusinessRepository>(BusinessWS::client(), BusinessWS::urls());
        SnackBar::instance()->attachHost();
    }

    void init() {
        // Answers and requests are both cleared, so an override from the last test is gone and
        // requestsTo() starts from 0.
        m_server.clearAnswers();
        m_server.clearRequests();
        m_server.on(urls().levels, CannedAnswer::envelope(true, records({{7, "هفتم"}, {8, "هشتم"}})));
        m_server.on(urls().provinces, CannedAnswer::envelope(true, records({{1, "تهران"}, {2, "فارس"}})));
        m_server.on(urls().cities + "/1", CannedAnswer::envelope(true, records({{11, "تهران"}, {12, "ری"}})));
        m_server.on(urls().cities + "/2", CannedAnswer::envelope(true, records({{21, "شیراز"}})));
        m_server.on(urls().studentUserProfile, CannedAnswer::envelope(true, profileAnswer("سارا", "رضایی")));
        // Passing through User gives the store the model's own map instead of the service's JSON.
        // It is written anew each time because tests replace or remove the stored student.
        UserBox::setUser(User::fromMap(userJson("سارا", "رضایی")).toMap());
        UserBox::setToken(AccessToken::create("tkn-profile").toMap());
        m_notices.clear();
    }

    void opensOnTheStoredStudent() {
        auto cubit = openedEditor();
        const ProfileState s = cubit->state();
        QCOMPARE(cubit->mobile(), QStringLiteral("09120000001"));
        QCOMPARE(cubit->firstName(), QStringLiteral("سارا"));
        QCOMPARE(s.selectedLevelId, 7);
        QCOMPARE(s.selectedProvinceId, 1);
        // The selection comes from the stored record (city 11 of province 1), not from the first
        // entry of a list.
        QCOMPARE(s.selectedCityId, std::optional<int>(11));
        QCOMPARE(s.selectedGender, std::optional<GenderType>(GenderType::boy));
        QCOMPARE(s.provinces.size(), 2);
        QCOMPARE(s.educationalLevels.size(), 2);

        // A typed national code stays; the names come back from the store.
        cubit->setNationalCode("0012345678");
        cubit->setFirstName("x");
        // Opening again refills the names from the store, which discards the "x", but leaves the
        // national code alone.
        QVERIFY(cubit->onProfileEditShown());
        QCOMPARE(cubit->nationalCode(), QStringLiteral("0012345678"));
        QCOMPARE(cubit->firstName(), QStringLiteral("سارا"));
    }

    void noStoredStudentKeepsTheEditorShut() {
        UserBox::setUser(std::nullopt);
        // openedEditor() would not do here: with no student the editor stays shut, and the wait
        // for the cities would run into its timeout.
        auto cubit = makeCubit();
        QVERIFY(!cubit->onProfileEditShown());
        QVERIFY(cubit->mobile().isEmpty());
    }

    // The checks in their order; each failing form sends nothing.
    void validation_data() {
        // Each row breaks one rule and keeps the fields checked before it valid, so the expected
        // notice also fixes the order: first name, last name, national code, city. An empty code
        // is no error, which is why the name rows can leave it out.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("changeProvince");
        QTest::addColumn<QString>("notice");
        QTest::newRow("name of spaces") << "   "
                                        << "رضایی"
                                        << "" << false << "فیلد نام نبایستی خالی باشد!";
        QTest::newRow("empty last name") << "سارا"
                                         << ""
                                         << "" << false << "فیلد نام خوانوادگی نبایستی خالی باشد!";
        QTest::newRow("last name of spaces") << "سارا"
                                             << "  "
                                             << "" << false << "فیلد نام خوانوادگی نبایستی خالی باشد!";
        // Nine digits here and eleven in the next row enclose the accepted length of ten.
        QTest::newRow("9-digit national code") << "سارا"
                                               << "رضایی"
                                               << "001234567" << false << "فیلد کدملی را به درستی وارد کنید!";
        QTest::newRow("11-digit national code")
            << "سارا"
            << "رضایی"
            << "00123456789" << false << "فیلد کدملی را به درستی وارد کنید!";
        // The code has ten digits so that the form gets past that check and fails on the missing
        // city.
        QTest::newRow("province change clears the city") << "سارا"
                                                         << "رضایی"
                                                         << "0012345678" << true << "شهر نباید خالی باشد";
    }
    void validation() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, code);
        QFETCH(bool, changeProvince);
        QFETCH(QString, notice);
        auto cubit = openedEditor();
        cubit->setFirstName(first);
        cubit->setLastName(last);
        cubit->setNationalCode(code);
        if (changeProvince) {
            cubit->onSelectedProvince(2);
            // Checked without a wait: the city is cleared as the province is chosen, not when the
            // new list arrives. City 11 would otherwise be sent with province 2.
            QVERIFY(!cubit->state().selectedCityId);
        }
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        const auto result = runTask(cubit->onProfileEditApplied());
        // A form that fails its checks is a normal result with the value false, not a failure of
        // the task.
        QVERIFY(!result.failure);
        QCOMPARE(result.value, std::optional<bool>(false));
        QCOMPARE(notices.count(), 1);
        // The first index picks the signal, the second its argument; argument 0 is the text.
        QCOMPARE(notices.at(0).at(0).toString(), notice);
        QCOMPARE(requestsTo(urls().editProfile), 0);
        QVERIFY(!cubit->state().loading);
    }

    // The names are sent as they are checked: trimmed.
    void acceptedEditSendsTrimmedAndSyncs() {
        m_server.on(urls().editProfile, CannedAnswer::envelope(true, QJsonValue()), "POST");
        // The profile read now answers the new name, while the editor still opens with the old one
        // from the store.
        m_server.on(urls().studentUserProfile, CannedAnswer::envelope(true, profileAnswer("مریم", "رضایی")));
        auto cubit = openedEditor();
        cubit->setFirstName("  مریم ");
        cubit->setNationalCode("");
        // Both spies start after the editor has opened, so they see just what the save causes.
        QSignalSpy users(m_userRepo.get(), &UserRepository::userStream);
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        // Closing is signalled by a change of this number, not by a certain value, so the old one
        // has to be remembered.
        const int closeBefore = cubit->state().closeEditDialog;

        const auto result = runTask(cubit->onProfileEditApplied());
        QVERIFY(!result.failure);
        QCOMPARE(result.value, std::optional<bool>(true));
        QCOMPARE(requestsTo(urls().editProfile), 1);
        QJsonObject sent;
        for (const RecordedRequest& r : m_server.requests())
            if (r.path == urls().editProfile)
                sent = QJsonDocument::fromJson(r.body).object();
        QCOMPARE(sent.value("firstName").toString(), QStringLiteral("مریم"));
        // An empty national code is left out of the body altogether instead of being sent as an
        // empty string.
        QVERIFY(!sent.contains("nationalCode"));
        QCOMPARE(sent.value("cityId").toInt(), 11);
        QCOMPARE(m_userRepo->storedUser()->firstName, QStringLiteral("مریم"));
        // The stored user is checked directly, but the stream gets time to deliver, and more than
        // one signal is allowed.
        QTRY_VERIFY(users.count() >= 1);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("پروفایل شما با موفقیت ویرایش شد!"));
        QCOMPARE(notices.at(0).at(1).toInt(), int(SnackType::Success));
        QVERIFY(cubit->state().closeEditDialog != closeBefore);
        QVERIFY(!cubit->state().loading);
    }

    // A refusal is not a success: the service's reason shows, the dialog stays open, the stored
    // student is untouched and nothing is refreshed.
    void refusedEditKeepsTheDialog_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown"); // by the cubit, as a snack
        QTest::addColumn<QString>("clientNotice");
        const QString refused = QStringLiteral("کد ملی تکراری است");
        const QString failed = QStringLiteral("ویرایش پروفایل انجام نشد!");
        // With status 200 the client sees a normal answer and stays silent, so the cubit shows the
        // reason. With 400 the client reports the message and the cubit adds nothing, or the
        // student would read it twice. When there is no message the client is silent in both cases
        // and the cubit falls back to its own text.
        QTest::newRow("normal answer without success") << 200 << refused << refused << QString();
        QTest::newRow("rejected with 400") << 400 << refused << QString() << refused;
        // Without the service's words the student still hears that nothing was saved, once.
        QTest::newRow("normal answer, no message") << 200 << QString() << failed << QString();
        QTest::newRow("rejected with 400, no message") << 400 << QString() << failed << QString();
        QTest::newRow("rejected with 422, no message") << 422 << QString() << failed << QString();
    }
    void refusedEditKeepsTheDialog() {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, clientNotice);
        m_server.on(urls().editProfile, CannedAnswer::envelope(false, QJsonValue(), message, status), "POST");
        auto cubit = openedEditor();
        cubit->setFirstName("مریم");
        cubit->setNationalCode("0012345678");
        const int closeBefore = cubit->state().closeEditDialog;
        // Taken after the editor has opened, so a read made while opening is not mistaken for a
        // refresh after the save.
        const int profileReads = requestsTo(urls().studentUserProfile);
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);

        const auto result = runTask(cubit->onProfileEditApplied());
        // A rejected request may leave no value at all, so a missing one counts as false.
        QCOMPARE(result.value.value_or(false), false);
        QCOMPARE(bool(result.failure), status != 200); // a rejected request is passed on
        QCOMPARE(cubit->state().closeEditDialog, closeBefore);
        QVERIFY(!cubit->state().loading);
        QCOMPARE(requestsTo(urls().studentUserProfile), profileReads);
        QCOMPARE(m_userRepo->storedUser()->firstName, QStringLiteral("سارا"));
        QCOMPARE(cubit->firstName(), QStringLiteral("مریم")); // what was typed stays
        QStringList snacks;
        for (const QList<QVariant>& n : notices)
            snacks << n.at(0).toString();
        QVERIFY2(!snacks.contains(QStringLiteral("پروفایل شما با موفقیت ویرایش شد!")),
                 qPrintable(snacks.join('|')));
        QTest::qWait(50); // the client's notice runs detached
        // An empty text stands for "no snack". QStringList{shown} would then be a list with one
        // empty string, which is not equal to an empty list.
        QCOMPARE(snacks, shown.isEmpty() ? QStringList() : QStringList{shown});
        if (!clientNotice.isEmpty())
            QTRY_COMPARE(m_notices, QStringList{clientNotice});
        else
            QVERIFY(m_notices.isEmpty());
    }

    // A second tap while the save runs sends nothing.
    void doubleTapSavesOnce() {
        // The delay keeps the first save running while the second tap arrives; an instant answer
        // could end it too early to prove anything.
        CannedAnswer slow = CannedAnswer::envelope(true, QJsonValue());
        slow.delayMs = 300;
        m_server.on(urls().editProfile, slow, "POST");
        auto cubit = openedEditor();
        cubit->onSaveTapped();
        // Loading is already set when the first tap returns, without a turn of the event loop. The
        // second tap depends on that to see a save in progress.
        QVERIFY(cubit->state().loading);
        cubit->onSaveTapped();
        QTRY_VERIFY(!cubit->state().loading);
        QCOMPARE(requestsTo(urls().editProfile), 1);
    }

    // A failed list read leaves that list empty and ends the loading state; the other list arrives.
    void failedListReadEndsLoading() {
        m_server.on(urls().provinces, CannedAnswer::envelope(false, QJsonValue(), QJsonValue(), 500));
        // Built directly, because makeCubit() returns only after loading has ended and the check
        // on the next line needs the state before that.
        ProfileCubit cubit(*m_businessRepo, *m_userRepo);
        QVERIFY(cubit.state().profileloading);
        QTRY_VERIFY(!cubit.state().profileloading);
        QVERIFY(cubit.state().provinces.isEmpty());
        // The levels keep their two records: one failed list neither discards the other nor holds
        // up the end of loading.
        QCOMPARE(cubit.state().educationalLevels.size(), 2);
    }

    // A late city list of an earlier province does not replace the newer one.
    void newestProvinceWins() {
        CannedAnswer slow = CannedAnswer::envelope(true, records({{21, "شیراز"}}));
        // The answer for province 2 is held back so that it comes in after the answer for province
        // 1, which is requested later.
        slow.delayMs = 300;
        m_server.on(urls().cities + "/2", slow);
        auto cubit = openedEditor();
        cubit->onSelectedProvince(2);
        cubit->onSelectedProvince(1);
        QTRY_COMPARE(cubit->state().cities.size(), 2);
        // Longer than the 300 ms delay, so the late list has had time to arrive. Had it been taken
        // over, one city would be left instead of two.
        QTest::qWait(400);
        QCOMPARE(cubit->state().cities.size(), 2);
        QCOMPARE(cubit->state().selectedProvinceId, 1);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstProfileCubit)
#include "tst_profile_cubit.moc"
