// The course page's state holder against a local server: loading with and without a token, the
// statuses, bad answers, the purchase actions (sign-in, payment, free order with nothing or
// something left to pay, a double tap) and the reload on a sign-in change; and the meeting quiz
// page's link and report operations.
#include "data_providers/business_ws/business_ws.h"
#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/hive_db.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/business_repository/business_repository.h"
#include "domains/downloads/file_download.h"
#include "domains/user_repository/models/access_token.h"
#include "domains/user_repository/user_repository.h"
#include "fixed_key_source.h"
#include "local_http_server.h"
#include "modules/catalog/cubit/purchase_flow.h"
#include "modules/course/cubit/course_content_cubit.h"
#include "modules/course/cubit/course_cubit.h"
#include "task_runner.h"
#include "ui_kit/controls/snack_bar.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;

namespace {

// The 5 must match the id set in makeCubit(), otherwise the canned answers are never asked for.
const QString coursePath = QStringLiteral("/v1/Trainings/Courses/5");
const QString checkoutPath = QStringLiteral("/v1/Contents/Orders/Checkout");

// Builds one meeting as the service sends it. The percent is 20 only for a price above zero that
// differs from the discount price, so (501, 100, 100) and (502, 0, 0) both get 0.
QJsonObject meeting(int id, qint64 price, qint64 discountPrice) {
    return QJsonObject{{"Id", id},
                       {"CourseId", 5},
                       {"Name", QStringLiteral("جلسه %1").arg(id)},
                       {"Price", price},
                       {"DiscountPrice", discountPrice},
                       {"DiscountPercent", price > 0 && discountPrice != price ? 20 : 0},
                       {"StartDateTime", "1403/07/01 16:00"},
                       {"HasBooklet", true},
                       {"HasExam", true},
                       {"HasHomework", false},
                       {"HasVideo", false},
                       {"TeacherFullName", "استاد"}};
}

// Builds a complete course answer. By default the access record opens nothing; pass entire, or a
// list of meeting ids, to grant access. Tests of bad answers start from this valid object and
// remove a key, so the removed key is the sole reason for the failure.
QJsonObject course(const QJsonArray& meetings, bool entire = false, const QJsonArray& open = {}) {
    return QJsonObject{{"StudentAccessToCourse",
                        QJsonObject{{"IsAccessToEntireCourse", entire}, {"AvalibleCourseMeetingIds", open}}},
                       {"Id", 5},
                       {"Name", "فیزیک"},
                       {"BannerPicPath", ""},
                       {"CourseTypeName", "آنلاین"},
                       {"Price", 900000},
                       {"DiscountPrice", 720000},
                       {"DiscountPercent", 20},
                       {"TeacherFullName", "استاد"},
                       {"CourseMeetings", meetings},
                       {"SimilarCoures", QJsonArray{}},
                       {"IsVIPGift", false},
                       {"CourseCategoryType", 1},
                       {"CountCourseStudents", 12},
                       {"Capacity", 30},
                       {"CourseDuration", 20},
                       {"LevelName", "دوازدهم"},
                       {"LessonName", "فیزیک"}};
}

// Builds the answer to an order. The amount fills all three price fields, and a bank address is
// present only when it is above zero, so checkout(0) describes an order with nothing left to pay.
QJsonObject checkout(qint64 amount) {
    return QJsonObject{
        {"PurchaseInfo",
         QJsonObject{{"AcademyProductName", "x"}, {"LevelName", "y"}, {"AcademyProductTypeName", "z"}}},
        {"PaymentInfo", QJsonObject{{"Price", amount},
                                    {"PaymentAmount", amount},
                                    {"PriceWithDiscount", amount},
                                    {"TotalDiscountCodeAmount", 0},
                                    {"DiscountPercent", 0}}},
        {"BankPaymentUrl", amount > 0 ? "http://127.0.0.1/bank/pay/1" : ""},
        {"HashOrderId", "h1"}};
}

} // namespace

// One server, one client and one pair of repositories serve the whole run, because the client can
// be set up once per process. Each test makes its own cubit on top of them, and init() resets the
// server and the sign-in state in between.
class TstCourseCubit : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared before the repositories, so it is destroyed after them.
    LocalHttpServer m_server;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<BusinessRepository> m_business;
    // Cubits read this through the callback given in makeCubit(), so a change also reaches cubits
    // that already exist.
    bool m_signedIn = false;

    // Gives a cubit that knows its course but has loaded nothing; the test calls init() itself
    // once the server's answers are in place. The cubit gets plain pointers to the repositories,
    // which the fixture owns and which outlive it.
    std::unique_ptr<CourseCubit> makeCubit() {
        auto cubit =
            std::make_unique<CourseCubit>(m_business.get(), m_user.get(), [this] { return m_signedIn; });
        cubit->setCourseId(5);
        return cubit;
    }
    // Changes the flag, the stored token and the stored user together, so that they never
    // disagree. It does not tell any cubit: a test that expects a reaction has to call
    // onSignedInChanged() afterwards.
    void signIn(bool on) {
        m_signedIn = on;
        UserBox::setToken(on ? std::optional(AccessToken::create(QStringLiteral("tkn-5")).toMap())
                             : std::nullopt);
        UserBox::setUser(on ? std::optional(QJsonObject{{"UserName", "09121234567"},
                                                        {"FirstName", "سارا"},
                                                        {"LastName", "رضایی"},
                                                        {"HasAccessToVIP", false}})
                            : std::nullopt);
    }
    // Counts the recorded requests with exactly this path; each comparison adds 0 or 1. The count
    // starts from the last clearRequests(), which means from the start of the current test or data
    // row.
    int requestsTo(const QString& path) const {
        int n = 0;
        for (const RecordedRequest& r : m_server.requests())
            n += r.path == path;
        return n;
    }

private slots:
    // The order is needed: the directory and key source are set before the database starts, the
    // boxes open after it, the server must be listening before its address is known, and
    // BusinessWS::client() throws until BusinessWS::init has run.
    void initTestCase() {
        HiveDB::setDirectoryOverride(m_dir.path());
        HiveDB::setKeySource(std::make_shared<MemoryKeySource>());
        // runVoid gives back the failure, so the negated form means success. Tests that expect a
        // failure use it without the negation.
        QVERIFY(!runVoid(HiveDB::init()));
        QVERIFY(!runVoid(AppBox::open()));
        QVERIFY(!runVoid(UserRepository::open()));
        QVERIFY(m_server.start());
        BusinessWS::init(
            m_server.baseUrl().toString(), std::nullopt, [](const DictionaryText&) {}, [] {});
        m_user = std::make_unique<UserRepository>();
        m_business = std::make_unique<BusinessRepository>(BusinessWS::client(), BusinessWS::urls());
        SnackBar::instance()->attachHost();
    }

    // Qt Test calls this before each test function and again before each data row, so request
    // counts start at zero and no canned answer or sign-in carries over.
    void init() {
        m_server.clearAnswers();
        m_server.clearRequests();
        signIn(false);
    }

    // Signed out the course is read without a token, signed in with it; meetings follow the
    // access record and unknown ids in it are ignored.
    void loadsWithTheTokenOnlyWhenSignedIn_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed out") << false;
        QTest::newRow("signed in") << true;
    }
    void loadsWithTheTokenOnlyWhenSignedIn() {
        QFETCH(bool, signedIn);
        signIn(signedIn);
        // The access record opens 502 and the unknown 999. Meeting 501 must stay closed, 502 must
        // open, and 999 must not add a third meeting.
        m_server.on(coursePath,
                    CannedAnswer::envelope(
                        true, course({meeting(501, 100, 100), meeting(502, 0, 0)}, false, {502, 999})));
        auto cubit = makeCubit();
        QVERIFY(!runVoid(cubit->init()));
        const CourseState s = cubit->state();
        QVERIFY(!s.loading);
        QCOMPARE(int(s.coursePageStatus), int(CoursePageStatus::filled));
        QVERIFY(s.courseDetail.has_value());
        QCOMPARE(s.courseMeetings.size(), 2);
        QVERIFY(!s.courseMeetings.at(0).hasAccess);
        QVERIFY(s.courseMeetings.at(1).hasAccess);
        // Covers both directions: the header has to be there when signed in and has to be missing
        // when signed out.
        QCOMPARE(m_server.lastRequest().hasHeader("Authorization"), signedIn);
    }

    // No meetings is the empty status with the card still loaded; an undecodable answer is the
    // error status, and a failed refresh keeps the last detail.
    void statusesAndBadAnswers() {
        // An empty list is a valid answer, unlike the missing list further down, which cannot be
        // decoded.
        m_server.on(coursePath, CannedAnswer::envelope(true, course({})));
        auto cubit = makeCubit();
        QVERIFY(!runVoid(cubit->init()));
        QCOMPARE(int(cubit->state().coursePageStatus), int(CoursePageStatus::empty));
        QVERIFY(cubit->state().courseDetail.has_value());

        QJsonObject broken = course({meeting(501, 100, 100)});
        broken.remove(QStringLiteral("CourseMeetings"));
        m_server.on(coursePath, CannedAnswer::envelope(true, broken));
        // The failure is handed to the caller as well as being put in the state.
        QVERIFY(runVoid(cubit->refresh()));
        QCOMPARE(int(cubit->state().coursePageStatus), int(CoursePageStatus::error));
        QVERIFY(cubit->state().courseDetail.has_value()); // the last detail stays
        QVERIFY(!cubit->state().refreshing);

        // The server still gives the broken answer, but this cubit has no earlier detail to fall
        // back on.
        auto fresh = makeCubit();
        QVERIFY(runVoid(fresh->init()));
        QCOMPARE(int(fresh->state().coursePageStatus), int(CoursePageStatus::error));
        QVERIFY(!fresh->state().courseDetail.has_value());
        QVERIFY(!fresh->state().loading);
    }

    // Each access case of a purchase control: where it leads and what it sends.
    void purchaseActions_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("isFree");
        QTest::addColumn<int>("productType");
        QTest::addColumn<int>("productId");
        QTest::addColumn<QString>("navigated"); // empty: no navigation
        QTest::addColumn<int>("orders");
        // The sign-in address carries the location that was passed to purchase(), so the student
        // returns to the same course. In these rows type 1 goes with the course and type 2 with a
        // meeting.
        QTest::newRow("signed out: sign-in, back to the course")
            << false << false << 1 << 5 << "/auth/otp?redirectLocation=/dashboard/course/5" << 0;
        // Being signed out is decided before being free: no order may be sent without a student.
        QTest::newRow("signed out, free: still sign-in")
            << false << true << 2 << 502 << "/auth/otp?redirectLocation=/dashboard/course/5" << 0;
        QTest::newRow("signed in, course: payment")
            << true << false << 1 << 5 << "/dashboard/course/5/payment/1/5?CourseId=5" << 0;
        // The path holds type and product, here 2 and 501, while the CourseId in the query stays
        // 5, the course the meeting belongs to.
        QTest::newRow("signed in, meeting: payment")
            << true << false << 2 << 501 << "/dashboard/course/5/payment/2/501?CourseId=5" << 0;
        QTest::newRow("signed in, free meeting: an order") << true << true << 2 << 502 << QString() << 1;
    }
    void purchaseActions() {
        QFETCH(bool, signedIn);
        QFETCH(bool, isFree);
        QFETCH(int, productType);
        QFETCH(int, productId);
        QFETCH(QString, navigated);
        QFETCH(int, orders);
        signIn(signedIn);
        m_server.on(coursePath,
                    CannedAnswer::envelope(true, course({meeting(501, 100, 100), meeting(502, 0, 0)})));
        // Answered in every row, so an order sent by mistake would succeed and show up in the
        // count below.
        m_server.on(checkoutPath, CannedAnswer::envelope(true, checkout(0)));
        auto cubit = makeCubit();
        QVERIFY(!runVoid(cubit->init()));
        // Attached after the first load, so the spy sees only what the purchase triggers.
        QSignalSpy navigate(cubit.get(), &CourseCubit::navigate);
        QVERIFY(
            !runVoid(cubit->purchase(productId, productType, isFree, QStringLiteral("/dashboard/course/5"))));
        // The size is checked first because at(0) on an empty spy would be out of range.
        QCOMPARE(navigate.size(), navigated.isEmpty() ? 0 : 1);
        if (!navigated.isEmpty())
            QCOMPARE(navigate.at(0).at(0).toString(), navigated);
        QCOMPARE(requestsTo(checkoutPath), orders);
        if (orders) {
            for (const RecordedRequest& r : m_server.requests())
                if (r.path == checkoutPath) {
                    // The body must carry the product and its type under their own keys; swapping
                    // them would send 2 as the product and 502 as the type.
                    const QJsonObject sent = QJsonDocument::fromJson(r.body).object();
                    QCOMPARE(sent.value("academyProductId").toInt(), productId);
                    QCOMPARE(sent.value("academyProductTypeId").toInt(), productType);
                    // No discount code was entered, so the key may be null or left out, but it may
                    // not hold a text.
                    QVERIFY(sent.value("disCountCode").isNull() || !sent.contains("disCountCode"));
                }
        }
    }

    // A "free" order is announced as bought only when nothing is left to pay; otherwise the
    // payment page opens. After a good order the page reloads, and a failed reload does not
    // hide the notice (its failure is passed on after it).
    void freeOrder_data() {
        // Each row calls purchase() with isFree set, so the amount in the server's answer decides
        // the outcome, not the caller's claim.
        QTest::addColumn<int>("amount");
        QTest::addColumn<bool>("reloadFails");
        QTest::newRow("nothing to pay") << 0 << false;
        QTest::newRow("nothing to pay, reload fails") << 0 << true;
        QTest::newRow("something to pay") << 15000 << false;
    }
    void freeOrder() {
        QFETCH(int, amount);
        QFETCH(bool, reloadFails);
        signIn(true);
        m_server.on(coursePath, CannedAnswer::envelope(true, course({meeting(502, 0, 0)})));
        m_server.on(checkoutPath, CannedAnswer::envelope(true, checkout(amount)));
        auto cubit = makeCubit();
        QVERIFY(!runVoid(cubit->init()));
        // Replaced after the first load, so that load succeeds and only the reload after the order
        // meets the 500.
        if (reloadFails)
            m_server.on(coursePath, CannedAnswer::json(500, QJsonObject{}));
        // The first load is already counted, so later checks use the difference to see the reload
        // alone.
        const int loadsBefore = requestsTo(coursePath);
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        QSignalSpy navigate(cubit.get(), &CourseCubit::navigate);
        QSignalSpy purchased(cubit.get(), &CourseCubit::purchased);
        // The task fails exactly when the reload does, even though the order itself went through.
        QCOMPARE(bool(runVoid(cubit->purchase(502, 2, true, QStringLiteral("/dashboard/course/5")))),
                 reloadFails);
        // Looks through all notices instead of the first one, so another notice shown in the same
        // run does not hide the result.
        bool announced = false;
        for (const auto& n : notices)
            announced |= n.at(0).toString() == QStringLiteral("خرید شما با موفقیت انجام شد!");
        // With amount 0 there is the notice, one purchased signal, one reload and no navigation,
        // whether or not the reload fails. With 15000 it is the reverse: no notice, no signal, no
        // reload, and one navigation to the payment page.
        QCOMPARE(announced, amount == 0);
        QCOMPARE(purchased.size(), amount == 0 ? 1 : 0);
        QCOMPARE(requestsTo(coursePath) - loadsBefore, amount == 0 ? 1 : 0);
        QCOMPARE(navigate.size(), amount == 0 ? 0 : 1);
        if (amount)
            QCOMPARE(navigate.at(0).at(0).toString(),
                     QStringLiteral("/dashboard/course/5/payment/2/502?CourseId=5"));
        // The busy mark has to go on each of these paths, a failed reload included, or the control
        // would stay blocked.
        QVERIFY(cubit->state().purchasing.isEmpty());
    }

    // A second tap while the first order runs places nothing; the control is busy meanwhile.
    void doubleTapPlacesOneOrder() {
        signIn(true);
        m_server.on(coursePath, CannedAnswer::envelope(true, course({meeting(502, 0, 0)})));
        CannedAnswer slow = CannedAnswer::envelope(true, checkout(0));
        // Holds the first order open long enough for the other taps to arrive while it is still
        // running.
        slow.delayMs = 300;
        m_server.on(checkoutPath, slow);
        auto cubit = makeCubit();
        QVERIFY(!runVoid(cubit->init()));
        cubit->onPurchaseTapped(502, 2, true, QStringLiteral("/dashboard/course/5"));
        // The busy mark is the type and the id joined by a colon, here 2 and 502. Waiting for it
        // makes sure the next taps meet a running order.
        QTRY_COMPARE(cubit->state().purchasing, QStringLiteral("2:502"));
        cubit->onPurchaseTapped(502, 2, true, QStringLiteral("/dashboard/course/5"));
        // This tap is for another product, the course itself, and is dropped too: the page runs
        // one order at a time, not one per product.
        cubit->onPurchaseTapped(5, 1, true, QStringLiteral("/dashboard/course/5"));
        QTRY_VERIFY(cubit->state().purchasing.isEmpty());
        QCOMPARE(requestsTo(checkoutPath), 1);
    }

    // Signing in elsewhere reloads the page, now with the token.
    void signInChangeReloads() {
        m_server.on(coursePath, CannedAnswer::envelope(true, course({meeting(501, 100, 100)})));
        auto cubit = makeCubit();
        QVERIFY(!runVoid(cubit->init()));
        QVERIFY(!m_server.lastRequest().hasHeader("Authorization"));
        // Alone this changes only the stored state; the call on the next line is what starts the
        // reload.
        signIn(true);
        cubit->onSignedInChanged();
        // One request from init() and one from the reload. The server counts a request before the
        // cubit has handled its answer, so the end of the refresh is awaited separately.
        QTRY_COMPARE(requestsTo(coursePath), 2);
        QTRY_VERIFY(!cubit->state().refreshing);
        QVERIFY(m_server.lastRequest().hasHeader("Authorization"));
    }

    // The shared price rule of the course and exam group pages: the percent decides whether the
    // discount price is charged and the full price struck through.
    void priceRule_data() {
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("discountPrice");
        QTest::addColumn<double>("percent");
        QTest::addColumn<qint64>("charged");
        QTest::addColumn<bool>("struck");
        QTest::newRow("no discount") << qint64(1000) << qint64(1000) << 0.0 << qint64(1000) << false;
        QTest::newRow("discounted") << qint64(1000) << qint64(800) << 20.0 << qint64(800) << true;
        // A discount price of 0 with no percent means that none was set, so the full 1000 is
        // charged and the product does not become free.
        QTest::newRow("no discount price set") << qint64(1000) << qint64(0) << 0.0 << qint64(1000) << false;
        // The same 0 with 100 percent is a real discount, and nothing is charged.
        QTest::newRow("whole price off") << qint64(100000) << qint64(0) << 100.0 << qint64(0) << true;
        // The prices differ, but without a percent the 800 is ignored and 1000 is charged.
        QTest::newRow("discount price without a percent")
            << qint64(1000) << qint64(800) << 0.0 << qint64(1000) << false;
    }
    void priceRule() {
        QFETCH(qint64, price);
        QFETCH(qint64, discountPrice);
        QFETCH(double, percent);
        QFETCH(qint64, charged);
        QFETCH(bool, struck);
        // QCOMPARE allows doubles a tiny relative difference, but none when zero is expected, so
        // the row with the whole price off needs an exact 0.
        QCOMPARE(PriceRule::charged(double(price), double(discountPrice), percent), double(charged));
        QCOMPARE(PriceRule::discounted(percent), struck);
    }

    // The quiz link gives the decoded "RefId" of the answer, and nothing without one.
    void quizLink_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("refId");
        // %2B stands for a plus sign, so ab%2Bc must come out as ab+c, neither still encoded nor
        // with a space.
        QTest::newRow("reference") << "http://127.0.0.1/OnlineExams/Start?RefId=ab%2Bc"
                                   << "ab+c";
        // The query has one item, x, whose value happens to contain "RefId=ab". Searching the text
        // for "RefId=" would wrongly find a reference here.
        QTest::newRow("no reference") << "http://127.0.0.1/OnlineExams/Start?x=RefId=ab" << QString();
        // An empty answer is no failure; the call succeeds without a reference.
        QTest::newRow("empty answer") << "" << QString();
    }
    void quizLink() {
        QFETCH(QString, answer);
        QFETCH(QString, refId);
        signIn(true);
        m_server.on(BusinessWS::urls().onlineExamLink, CannedAnswer::envelope(true, answer));
        CourseMeetingQuizCubit cubit(m_business.get(), m_user.get());
        const auto result = runTask(cubit.onlineQuizLink(5011));
        QVERIFY(!result.failure);
        // There are two layers: the task's value, present because no failure was reported, and
        // inside it the optional reference. A missing reference becomes an empty text, so this
        // check does not tell it from a reference that is present but empty.
        QCOMPARE(result.value->value_or(QString()), refId);
    }

    // A quiz file that is not uploaded shows its notice and opens nothing.
    void quizFileNotUploaded() {
        signIn(true);
        // The id is the last part of the path, and a default QJsonValue is null, so the key is
        // there without a file address.
        m_server.on(BusinessWS::urls().pdfQuestionPathLink + "/5011",
                    CannedAnswer::envelope(true, QJsonObject{{"PDFQuestionPath", QJsonValue()}}));
        CourseMeetingQuizCubit cubit(m_business.get(), m_user.get());
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        // A missing file is an expected outcome: the task succeeds and the notice is the only sign
        // of it.
        QVERIFY(!runVoid(cubit.quizFileTapped(5011, false)));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("سوال های کوییز آپلود نشده است!"));
    }
};

// QTEST_MAIN creates a GUI or widget application when those Qt modules are linked, where the
// guiless variant creates a core application only.
QTEST_MAIN(TstCourseCubit)
#include "tst_course_cubit.moc"
