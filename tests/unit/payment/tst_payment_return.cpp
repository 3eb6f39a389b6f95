// The checkout and the bank's return: the payment page's state holder, the checkouts kept in the
// store, and the academy's handling of a return link (which any program can open) against a local
// server on 127.0.0.1.
#include "domains/business_repository/pending_checkouts.h"
#include "modules/academy/cubit/academy_cubit.h"
#include "modules/payment/cubit/payment_cubit.h"
#include "platform/platform_services.h"
#include "signed_in_student.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace nivaro;
using namespace nivaro::test;

namespace {

const QString checkoutPath = QStringLiteral("/v1/Contents/Orders/Checkout");
const QString profilePath = QStringLiteral("/v1/Identities/StudentUserProfile");
const QString countPath = QStringLiteral("/v1/Trainings/MyAcademyCount");
// A fixed clock in milliseconds. Tests pass it, or an offset from it, wherever a time is needed,
// so checkout ages do not depend on the machine's clock.
const qint64 now = 1'700'000'000'000;

// The answer to a checkout request. The payable amount drops by the code's amount: 0 leaves 180000
// and 36000 gives 144000. The percentage is fractional on purpose so that rounding shows, and the
// bank's address is passed through unchanged so that tests can vary it.
QJsonObject paymentDetail(qint64 codeAmount, const QString& bankUrl) {
    return QJsonObject{{"PurchaseInfo", QJsonObject{{"AcademyProductName", "فیزیک"},
                                                    {"LevelName", "دوازدهم"},
                                                    {"AcademyProductTypeName", "دوره"}}},
                       {"PaymentInfo", QJsonObject{{"Price", 200000},
                                                   {"PaymentAmount", 180000 - codeAmount},
                                                   {"PriceWithDiscount", 180000},
                                                   {"TotalDiscountCodeAmount", codeAmount},
                                                   {"DiscountPercent", 12.1}}},
                       {"BankPaymentUrl", bankUrl},
                       {"HashOrderId", "h1"}};
}

// A course whose access record grants the whole course or the listed meetings.
QJsonObject courseDetail(int id, bool entire, QJsonArray meetings = {}) {
    // Only the id and the access record vary. With `entire` false the meeting list decides: {702}
    // grants that one meeting, and an empty list grants nothing.
    return QJsonObject{{"StudentAccessToCourse", QJsonObject{{"IsAccessToEntireCourse", entire},
                                                             {"AvalibleCourseMeetingIds", meetings}}},
                       {"Id", id},
                       {"CourseMeetingCount", "4"},
                       {"Name", "فیزیک"},
                       {"BannerPicPath", "https://cdn.test/b.png"},
                       {"CourseTypeName", "آنلاین"},
                       {"Price", 200000},
                       {"DiscountPrice", 180000},
                       {"DiscountPercent", 10},
                       {"TeacherFullName", "T"},
                       {"CourseCategoryType", 1},
                       {"CourseMeetings", QJsonArray{}},
                       {"SimilarCoures", QJsonArray{}},
                       {"IsVIPGift", false},
                       {"AppDescription", "about"},
                       {"Capacity", 40},
                       {"CountCourseStudents", 12},
                       {"CourseDuration", 30},
                       {"LevelName", "12"},
                       {"LessonName", "Physics"},
                       {"Audience", QJsonValue::Null},
                       {"TeacherPicPath", QJsonValue::Null},
                       {"StartDate", QJsonValue::Null},
                       {"EndDate", QJsonValue::Null}};
}

QJsonObject academyCount(QJsonValue onlineClass = QJsonValue::Null) {
    return QJsonObject{{"CourseCount", 2}, {"BookletCount", 3},    {"HomeWorkCount", 4},
                       {"QuezCount", 5},   {"OnlineExamCount", 6}, {"OnlineClass", onlineClass}};
}

// The browser as the platform sees it: records what it was asked to open.
class RecordingOpener : public SystemOpener {
public:
    // The list is borrowed, not owned, so it must outlive this opener. The platform holds the
    // opener, while the list belongs to the test object.
    explicit RecordingOpener(QList<QUrl>* opened, bool works) : m_opened(opened), m_works(works) {}
    // Claims every address can be opened, so a browser failure shows up in open() and not earlier.
    bool canOpen(const QUrl&) const override { return true; }
    bool open(const QUrl& url) override {
        // A refused open records nothing, so the list's size counts only the pages really handed
        // over.
        if (!m_works)
            return false;
        *m_opened << url;
        return true;
    }

private:
    QList<QUrl>* m_opened;
    bool m_works;
};

// Reads the one-time value out of a return address. An address without the key gives an empty
// string, not an error.
QString forceOf(const QString& returnUrl) {
    return QUrlQuery(QUrl(returnUrl).query()).queryItemValue(QStringLiteral("Force"));
}

} // namespace

// One signed-in student and one local server serve all tests. What a test leaves in the server,
// the store or the list of opened pages is reset by init() before the next one runs.
class TstPaymentReturn : public QObject {
    Q_OBJECT
    SignedInStudent m_student;
    // Written by the current RecordingOpener through a pointer, so it is cleared and never
    // replaced.
    QList<QUrl> m_opened;

    // Replaces the platform's opener and gives up ownership of it. A test that passes false needs
    // no cleanup, because init() installs a working browser again.
    void useBrowser(bool works) { Platform::setOpener(std::make_unique<RecordingOpener>(&m_opened, works)); }

    // A checkout created and handed to the bank by the payment page; its return values.
    struct Handed {
        QString successForce;
        QString errorForce;
    };
    // Runs the payment page from its first request to the hand-over. It leaves one more waiting
    // checkout, one more opened page and the checkout answer registered on the server. The
    // returned values come from the request the server received, not from the store, so tests can
    // compare the two.
    Handed payFor(int productId, int productTypeId, int ownerId) {
        m_student.server.on(checkoutPath,
                            CannedAnswer::envelope(true, paymentDetail(0, "https://bank.test/pay/1")));
        PaymentCubit cubit(m_student.business.get(), m_student.user.get());
        cubit.setProductId(productId);
        cubit.setProductTypeId(productTypeId);
        cubit.setOwnerId(ownerId);
        runVoid(cubit.init());
        // Has to be read before another request goes out, since the server is asked for its last
        // one. This relies on the checkout being the last request init() makes.
        const QJsonObject body = QJsonDocument::fromJson(m_student.server.lastRequest().body).object();
        // QVERIFY cannot be used here because it returns without a value, and this method returns
        // one. A failed hand-over is therefore only logged, and the caller's own checks have to
        // catch it.
        if (!cubit.pay(now))
            qWarning("the bank's page was not handed over");
        return {forceOf(body.value("bankSuccessRedirectUrl").toString()),
                forceOf(body.value("bankErrorRedirectUrl").toString())};
    }

private slots:
    // When this fails, Qt Test skips all the test functions, so none of them runs without a
    // working server and store.
    void initTestCase() { QVERIFY(m_student.setUp()); }

    // Qt Test calls this before every test function and before every data row, so rows cannot
    // affect each other.
    void init() {
        m_student.server.clearAnswers();
        m_student.server.clearRequests();
        // Repeated each time because one of the tests signs the student out.
        m_student.signIn();
        // Registered for every test since handling a return reads the academy's counts. It must
        // come after clearAnswers(), which would drop it.
        m_student.server.on(countPath, CannedAnswer::envelope(true, academyCount()));
        // The store outlives a single test, so a checkout left waiting would upset the size checks
        // of the next one.
        PendingCheckouts::clear();
        m_opened.clear();
        useBrowser(true);
    }

    // ---- the checkouts kept in the store

    void pendingCheckoutMatching_data() {
        // Each row is tried against one stored checkout with success value 111, failure value 222,
        // product 7 and type 1. In the id columns -1 means the link names no product, as on the
        // success links here.
        QTest::addColumn<bool>("paymentRes");
        QTest::addColumn<QString>("force");
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("productType");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<int>("match");
        const int found = int(PendingCheckouts::Match::found);
        const int unknown = int(PendingCheckouts::Match::unknown);
        QTest::newRow("success value") << true << "111" << -1 << -1 << now << found;
        QTest::newRow("failure value with its product") << false << "222" << 7 << 1 << now << found;
        // Both values belong to the same checkout, but each counts only for its own result.
        // Otherwise a failure link could be turned into a success by changing the result alone.
        QTest::newRow("success value on a failure link") << false << "111" << 7 << 1 << now << unknown;
        QTest::newRow("failure value on a success link") << true << "222" << -1 << -1 << now << unknown;
        // The value is right and only the product differs (8 instead of 7), so this row fails if
        // the product named by the link is ignored.
        QTest::newRow("failure link naming another product") << false << "222" << 8 << 1 << now << unknown;
        QTest::newRow("value never handed out") << true << "999" << -1 << -1 << now << unknown;
        QTest::newRow("empty value") << true << "" << -1 << -1 << now << unknown;
        // One millisecond past the allowed age, measured from the creation time `now`. The value
        // itself is correct, so age is the only reason to refuse it.
        QTest::newRow("after a day") << true << "111" << -1 << -1 << now + PendingCheckouts::maxAgeMs + 1
                                     << unknown;
    }
    void pendingCheckoutMatching() {
        QFETCH(bool, paymentRes);
        QFETCH(QString, force);
        QFETCH(int, productId);
        QFETCH(int, productType);
        QFETCH(qint64, at);
        QFETCH(int, match);
        PendingCheckouts::add({"111", "222", 7, 1, 7, now});
        // Turns the table's -1 into an absent id, because a data column here holds a plain int.
        const auto opt = [](int v) { return v < 0 ? std::nullopt : std::optional<int>(v); };
        const PendingCheckouts::Result r =
            PendingCheckouts::take(paymentRes, force, opt(productId), opt(productType), at);
        QCOMPARE(int(r.match), match);
        // Found once, then known as used; a miss leaves the checkout waiting.
        QCOMPARE(PendingCheckouts::waiting().size(), match == int(PendingCheckouts::Match::found) ? 0 : 1);
        // take() spends the checkout as well as finding it. A repeated link must give `used` and
        // not `unknown`, so that the caller can stay silent on a repeat yet warn about a value it
        // never handed out.
        if (r.match == PendingCheckouts::Match::found) {
            QCOMPARE(r.checkout->productId, 7);
            QCOMPARE(
                int(PendingCheckouts::take(paymentRes, force, opt(productId), opt(productType), at).match),
                int(PendingCheckouts::Match::used));
            // Its other value is spent as well.
            QCOMPARE(int(PendingCheckouts::take(!paymentRes, paymentRes ? "222" : "111", 7, 1, at).match),
                     int(PendingCheckouts::Match::used));
        }
    }

    void pendingCheckoutsSurviveARestart() {
        PendingCheckouts::add({"aaa", "bbb", 5, 2, 3, now});
        // Writes the box to its file before the in-memory state is dropped. Without it the test
        // could read back a file that lacks the new checkout.
        HiveDB::flush();
        // A new process: the box is read back from its file.
        HiveDB::resetForTests();
        // The store has to be initialised before its boxes are opened, the same order a fresh
        // start needs after the reset.
        QVERIFY(!runVoid(HiveDB::init()));
        QVERIFY(!runVoid(AppBox::open()));
        QVERIFY(!runVoid(UserRepository::open()));
        // Compares the whole entry, so losing any one of its fields on the way through the file
        // fails the test.
        const QList<PendingCheckout> expected{{"aaa", "bbb", 5, 2, 3, now}};
        QVERIFY(PendingCheckouts::waiting() == expected);
        // And nobody else reads them: the box file holds no value in clear.
        QFile file(HiveDB::boxPath(UserBox::name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Searches the raw bytes for the success value, which would appear as is if the box were
        // written as plain text.
        QVERIFY(!file.readAll().contains("aaa"));
    }

    // A damaged box: entries the client cannot have written are never honoured, and never crash.
    void damagedCheckoutsAreNeverHonoured_data() {
        QTest::addColumn<QJsonValue>("createdMs");
        // Far above the largest 64-bit integer (about 9.2e18), so the number cannot simply be
        // converted to a qint64. The next row does the same below the smallest one.
        QTest::newRow("time beyond any clock") << QJsonValue(1.8e22);
        QTest::newRow("negative time") << QJsonValue(-1e22);
        // The digits are a valid time, but the JSON type is a string, so the type must be checked
        // as well as the value.
        QTest::newRow("time as text") << QJsonValue(QString::number(now));
        QTest::newRow("no time") << QJsonValue(QJsonValue::Undefined);
    }
    void damagedCheckoutsAreNeverHonoured() {
        QFETCH(QJsonValue, createdMs);
        QJsonObject entry{{"SuccessForce", "s"}, {"ErrorForce", "e"}, {"ProductId", 7}, {"ProductTypeId", 1}};
        // Undefined marks the row in which the key is left out altogether.
        if (!createdMs.isUndefined())
            entry.insert("CreatedMs", createdMs);
        // Writes the stored form directly, since PendingCheckouts::add() takes a typed entry and
        // could not produce these shapes.
        UserBox::setCheckouts(QJsonObject{{"Waiting", QJsonArray{entry}}});
        QCOMPARE(int(PendingCheckouts::take(true, "s", std::nullopt, std::nullopt, now).match),
                 int(PendingCheckouts::Match::unknown));
        // Product and type match the entry, which leaves the bad time as the only reason for the
        // refusal.
        QCOMPARE(int(PendingCheckouts::take(false, "e", 7, 1, now).match),
                 int(PendingCheckouts::Match::unknown));
        QVERIFY(PendingCheckouts::waiting().isEmpty());
    }

    // Checkouts belong to the signed-in student, so the next person to sign in on this machine
    // must not inherit them.
    void signingOutForgetsCheckouts() {
        PendingCheckouts::add({"aaa", "bbb", 5, 2, 3, now});
        QVERIFY(!runVoid(m_student.user->logOut()));
        QVERIFY(PendingCheckouts::waiting().isEmpty());
    }

    // ---- the payment page

    void checkoutStatuses_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("status");
        QTest::newRow("checkout: filled") << false << int(PaymentPageStatus::filled);
        QTest::newRow("first checkout refused: error") << true << int(PaymentPageStatus::error);
    }
    void checkoutStatuses() {
        QFETCH(bool, refused);
        QFETCH(int, status);
        m_student.server.on(checkoutPath,
                            refused ? CannedAnswer::envelope(false, QJsonValue::Null, "محصول یافت نشد", 404)
                                    : CannedAnswer::envelope(true, paymentDetail(0, "https://bank.test/p")));
        PaymentCubit cubit(m_student.business.get(), m_student.user.get());
        cubit.setProductId(7);
        cubit.setProductTypeId(1);
        QSignalSpy opened(&cubit, &PaymentCubit::bankPageOpened);
        // A refused checkout is not a failure of init() itself. It finishes normally in both rows,
        // and the refusal shows in the page status.
        QVERIFY(!runVoid(cubit.init()));
        QCOMPARE(int(cubit.state().paymentPageStatus), status);
        QVERIFY(!cubit.state().loading);
        QCOMPARE(cubit.state().hasPaymentDetail(), !refused);
        if (!refused) {
            QCOMPARE(cubit.state().discountPercent(), 13); // 12.1 rounded up
            QVERIFY(!cubit.state().hasDiscountCode());
        }
        // Without a checkout there is nothing to pay.
        QCOMPARE(cubit.pay(now), !refused);
        QCOMPARE(opened.count(), refused ? 0 : 1);
        QCOMPARE(m_opened.size(), refused ? 0 : 1);
    }

    void discountCodes() {
        m_student.server.on(checkoutPath,
                            CannedAnswer::envelope(true, paymentDetail(0, "https://bank.test/p")));
        PaymentCubit cubit(m_student.business.get(), m_student.user.get());
        cubit.setProductId(7);
        cubit.setProductTypeId(1);
        QVERIFY(!runVoid(cubit.init()));
        QCOMPARE(m_student.requestsTo(checkoutPath), 1);

        // An empty field: a notice and no request.
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        // No code has been set yet, so this is the empty case.
        cubit.onAddDiscountCodeToPayment();
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("لطفا کد تخفیف را وارد کنید!"));
        // A request that should not happen cannot be waited for, so a stray one gets 50 ms to
        // arrive before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(m_student.requestsTo(checkoutPath), 1);

        // A refused code keeps the checkout on screen.
        m_student.server.on(checkoutPath,
                            CannedAnswer::envelope(false, QJsonValue::Null, "کد تخفیف معتبر نیست", 400));
        // The same kind of refusal puts the page in its error state when no checkout was loaded
        // before. Here one exists, so the status stays filled and the server's message appears as
        // a notice.
        cubit.setDiscountCode("BAD");
        QVERIFY(!runVoid(cubit.paymentDetail()));
        QCOMPARE(int(cubit.state().paymentPageStatus), int(PaymentPageStatus::filled));
        QVERIFY(cubit.state().hasPaymentDetail());
        QVERIFY(m_student.notices.contains(QStringLiteral("کد تخفیف معتبر نیست")));

        // An accepted code: the row shows and the button removes it.
        m_student.server.on(checkoutPath,
                            CannedAnswer::envelope(true, paymentDetail(36000, "https://bank.test/p2")));
        // The answer takes 36000 off 180000, leaving 144000. A code amount above zero is what
        // makes the state report a discount code.
        cubit.setDiscountCode("NIVARO20");
        QVERIFY(!runVoid(cubit.paymentDetail()));
        QVERIFY(cubit.state().hasDiscountCode());
        // The key must be spelled exactly like this, capital C included, because JSON keys are
        // case-sensitive.
        QCOMPARE(QJsonDocument::fromJson(m_student.server.lastRequest().body).object().value("disCountCode"),
                 QJsonValue("NIVARO20"));

        // Removing it asks for a checkout without the key.
        m_student.server.on(checkoutPath,
                            CannedAnswer::envelope(true, paymentDetail(0, "https://bank.test/p3")));
        cubit.onDeleteDiscountCodeOfPayment();
        // The code is gone as soon as the call returns, while the amounts change only when the new
        // answer arrives. That is why the next check polls.
        QVERIFY(cubit.discountCode().isEmpty());
        QTRY_VERIFY(!cubit.state().hasDiscountCode());
        QVERIFY(
            !QJsonDocument::fromJson(m_student.server.lastRequest().body).object().contains("disCountCode"));
    }

    // Any host is accepted over https, but plain http only for this machine's loopback addresses,
    // where the traffic does not cross a network.
    void bankAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://bank.test/pay/1" << true;
        QTest::newRow("http to this machine") << "http://127.0.0.1:8080/bank/pay/1" << true;
        QTest::newRow("http to localhost") << "http://localhost:8080/bank/pay/1" << true;
        QTest::newRow("http to ::1") << "http://[::1]:8080/bank/pay/1" << true;
        QTest::newRow("http elsewhere") << "http://bank.test/pay/1" << false;
        QTest::newRow("http to a name starting with 127") << "http://127.0.0.1.evil.test/pay" << false;
        QTest::newRow("another scheme") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void bankAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        // The rule is checked on its own first and then through the page, so a pay() that skipped
        // it would fail here. A refused address opens nothing and leaves no waiting checkout.
        QCOMPARE(PaymentCubit::isAcceptableBankUrl(url), accepted);
        m_student.server.on(checkoutPath, CannedAnswer::envelope(true, paymentDetail(0, url)));
        PaymentCubit cubit(m_student.business.get(), m_student.user.get());
        cubit.setProductId(7);
        cubit.setProductTypeId(1);
        QVERIFY(!runVoid(cubit.init()));
        QCOMPARE(cubit.pay(now), accepted);
        QCOMPARE(m_opened.size(), accepted ? 1 : 0);
        QCOMPARE(PendingCheckouts::waiting().size(), accepted ? 1 : 0);
    }

    void browserThatDoesNotOpenKeepsTheStudentHere() {
        useBrowser(false);
        m_student.server.on(checkoutPath,
                            CannedAnswer::envelope(true, paymentDetail(0, "https://bank.test/p")));
        PaymentCubit cubit(m_student.business.get(), m_student.user.get());
        cubit.setProductId(7);
        cubit.setProductTypeId(1);
        QVERIFY(!runVoid(cubit.init()));
        // Both spies start after init(), so they count only what pay() causes.
        QSignalSpy opened(&cubit, &PaymentCubit::bankPageOpened);
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        QVERIFY(!cubit.pay(now));
        QCOMPARE(opened.count(), 0);
        QCOMPARE(notices.count(), 1);
        // The student never reached the bank, so no return can follow and the checkout must not
        // stay in the store.
        QVERIFY(PendingCheckouts::waiting().isEmpty());
    }

    // The values sent to the service and those stored must be the same pair, or the bank's return
    // would match no waiting checkout.
    void handedCheckoutIsTheOneSent() {
        const Handed handed = payFor(7, 1, 7);
        QVERIFY(!handed.successForce.isEmpty());
        QVERIFY(handed.successForce != handed.errorForce);
        const QList<PendingCheckout> waiting = PendingCheckouts::waiting();
        QCOMPARE(waiting.size(), 1);
        QCOMPARE(waiting.at(0).successForce, handed.successForce);
        QCOMPARE(waiting.at(0).errorForce, handed.errorForce);
        QCOMPARE(waiting.at(0).productId, 7);
        QCOMPARE(waiting.at(0).ownerId, 7);
    }

    // ---- the academy's handling of the return

    void paymentReturns_data() {
        QTest::addColumn<QString>("link"); // which value: "success", "error", "forged"
        QTest::addColumn<int>("productType");
        QTest::addColumn<bool>("granted"); // what the service's access record says afterwards
        QTest::addColumn<int>("successes");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QString>("notice");
        QTest::newRow("success, course now owned") << "success" << 1 << true << 1 << 0 << QString();
        QTest::newRow("success, meeting now owned") << "success" << 2 << true << 1 << 0 << QString();
        // The value is genuine but the service does not show the access, so neither dialog appears
        // and the student gets a notice instead.
        QTest::newRow("success claimed, access not granted")
            << "success" << 1 << false << 0 << 0 << AcademyCubit::unconfirmedNotice();
        QTest::newRow("failure") << "error" << 2 << false << 0 << 1 << QString();
        // Access is granted here on purpose: owning the course must not turn a value that was
        // never handed out into a success.
        QTest::newRow("forged success")
            << "forged" << 1 << true << 0 << 0 << AcademyCubit::unknownReturnNotice();
    }
    void paymentReturns() {
        QFETCH(QString, link);
        QFETCH(int, productType);
        QFETCH(bool, granted);
        QFETCH(int, successes);
        QFETCH(int, failures);
        QFETCH(QString, notice);
        // A meeting (id 702) of course 7, or the whole course 7.
        const int productId = productType == 2 ? 702 : 7;
        const Handed handed = payFor(productId, productType, 7);
        // For a meeting the course is never granted as a whole. The refused case lists 701, a
        // different meeting, so the check must look for 702 itself and not merely for a list with
        // something in it.
        m_student.server.on(QStringLiteral("/v1/Trainings/Courses/7"),
                            CannedAnswer::envelope(true, productType == 2
                                                             ? courseDetail(7, false, {granted ? 702 : 701})
                                                             : courseDetail(7, granted)));
        // Drops the checkout request made by payFor(), so the counts below cover only the handling
        // of the return.
        m_student.server.clearRequests();

        AcademyCubit cubit(m_student.business.get(), m_student.user.get());
        QSignalSpy success(&cubit, &AcademyCubit::showPaymentSuccess);
        QSignalSpy fail(&cubit, &AcademyCubit::showPaymentFail);
        QSignalSpy notices(&cubit, &AcademyCubit::showPaymentNotice);
        const bool paid = link != QLatin1String("error");
        const QString force = link == QLatin1String("success") ? handed.successForce
                              : link == QLatin1String("error") ? handed.errorForce
                                                               : QStringLiteral("12345");
        // Success links carry only the value, so the product has to come from the stored checkout.
        // Failure links name the product and its type, and both must match.
        const std::optional<int> id = paid ? std::nullopt : std::optional<int>(productId);
        const std::optional<int> type = paid ? std::nullopt : std::optional<int>(productType);
        QVERIFY(!runVoid(cubit.paymentReturn(paid, id, type, force, now + 1000)));
        QCOMPARE(success.count(), successes);
        QCOMPARE(fail.count(), failures);
        QCOMPARE(notices.count(), notice.isEmpty() ? 0 : 1);
        if (!notice.isEmpty())
            QCOMPARE(notices.at(0).at(0).toString(), notice);
        if (failures) {
            QCOMPARE(fail.at(0).at(0).toInt(), productId);
            QCOMPARE(fail.at(0).at(1).toInt(), productType);
        }
        if (link == QLatin1String("forged")) {
            // Nothing is read or changed, and the real checkout still waits for its return.
            QCOMPARE(m_student.server.requestCount(), 0);
            QCOMPARE(PendingCheckouts::waiting().size(), 1);
        } else {
            // Success is believed only after the student and the access were read again.
            QCOMPARE(m_student.requestsTo(profilePath), paid ? 1 : 0);
            QCOMPARE(m_student.requestsTo(QStringLiteral("/v1/Trainings/Courses/7")), paid ? 1 : 0);
            QCOMPARE(m_student.requestsTo(countPath), 1);
            // This includes the success whose access was not granted: the value is spent even
            // though only a notice was shown.
            QVERIFY(PendingCheckouts::waiting().isEmpty());
        }

        // The same link again (the router shows the page afresh): no second dialog or notice.
        if (link != QLatin1String("forged")) {
            // A new cubit has no memory of the first return, so only the record in the store can
            // keep it silent.
            AcademyCubit again(m_student.business.get(), m_student.user.get());
            QSignalSpy anything(&again, &AcademyCubit::showPaymentSuccess);
            QSignalSpy anyFail(&again, &AcademyCubit::showPaymentFail);
            QSignalSpy anyNotice(&again, &AcademyCubit::showPaymentNotice);
            QVERIFY(!runVoid(again.paymentReturn(paid, id, type, force, now + 2000)));
            QCOMPARE(anything.count() + anyFail.count() + anyNotice.count(), 0);
        }
    }

    // Two checkouts of the same product must wait side by side, told apart by their values. A
    // store that kept one entry per product would lose the first.
    void twoCheckoutsEachShowOnce() {
        m_student.server.on(QStringLiteral("/v1/Trainings/Courses/7"),
                            CannedAnswer::envelope(true, courseDetail(7, true)));
        const Handed first = payFor(7, 1, 7);
        const Handed second = payFor(7, 1, 7);
        AcademyCubit cubit(m_student.business.get(), m_student.user.get());
        QSignalSpy success(&cubit, &AcademyCubit::showPaymentSuccess);
        QVERIFY(!runVoid(cubit.paymentReturn(true, {}, {}, first.successForce, now)));
        QVERIFY(!runVoid(cubit.paymentReturn(true, {}, {}, second.successForce, now)));
        // Repeats the second link. Three returns with two distinct values must give two dialogs.
        QVERIFY(!runVoid(cubit.paymentReturn(true, {}, {}, second.successForce, now)));
        QCOMPARE(success.count(), 2);
    }

    // Without a payment result the link is not a return from the bank, so the product and value
    // given with it are ignored and nothing is requested.
    void noPaymentResultDoesNothing() {
        AcademyCubit cubit(m_student.business.get(), m_student.user.get());
        QSignalSpy notices(&cubit, &AcademyCubit::showPaymentNotice);
        QVERIFY(!runVoid(cubit.paymentReturn(std::nullopt, 7, 1, QStringLiteral("1"), now)));
        QCOMPARE(notices.count(), 0);
        QCOMPARE(m_student.server.requestCount(), 0);
    }
};

// Creates the application object whose event loop the requests and the polling checks depend on.
// The generated moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TstPaymentReturn)
#include "tst_payment_return.moc"
