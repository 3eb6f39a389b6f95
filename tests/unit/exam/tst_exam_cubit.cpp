// The exam group page's state holder against a local server: what each exam offers for each kind
// of access, the token only when signed in, purchases (sign-in, a free order and one left to pay,
// a double tap), the way into an online exam, the entrance card and the report saved through the
// download service only when their bytes are of their kind, and the three buttons that wait for
// the results.
#include "business_stack.h"
#include "data_providers/downloads/file_downloads.h"
#include "domains/downloads/file_download.h"
#include "modules/exam/cubit/exam_cubit.h"
#include "platform/platform_services.h"
#include "recording_opener.h"
#include "stored_student.h"
#include "task_runner.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;

namespace {

// The paths below, the page location and the expected payment routes all spell this id out as 40,
// so a change here has to be made in each of those strings too.
const int groupId = 40;
const QString detailPath = QStringLiteral("/v1/Trainings/Courses/40");
const QString checkoutPath = QStringLiteral("/v1/Contents/Orders/Checkout");
const QString linkPath = QStringLiteral("/v1/OnlineExams/StudentOnlineExamValidations/GetOnlineExamLink");
// The last part is an online exam's id, not an exam's: subExam() derives it as id * 100 + 11, so
// 4011 belongs to exam 40. Cases that fetch the card or the report must therefore use exam 40.
const QString cardPath = QStringLiteral("/v1/OnlineExams/MeetingEntranceCard/4011");
const QString reportPath = QStringLiteral("/v1/OnlineExams/StudentOnlineExamResults/Report/4011");
const QString pageLocation = QStringLiteral("/academy/my-Exams/exam/40");
const QString successText = QStringLiteral("خرید شما با موفقیت انجام شد!");

// Filled by position in the cases: {8, false, false, 0} is exam 8, closed, without results, at
// price 0. Two bools stand side by side, so swapping them would still compile and would quietly
// change what the cases mean.
struct ExamSpec {
    int id;
    bool canJoin = false;
    bool resultsOpen = false;
    // Left at its default the exam is a paid one; 0 makes it free, which sends a purchase straight
    // to an order instead of the payment page.
    qint64 discountPrice = 50000;
    QJsonValue analysis = QJsonValue::Null;
    QJsonValue questions = QJsonValue::Null;
};

// Gives one exam as the service sends it. The exam's own id and its online exam id are kept
// different on purpose, so mixing them up shows: exam 7 gets online exam 7 * 100 + 11 = 711. The
// discount percent is 0 only when the discounted price equals the full 60000.
QJsonObject subExam(const ExamSpec& e) {
    return QJsonObject{{"Id", e.id},
                       {"CourseId", groupId},
                       {"Name", "ریاضی"},
                       {"Price", 60000},
                       {"DiscountPrice", e.discountPrice},
                       {"DiscountPercent", e.discountPrice == 60000 ? 0 : 10},
                       {"StartDateTime", "1403/01/10 08:00"},
                       {"EndDateTime", "1403/01/10 10:00"},
                       {"RessAccessTime", QJsonValue::Null},
                       {"TeacherFullName", "مریم احمدی"},
                       {"CourseDuration", 90},
                       {"NumberQuestions", "40"},
                       {"OnlineExamId", e.id * 100 + 11},
                       {"QuestionsPdf", e.questions},
                       {"QuestionsPdf_2", QJsonValue::Null},
                       {"AnalysisVideoLink", e.analysis},
                       {"PDFQuestionAnswer", QJsonValue::Null},
                       {"HasNegativePoint", true},
                       {"IsShowQuestionAnswer", false},
                       {"CanUserAccessRes", e.resultsOpen},
                       {"CanUserJoinExam", e.canJoin},
                       {"QuestionsPdfTitle", ""},
                       {"QuestionsPdfTitle_2", ""},
                       {"IsEnableSpecializedGeneralQuestions", false}};
}

// An exam group; `online` 1, in person 2.
QJsonObject group(const QList<ExamSpec>& exams, bool whole = false, const QList<int>& owned = {},
                  int type = 1, qint64 discountPrice = 90000) {
    // The order of the specs is kept, and the cubit's tap methods take a position in this list:
    // with {7}, {8}, index 0 is exam 7 and index 1 is exam 8.
    QJsonArray meetings;
    for (const ExamSpec& e : exams)
        meetings.append(subExam(e));
    // Access comes in two forms that are set apart here: the whole group, or a list of exam ids. A
    // student who owns everything can have an empty list, so neither field alone tells what is
    // owned.
    QJsonArray ownedIds;
    for (int id : owned)
        ownedIds.append(id);
    return QJsonObject{{"StudentAccessToCourse", QJsonObject{{"IsAccessToEntireCourse", whole},
                                                             {"AvalibleCourseMeetingIds", ownedIds}}},
                       {"Id", groupId},
                       {"Name", "آزمون های جامع"},
                       {"BannerPicPath", "https://cdn.test/b.png"},
                       {"CourseTypeName", type == 1 ? "آنلاین" : "حضوری"},
                       {"CourseTypeId", type},
                       {"Price", 100000},
                       {"DiscountPrice", discountPrice},
                       {"DiscountPercent", discountPrice == 100000 ? 0 : 10},
                       {"TeacherFullName", "مریم احمدی"},
                       {"CourseCategoryType", 2},
                       {"CourseMeetings", meetings},
                       {"SimilarCoures", QJsonArray{}},
                       {"IsVIPGift", false},
                       {"AppDescription", QJsonValue::Null},
                       {"Capacity", 100},
                       {"CountCourseStudents", 3},
                       {"CourseDuration", 90},
                       {"LevelName", "نهم"},
                       {"LessonName", "ریاضی"},
                       {"Audience", QJsonValue::Null},
                       {"TeacherPicPath", QJsonValue::Null},
                       {"StartDate", "1403/01/10"},
                       {"EndDate", QJsonValue::Null}};
}

// The answer to an order. Only the amount left to pay varies: 0 means the purchase is complete,
// while 1000 means the student still has to go through the payment page, even though the order
// itself succeeded.
CannedAnswer checkout(qint64 paymentAmount) {
    return CannedAnswer::envelope(
        true, QJsonObject{{"PurchaseInfo", QJsonObject{{"AcademyProductName", "آزمون"},
                                                       {"LevelName", "نهم"},
                                                       {"AcademyProductTypeName", "آزمون"}}},
                          {"PaymentInfo", QJsonObject{{"Price", 100000},
                                                      {"PaymentAmount", paymentAmount},
                                                      {"PriceWithDiscount", paymentAmount},
                                                      {"TotalDiscountCodeAmount", 0},
                                                      {"DiscountPercent", 0}}},
                          {"BankPaymentUrl", "https://bank.test/pay"},
                          {"HashOrderId", "h-1"}});
}

// Only the opening bytes matter for telling the kind of file; the rest is filler, so neither of
// these two bodies is a complete document. Their sizes, 10 + 64 = 74 and 9 + 64 = 73 bytes, are
// what the download control must report as received.
const QByteArray jpeg = QByteArray::fromHex("FFD8FFE000104A464946") + QByteArray(64, 'j');
const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(64, 'p');

// The Downloads folder in a temporary place, and an opener that only records what it was given.
class TestFolders : public SystemFolders {
public:
    explicit TestFolders(QString downloads) : m_downloads(std::move(downloads)) {}
    QString downloads() const override { return m_downloads; }
    // Documents and settings share the temporary folder, which keeps the user's real folders
    // untouched. Anything written through them would also be counted by filesInDownloads().
    QString documents() const override { return m_downloads; }
    QString appConfig() const override { return m_downloads; }

private:
    QString m_downloads;
};

// Turns a task's failure into text for an assertion message. The null check must come first,
// because rethrowing an empty exception_ptr is undefined behaviour.
QString failureText(const std::exception_ptr& failure) {
    if (!failure)
        return QStringLiteral("no failure");
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// Counts the requests recorded so far for exactly this path. It does not wait, so where a request
// may still be on its way the callers poll it with QTRY_COMPARE.
int count(const LocalHttpServer& server, const QString& path) {
    int n = 0;
    for (const RecordedRequest& r : server.requests())
        n += r.path == path;
    return n;
}

} // namespace

// The signed-in student, the folders and the opener's record are shared by all cases, while the
// server and the cubit are made anew in each one through Page. What is shared is put back by
// init(), which Qt Test runs before every data row.
class TestExamCubit : public QObject {
    Q_OBJECT
    StoredStudent m_student;
    QTemporaryDir m_downloads;
    // Unfinished downloads go to a folder of their own, so a refused download can be checked for
    // leftovers separately from the finished files.
    QTemporaryDir m_partial;
    // The opener installed in initTestCase() writes through a pointer to this list, so the list is
    // cleared between cases and never replaced.
    QList<QUrl> m_opened;

    // The stack is a base class, not a member, so that it is built before the cubit, which needs
    // business.get(), and destroyed after it. Each case checks started before it sends anything.
    struct Page : BusinessStack {
        explicit Page(UserRepository* user) : cubit(business.get(), groupId, user) {
            // The location is what a signed-out purchase hands to the sign-in screen as the place
            // to return to; purchaseRoutes() expects it back unchanged.
            cubit.setLocation(pageLocation);
        }
        ExamCubit cubit;
    };

    QStringList filesInDownloads() const { return QDir(m_downloads.path()).entryList(QDir::Files); }

private slots:
    // The temporary folders are checked before their paths are handed out, since an invalid one
    // would leave the downloads without a place to go. The folders, opener and download service
    // are process-wide and are set once for all cases.
    void initTestCase() {
        QVERIFY(m_student.open());
        QVERIFY(m_downloads.isValid());
        QVERIFY(m_partial.isValid());
        Platform::setFolders(std::make_unique<TestFolders>(m_downloads.path()));
        Platform::setOpener(std::make_unique<RecordingOpener>(&m_opened));
        FileDownloads::instance().setPartialDirectory(m_partial.path());
        SnackBar::instance()->attachHost();
    }
    void init() {
        // Signing in again undoes the cases that sign out. The number ends in 4567, the digits
        // that the name patterns in savedFiles_data() expect in the saved files.
        StoredStudent::signIn(QStringLiteral("09121234567"));
        m_opened.clear();
        // Several cases require exactly one saved file, or none, so files from the row before must
        // be gone.
        for (const QString& f : filesInDownloads())
            QFile::remove(QDir(m_downloads.path()).filePath(f));
    }

    // What the end of each exam's tile offers, and whether the group's bar shows.
    void accessCases_data() {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QList<int>>("owned");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("canJoin");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("bar");
        // Ownership is decided before anything else: the exam is open for entry here, yet an exam
        // that is not owned only offers to be bought.
        QTest::newRow("not owned") << false << QList<int>{} << 1 << true << int(ExamTileAction::Buy) << true;
        QTest::newRow("one exam owned, online, open")
            << false << QList<int>{7} << 1 << true << int(ExamTileAction::EnterOnline) << true;
        QTest::newRow("one exam owned, in person, open")
            << false << QList<int>{7} << 2 << true << int(ExamTileAction::EntranceCard) << true;
        // Access to the whole group covers the exam although the id list is empty, and it also
        // hides the purchase bar. Owning a single exam leaves the bar up, because the group can
        // still be bought.
        QTest::newRow("whole group, online, closed")
            << true << QList<int>{} << 1 << false << int(ExamTileAction::ResultButtons) << false;
        QTest::newRow("whole group, in person, open")
            << true << QList<int>{} << 2 << true << int(ExamTileAction::EntranceCard) << false;
        // Owning exam 8 must not unlock exam 7, the only one this case puts in the group.
        QTest::newRow("another exam owned")
            << false << QList<int>{8} << 1 << true << int(ExamTileAction::Buy) << true;
    }
    void accessCases() {
        QFETCH(bool, whole);
        QFETCH(QList<int>, owned);
        QFETCH(int, type);
        QFETCH(bool, canJoin);
        QFETCH(int, action);
        QFETCH(bool, bar);
        Page p(&m_student.repo);
        QVERIFY(p.started);
        // The exam is always number 7, so the owned list decides by itself: {7} owns it, {8} does
        // not, and an empty list leaves it to the whole-group flag.
        p.server.on(detailPath, CannedAnswer::envelope(true, group({{7, canJoin}}, whole, owned, type)));
        QVERIFY(!runTask(p.cubit.init()).failure);
        QCOMPARE(int(p.cubit.state().examPageStatus), int(ExamPageStatus::filled));
        QCOMPARE(int(p.cubit.tileAction(0)), action);
        QCOMPARE(p.cubit.state().showPurchaseBar(), bar);
    }

    // The group reads signed out too, without a token.
    void tokenOnlyWhenSignedIn() {
        Page p(&m_student.repo);
        QVERIFY(p.started);
        // A group without exams is enough to look at the request header, and it also shows that a
        // successful read with nothing in it ends as empty, not as filled or error.
        p.server.on(detailPath, CannedAnswer::envelope(true, group({})));
        QVERIFY(!runTask(p.cubit.init()).failure);
        QCOMPARE(p.server.lastRequest().header("Authorization"), QByteArray("Bearer tkn-1"));
        QCOMPARE(int(p.cubit.state().examPageStatus), int(ExamPageStatus::empty));

        // The same cubit is kept across the sign-out, which shows that the token is looked up for
        // each request and not remembered from the first one.
        StoredStudent::signOut();
        QVERIFY(!runTask(p.cubit.init()).failure);
        QVERIFY(!p.server.lastRequest().hasHeader("Authorization"));
    }

    // A failed refresh shows the error under the header and keeps the group on screen.
    void failedRefreshKeepsTheGroup() {
        Page p(&m_student.repo);
        QVERIFY(p.started);
        p.server.on(detailPath, CannedAnswer::envelope(true, group({{7}, {8}})));
        QVERIFY(!runTask(p.cubit.init()).failure);
        // The new answer takes the place of the earlier one for this path, so the first read
        // succeeds and only the refresh meets the 500.
        p.server.on(detailPath, CannedAnswer::json(500, QJsonObject{}));
        QVERIFY(runTask(p.cubit.refresh()).failure);
        // Both must hold together: the status turns to error while the detail from the first read
        // stays. Clearing the detail on failure would empty the page.
        QCOMPARE(int(p.cubit.state().examPageStatus), int(ExamPageStatus::error));
        QVERIFY(p.cubit.state().hasDetail());
        QCOMPARE(p.cubit.state().examDetail->id, groupId);
    }

    // Signed out, every purchase control leads to the sign-in screen, which returns to the
    // group's path, and nothing is ordered; a paid exam goes to the payment page with its product
    // type, under the group (whose id the payment page reports its result for).
    void purchaseRoutes() {
        Page p(&m_student.repo);
        QVERIFY(p.started);
        // Exam 7 costs the default 50000 and exam 8 is free, so the signed-out taps below cover
        // the group, a paid exam and a free one.
        p.server.on(detailPath, CannedAnswer::envelope(true, group({{7}, {8, false, false, 0}})));
        QVERIFY(!runTask(p.cubit.init()).failure);
        QSignalSpy navigate(&p.cubit, &ExamCubit::navigate);

        StoredStudent::signOut();
        p.cubit.onBuyGroupTapped();
        p.cubit.onBuyExamTapped(0);
        p.cubit.onBuyExamTapped(1);
        // The free exam counts among the three: without a student it may not be ordered directly
        // and leads to sign-in like the others.
        QTRY_COMPARE(navigate.count(), 3);
        for (const QList<QVariant>& n : navigate)
            QCOMPARE(n.at(0).toString(), QStringLiteral("/auth/otp?redirectLocation=") + pageLocation);

        navigate.clear();
        StoredStudent::signIn();
        p.cubit.onBuyGroupTapped();
        // The free exam at index 1 is left alone here, because a signed-in tap on it would place
        // an order and spoil the count of zero at the end.
        p.cubit.onBuyExamTapped(0);
        QTRY_COMPARE(navigate.count(), 2);
        // The route carries the product type and then the product id: 3/40 for the group, 5/7 for
        // exam 7. CourseId is the group in both, including when a single exam is bought.
        QCOMPARE(navigate.at(0).at(0).toString(),
                 QStringLiteral("/dashboard/course/40/payment/3/40?CourseId=40"));
        QCOMPARE(navigate.at(1).at(0).toString(),
                 QStringLiteral("/dashboard/course/40/payment/5/7?CourseId=40"));
        QCOMPARE(count(p.server, checkoutPath), 0);
    }

    // A free exam is ordered once however often it is tapped; bought outright it is announced
    // (even when reading the group again fails), with something left to pay the payment page
    // opens instead.
    void freePurchase_data() {
        // The rows cast their amounts to qint64 because Qt Test requires each value to have
        // exactly the type of its column; a plain 0 would be an int and stop the run.
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<bool>("reloadFails");
        QTest::newRow("nothing to pay") << qint64(0) << false;
        QTest::newRow("nothing to pay, reload fails") << qint64(0) << true;
        QTest::newRow("something left to pay") << qint64(1000) << false;
    }
    void freePurchase() {
        QFETCH(qint64, amount);
        QFETCH(bool, reloadFails);
        Page p(&m_student.repo);
        QVERIFY(p.started);
        p.server.on(detailPath, CannedAnswer::envelope(true, group({{7, false, false, 0}})));
        QVERIFY(!runTask(p.cubit.init()).failure);
        CannedAnswer order = checkout(amount);
        // The delay keeps the first order unanswered while the further taps arrive; with an
        // instant answer they might come after it and prove nothing.
        order.delayMs = 200;
        p.server.on(checkoutPath, order);
        if (reloadFails)
            p.server.on(detailPath, CannedAnswer::json(500, QJsonObject{}));
        // A purchase is announced on the application's snack bar and not through the cubit's own
        // notice signal, so this is where the spy listens.
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        QSignalSpy navigate(&p.cubit, &ExamCubit::navigate);

        // The first tap's task, to see how it ends; the others as the page starts them.
        auto first = std::make_shared<TaskResult<bool>>();
        auto tap = detail::collectVoid(p.cubit.freePurchaseTapped(7, ExamCubit::oneExamProduct), first);
        // The mark is the product type and id, here 5 and 7, and it is already set when the call
        // returns. That is what lets the very next tap see that a purchase is under way.
        QCOMPARE(p.cubit.state().purchasing, QStringLiteral("5:7"));
        p.cubit.onBuyExamTapped(0); // the second tap of a double tap
        // The group is a paid product, so this tap would normally open its payment page. The
        // navigation counts below show that one running purchase holds back the others too, not
        // just a repeat of itself.
        p.cubit.onBuyGroupTapped();
        QTRY_VERIFY(first->finished);
        // A failed reload still surfaces as the task's failure, although the purchase went through
        // and is announced. The purchase mark must be cleared on that path as well, or no further
        // purchase could start.
        QVERIFY2(bool(first->failure) == reloadFails, qPrintable(failureText(first->failure)));
        QVERIFY(p.cubit.state().purchasing.isEmpty());
        QCOMPARE(count(p.server, checkoutPath), 1);
        // The group is read again only after a completed purchase. With 1000 left to pay nothing
        // is owned yet, so the order stays the last request.
        QCOMPARE(p.server.requests().constLast().path == detailPath, amount == 0);
        // Request 0 is the group read by init(), so the order is request 1.
        const QJsonObject body = QJsonDocument::fromJson(p.server.requests().at(1).body).object();
        QCOMPARE(body.value("academyProductId").toInt(), 7);
        QCOMPARE(body.value("academyProductTypeId").toInt(), 5);
        int announced = 0;
        // The snack bar is shared, so other notices are let through and only the exact success
        // text with the success type is counted.
        for (const QList<QVariant>& n : notices)
            announced += n.at(0).toString() == successText && n.at(1).toInt() == int(SnackType::Success);
        if (amount == 0) {
            QCOMPARE(announced, 1);
            QCOMPARE(navigate.count(), 0);
        } else {
            QCOMPARE(announced, 0);
            QCOMPARE(navigate.count(), 1);
            QCOMPARE(navigate.at(0).at(0).toString(),
                     QStringLiteral("/dashboard/course/40/payment/5/7?CourseId=40"));
        }
    }

    void onlineExamLink_data() {
        // The link is only a carrier for its RefId query item. It counts when it appears exactly
        // once, under that name and with a value; otherwise nothing opens.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("refId"); // empty: nothing opens
        QTest::newRow("reference") << "https://site.test/OnlineExams/Start?RefId=ab12"
                                   << "ab12";
        // The value must come out decoded: %2B becomes a plus sign, neither left as it is nor
        // turned into a space.
        QTest::newRow("encoded reference") << "https://site.test/Start?x=1&RefId=a%2Bb"
                                           << "a+b";
        QTest::newRow("empty answer") << ""
                                      << "";
        QTest::newRow("no reference") << "https://site.test/OnlineExams/Start"
                                      << "";
        QTest::newRow("empty reference") << "https://site.test/Start?RefId="
                                         << "";
        // The first equals sign ends the key, so this query has one item x whose value is
        // "RefId=ab12". A plain text search for "RefId=" would wrongly accept it.
        QTest::newRow("reference inside another value") << "https://site.test/Start?x=RefId=ab12"
                                                        << "";
        // With two different values there is no telling which is meant, so neither is used.
        QTest::newRow("two references") << "https://site.test/Start?RefId=a&RefId=b"
                                        << "";
    }
    void onlineExamLink() {
        QFETCH(QString, link);
        QFETCH(QString, refId);
        Page p(&m_student.repo);
        QVERIFY(p.started);
        p.server.on(detailPath, CannedAnswer::envelope(true, group({{7, true}}, false, {7})));
        QVERIFY(!runTask(p.cubit.init()).failure);
        p.server.on(linkPath, CannedAnswer::envelope(true, link));
        QSignalSpy opened(&p.cubit, &ExamCubit::openOnlineExam);

        p.cubit.onEnterTapped(0);
        // The request is awaited first, then the end of the work. The busy id is also 0 before
        // anything starts, so waiting for that alone could pass too early.
        QTRY_COMPARE(count(p.server, linkPath), 1);
        QTRY_COMPARE(p.cubit.state().busyOnlineExamId, 0);
        // The request must carry the online exam's id, 7 * 100 + 11, and not the exam's own 7.
        QCOMPARE(QJsonDocument::fromJson(p.server.lastRequest().body).object().value("onlineExamId").toInt(),
                 711);
        QCOMPARE(opened.count(), refId.isEmpty() ? 0 : 1);
        if (!refId.isEmpty())
            QCOMPARE(opened.at(0).at(0).toString(), refId);
    }

    // The entrance card and the report are saved under their fixed names and opened, only when
    // their bytes are of their kind; a refused download is told to the student (the download
    // service has no notice of its own). With the page's download control, its progress ends at
    // the saved file.
    void savedFiles_data() {
        QTest::addColumn<bool>("report");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("withControl");
        QTest::addColumn<QString>("name"); // a pattern, or the notice when refused
        QTest::newRow("entrance card")
            << false << 200 << jpeg << false << "^Entrance_card__4567_\\d{13}\\.jpeg$";
        QTest::newRow("entrance card, with the control")
            << false << 200 << jpeg << true << "^Entrance_card__4567_\\d{13}\\.jpeg$";
        // The server still labels this body image/jpeg, as it does for every card, so it can only
        // be refused by looking at its bytes.
        QTest::newRow("entrance card that is a PDF")
            << false << 200 << pdf << false << "فایل دریافت شده معتبر نیست.";
        QTest::newRow("entrance card that is a page")
            << false << 200 << QByteArray("<html>error</html>") << true << "فایل دریافت شده معتبر نیست.";
        // Refused by the service: the web-service client's own notice, once.
        QTest::newRow("entrance card refused")
            << false << 500 << jpeg << false << "مشکل داخلی در سرویس رخ داده";
        QTest::newRow("report") << true << 200 << pdf << true << "^quiz_result_4011_4567_\\d{13}\\.pdf$";
        QTest::newRow("report that is a picture")
            << true << 200 << jpeg << false << "فایل دریافت شده معتبر نیست.";
        // A success status with no bytes at all is refused like a wrong kind of file, so no empty
        // file is saved or opened.
        QTest::newRow("empty report")
            << true << 200 << QByteArray() << false << "فایل دریافت شده معتبر نیست.";
        QTest::newRow("report refused") << true << 404 << pdf << true << "یافت نشد!";
    }
    void savedFiles() {
        QFETCH(bool, report);
        QFETCH(int, status);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, withControl);
        QFETCH(QString, name);
        // The name column has two meanings, and the leading ^ tells them apart: with it the text
        // is a pattern for the saved file, without it the notice expected after a refusal.
        const bool refused = !name.startsWith(QLatin1Char('^'));
        Page p(&m_student.repo);
        QVERIFY(p.started);
        // Owned and closed for entry with results open (the report), or open in person (the card).
        p.server.on(detailPath,
                    CannedAnswer::envelope(true, group({{40, !report, true}}, true, {}, report ? 1 : 2)));
        QVERIFY(!runTask(p.cubit.init()).failure);
        p.server.on(report ? reportPath : cardPath,
                    CannedAnswer::raw(status, bytes, report ? "application/pdf" : "image/jpeg"));
        QSignalSpy notices(&p.cubit, &ExamCubit::notice);
        // The control is always created but only passed on in some rows. When it is not passed it
        // stays idle, so the check that it is not running holds for every row.
        FileDownload control;

        if (report)
            p.cubit.onResultTapped(0, withControl ? &control : nullptr);
        else
            p.cubit.onEnterTapped(0, withControl ? &control : nullptr);
        QTRY_COMPARE(count(p.server, report ? reportPath : cardPath), 1);
        QTRY_COMPARE(p.cubit.state().busyOnlineExamId, 0);
        QVERIFY(!control.running());
        // The download went with the student's token.
        QCOMPARE(p.server.lastRequest().header("Authorization"), QByteArray("Bearer tkn-1"));

        const QStringList files = filesInDownloads();
        if (refused) {
            QCOMPARE(files, QStringList{});
            // A refusal must leave nothing behind in either folder, neither a finished file nor a
            // partial one.
            QCOMPARE(QDir(m_partial.path()).entryList(QDir::Files), QStringList{});
            QCOMPARE(m_opened.size(), 0);
            if (status != 200) {
                // The service's refusal is told by its client, not a second time here.
                QTRY_COMPARE(p.notices.size(), 1);
                // Notices arrive by two ways: the client's through the stack, the cubit's through
                // its signal. A refusal by status uses only the first and a refusal by content
                // only the second, so the student is told once.
                QCOMPARE(p.notices.first().fa, name);
                QCOMPARE(notices.count(), 0);
                return;
            }
            QCOMPARE(notices.count(), 1);
            QCOMPARE(notices.at(0).at(0).toString(), name);
            QCOMPARE(notices.at(0).at(1).toInt(), int(SnackType::Error));
            return;
        }
        QCOMPARE(files.size(), 1);
        QVERIFY2(QRegularExpression(name).match(files.first()).hasMatch(), qPrintable(files.first()));
        QFile saved(QDir(m_downloads.path()).filePath(files.first()));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().toLocalFile(), saved.fileName());
        // The student is told the file's name, in the active language (English in this program).
        QCOMPARE(notices.count(), 1);
        const QString told = notices.at(0).at(0).toString();
        // The Persian text opens with an invisible right-to-left mark, which is part of the
        // comparison and must be kept when the text is edited.
        QVERIFY2(told == QStringLiteral("\u200F«%1» در پوشه دانلودها ذخیره شد.").arg(files.first()) ||
                     told == QStringLiteral("\"%1\" is saved in the Downloads folder.").arg(files.first()),
                 qPrintable(told));
        QCOMPARE(notices.at(0).at(1).toInt(), int(SnackType::Success));
        if (withControl) {
            QCOMPARE(control.savedPath(), saved.fileName());
            QCOMPARE(control.received(), qint64(bytes.size()));
        }
    }

    // Before the results are open the three buttons only ask the student to wait; after, each
    // does its own thing.
    void resultButtonsWait_data() {
        QTest::addColumn<bool>("open");
        QTest::newRow("results not open") << false;
        QTest::newRow("results open") << true;
    }
    void resultButtonsWait() {
        QFETCH(bool, open);
        Page p(&m_student.repo);
        QVERIFY(p.started);
        ExamSpec exam{40, false, open};
        // Both links are present in both rows, so when nothing opens before the results are out,
        // the cause is the wait and not a missing link.
        exam.analysis = QStringLiteral("https://cdn.test/analysis.mp4");
        exam.questions = QStringLiteral("https://cdn.test/q.pdf");
        p.server.on(detailPath, CannedAnswer::envelope(true, group({exam}, true)));
        p.server.on(reportPath, CannedAnswer::raw(200, pdf, "application/pdf"));
        QVERIFY(!runTask(p.cubit.init()).failure);
        QCOMPARE(int(p.cubit.tileAction(0)), int(ExamTileAction::ResultButtons));
        QSignalSpy notices(&p.cubit, &ExamCubit::notice);
        QSignalSpy video(&p.cubit, &ExamCubit::playVideo);
        QSignalSpy sheet(&p.cubit, &ExamCubit::openQuestionSheet);

        p.cubit.onAnalysisTapped(0);
        p.cubit.onQuestionsTapped(0);
        p.cubit.onResultTapped(0);
        if (!open) {
            // The notices are counted without waiting, so the taps must answer at once.
            QCOMPARE(notices.count(), 3);
            for (const QList<QVariant>& n : notices) {
                QCOMPARE(n.at(0).toString(), QStringLiteral("لطفا تا پایان آزمون منتظر باشید!"));
                QCOMPARE(n.at(1).toInt(), int(SnackType::Warning));
            }
            // An absence cannot be polled for, so the event loop is given some time in which a
            // late signal or request would show up.
            QTest::qWait(100);
            QCOMPARE(video.count(), 0);
            QCOMPARE(sheet.count(), 0);
            QCOMPARE(count(p.server, reportPath), 0);
            return;
        }
        // The video and the question sheet are announced during the tap itself; only the report
        // depends on the server and has to be waited for. Its success notice is the only one of
        // the three taps.
        QCOMPARE(video.count(), 1);
        QCOMPARE(video.at(0).at(0).toString(), QStringLiteral("https://cdn.test/analysis.mp4"));
        QCOMPARE(sheet.count(), 1);
        QTRY_COMPARE(count(p.server, reportPath), 1);
        QTRY_COMPARE(filesInDownloads().size(), 1);
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices.at(0).at(1).toInt(), int(SnackType::Success));
    }

    // "مشاهده نتایج" tapped twice at once saves one report; tapped again later, the saved report
    // is opened again instead of being fetched a second time.
    void reportSavedOnceThenOpenedAgain() {
        Page p(&m_student.repo);
        QVERIFY(p.started);
        p.server.on(detailPath, CannedAnswer::envelope(true, group({{40, false, true}}, true, {}, 1)));
        QVERIFY(!runTask(p.cubit.init()).failure);
        p.server.on(reportPath, CannedAnswer::raw(200, pdf, "application/pdf"));
        QSignalSpy notices(&p.cubit, &ExamCubit::notice);
        FileDownload control;

        // The returned work deletes itself when it ends, and QPointer then turns null. This gives
        // a reliable end to wait for, after which requests and files can be compared without
        // polling.
        QPointer<PendingWork> work = p.cubit.onResultTapped(0, &control);
        QVERIFY(work);
        // While the first work is running a second tap starts nothing and returns null, so there
        // is no second request and no second file.
        QVERIFY(!p.cubit.onResultTapped(0, &control)); // the second tap of a double tap
        QTRY_VERIFY(!work);                            // ended (and gone)
        QCOMPARE(count(p.server, reportPath), 1);
        QCOMPARE(filesInDownloads().size(), 1);
        QCOMPARE(m_opened.size(), 1);

        QPointer<PendingWork> again = p.cubit.onResultTapped(0, &control);
        QTRY_VERIFY(!again);
        // The count is still 1 after the second round, so the report was not fetched again, while
        // the opener was called a second time.
        QCOMPARE(count(p.server, reportPath), 1);
        QCOMPARE(filesInDownloads().size(), 1);
        QCOMPARE(m_opened.size(), 2);
        // The same address both times means that the saved file itself was opened again, not a new
        // copy under another name.
        QCOMPARE(m_opened.at(1), m_opened.at(0));
        QCOMPARE(notices.count(), 2);
        for (const QList<QVariant>& n : notices)
            QVERIFY(n.at(0).toString().contains(filesInDownloads().first()));
    }
};

// Provides main() with an application object, which the signals and waits above need. The class is
// declared in a source file, so its generated meta-object code has to be included after it.
QTEST_MAIN(TestExamCubit)
#include "tst_exam_cubit.moc"
