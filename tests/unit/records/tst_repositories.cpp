// The content and exam repositories against a local server: each operation's method, path,
// token, exact query keys and body, and how the answer becomes records.
#include "business_stack.h"
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_urls.h"
#include "domains/business_repository/business_repository.h"
#include "domains/exam_repository/exam_repository.h"
#include "fixtures.h"
#include "local_http_server.h"
#include "task_runner.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace nivaro;
using namespace nivaro::test;
using namespace std::chrono_literals;

namespace {

// Calls the repositories over real HTTP against a local server and checks both ends of the
// exchange: the request the server recorded, and the record or typed failure the caller got back.
// A table pairs calls with the requests they should produce, and requests() plays one row at a
// time; the later tests script their own answers. A test builds a Harness, sets the server's
// fallback answer, drives a repository coroutine through run(), then inspects the TaskResult and
// the last request. The fallback has to be set before the call it answers, and the fixtures must
// be loaded before "$Course"-style references are resolved.
QJsonValue json(const char* text) {
    // A JSON document needs an object or array at its root, so the text is wrapped in brackets and
    // taken out again. This lets bare values through: "null" is parsed as [null] and comes back as
    // a Null value. Text that does not parse gives an empty array, whose at(0) is Undefined
    // instead of a crash.
    return resolve(QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0));
}

// Lives at namespace scope so that lambdas with an empty capture list can still use it.
const QString token = QStringLiteral("tok-123");

// A stack with both repositories talking to one local server. Tests build their own, so request
// counts, fallback answers and notices do not carry over from one test or table row to the next.
struct Harness : BusinessStack {
    // The exam calls go to the site's address: here the same local server.
    Harness() { exams = std::make_unique<ExamRepository>(*client, *urls); }
    // Belongs to the derived class, so it is destroyed before the base's client and urls that it
    // was built from.
    std::unique_ptr<ExamRepository> exams;
};

using Call = std::function<QCoro::Task<>(Harness&)>;

// One expected exchange. Rows fill the fields by position, so a new or moved field affects the
// whole table. The text pointers refer to string literals, which keeps them valid when a Case is
// copied.
struct Case {
    // Becomes the Qt Test row label, so it should tell rows apart in the test output.
    const char* name;
    // Takes the Harness as an argument, which lets the table be built before any server exists.
    Call call;
    const char* method;
    const char* path;
    // False is a demand too: the Authorization header must then be absent, not merely ignored.
    bool withToken;
    // Written in decoded form, so non-Latin search text appears as plain letters. An empty string
    // means that no query items may be sent.
    const char* query; // "&"-joined, sorted
    // Compared as a JSON object: key order is free but letter case counts, as in
    // "SampleQuestionId" for adding a favorite and "sampleQuestionId" for removing it.
    const char* body;  // JSON, or nullptr: not checked
    // Must be something the called method can decode, or the row fails even when its request is
    // right. "$Name" stands for the fixture of that name.
    const char* value; // the answer's "Value"
};

// Builds the table afresh on every call. requests_data() and requests() call it separately and
// agree on a row by its index alone, so the order must not vary between calls.
QList<Case> cases() {
    using O = std::nullopt_t;
    // One constant serves optional flags and optional numbers alike. It is local, so a row that
    // passes it needs a [=] capture, while rows without it can leave the capture list empty.
    const O none = std::nullopt;
    return {
        {"courses, no filter",
         [=](Harness& h) -> QCoro::Task<> { co_await h.business->readCourses(none, none, none, {}); }, "GET",
         "/v1/Trainings/Courses", false,
         "CourseCategoryTypeId=1&PageNumber=1&PageSize=100000&SearchWith=Title", nullptr,
         R"({"Data": ["$Course"]})"},
        {"courses, every filter",
         [](Harness& h) -> QCoro::Task<> {
             // A false filter is a value and not an omission: it must arrive as
             // FilterFreePrice=false, while an empty optional leaves the key out, as in the row
             // above. The numbers 3 and 12 must land in LessonId and LevelId in that order, and
             // the Persian text exercises the encoding of SearchValue.
             co_await h.business->readCourses(false, 3, 12, QStringLiteral("فیزیک"));
         },
         "GET", "/v1/Trainings/Courses", false,
         "CourseCategoryTypeId=1&FilterFreePrice=false&LessonId=3&LevelId=12&PageNumber=1&PageSize=100000&"
         "SearchValue=فیزیک&SearchWith=Title",
         nullptr, R"({"Data": []})"},
        {"exam groups",
         [=](Harness& h) -> QCoro::Task<> { co_await h.business->readExamGroups(true, none, none, {}); },
         "GET", "/v1/Trainings/Courses", false,
         "CourseCategoryTypeId=2&FilterFreePrice=true&PageNumber=1&PageSize=100000&SearchWith=Title", nullptr,
         R"({"Data": ["$ExamGroup"]})"},
        {"booklet groups",
         [=](Harness& h) -> QCoro::Task<> { co_await h.business->readBookletGroups(none, 12, {}); }, "GET",
         "/v1/Trainings/BookletGroups", false, "LevelId=12&PageNumber=1&PageSize=100000&SearchWith=Title",
         nullptr, R"({"Data": ["$BookletGroup"]})"},
        {"question groups",
         [=](Harness& h) -> QCoro::Task<> {
             // Setting the lesson and leaving out the level shows up swapped arguments: the query
             // must hold LessonId=3 and no LevelId.
             co_await h.business->readQuestionGroups(3, none, QStringLiteral("x"));
         },
         "GET", "/v1/Trainings/SampleQuestionGroups", false,
         "LessonId=3&PageNumber=1&PageSize=100000&SearchValue=x&SearchWith=Title", nullptr,
         R"({"Data": ["$QuestionGroup"]})"},
        {"videos",
         [=](Harness& h) -> QCoro::Task<> { co_await h.business->readVideos(true, none, none, {}); }, "GET",
         "/v1/Trainings/TrainingVideos", false, "IsVip=true&PageNumber=1&PageSize=100000&SearchWith=Title",
         nullptr, R"({"Data": ["$Video"]})"},
        {"courses section",
         [=](Harness& h) -> QCoro::Task<> { co_await h.business->readCoursesSection(none, 12, {}, 5); },
         "GET", "/v1/Trainings/Courses/Section/5", false,
         "CourseCategoryTypeId=1&LevelId=12&PageNumber=1&PageSize=100000&SearchWith=Title", nullptr,
         R"({"Title": "t", "Data": ["$Course"]})"},
        {"exam groups section",
         [=](Harness& h) -> QCoro::Task<> { co_await h.business->readExamGroupsSection(false, none, {}, 6); },
         "GET", "/v1/Trainings/Courses/Section/6", false,
         "CourseCategoryTypeId=2&FilterFreePrice=false&PageNumber=1&PageSize=100000&SearchWith=Title",
         nullptr, R"({"Title": "t", "Data": ["$ExamGroup"]})"},
        {"booklet groups section",
         [=](Harness& h) -> QCoro::Task<> { co_await h.business->readBookletGroupsSection(none, {}, 7); },
         "GET", "/v1/Trainings/BookletGroups/Section/7", false,
         "PageNumber=1&PageSize=100000&SearchWith=Title&SectionId=7", nullptr,
         R"({"Title": "t", "Data": []})"},
        {"question groups section",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readQuestionGroupsSection(11, {}, 8); },
         "GET", "/v1/Trainings/SampleQuestionGroups/Section/8", false,
         "LevelId=11&PageNumber=1&PageSize=100000&SearchWith=Title", nullptr,
         R"({"Title": "t", "Data": []})"},
        {"videos section",
         [=](Harness& h) -> QCoro::Task<> { co_await h.business->readVideosSection(false, none, 9, {}); },
         "GET", "/v1/Trainings/TrainingVideos/Section/9", false,
         "IsVip=false&PageNumber=1&PageSize=100000&SearchWith=Title", nullptr,
         R"({"Title": "t", "Data": []})"},
        {"course detail signed out",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readCourseDeTail(7, {}); }, "GET",
         "/v1/Trainings/Courses/7", false, "", nullptr, R"("$CourseDetail")"},
        {"course detail signed in",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readCourseDeTail(7, token); }, "GET",
         "/v1/Trainings/Courses/7", true, "", nullptr, R"("$CourseDetail")"},
        {"exam detail", [](Harness& h) -> QCoro::Task<> { co_await h.business->readExamDeTail(9, token); },
         "GET", "/v1/Trainings/Courses/9", true, "", nullptr, R"("$ExamDetail")"},
        {"booklet group",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readBookletGroup(2, token); }, "GET",
         "/v1/Trainings/BookletGroups/2", true, "", nullptr, R"("$BookletGroupDetail")"},
        {"question group", [](Harness& h) -> QCoro::Task<> { co_await h.business->readQuestionGroup(5, {}); },
         "GET", "/v1/Trainings/SampleQuestionGroups/5", false, "", nullptr, R"("$QuestionGroupDetail")"},
        {"video", [](Harness& h) -> QCoro::Task<> { co_await h.business->readVideo(11, token); }, "GET",
         "/v1/Trainings/TrainingVideos/11", true, "", nullptr, R"("$VideoDetail")"},
        {"homework", [](Harness& h) -> QCoro::Task<> { co_await h.business->readHomework(61, token); }, "GET",
         "/v1/Trainings/Homeworks/61", true, "", nullptr, R"("$Homework")"},
        {"home dashboard", [](Harness& h) -> QCoro::Task<> { co_await h.business->readContents(0); }, "GET",
         "/v1/Contents/AppContents/0", false, "", nullptr, R"("$Contents")"},
        {"academy count", [](Harness& h) -> QCoro::Task<> { co_await h.business->readAcademyCount(token); },
         "GET", "/v1/Trainings/MyAcademyCount", true, "", nullptr, R"("$AcademyCount")"},
        {"class link",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readOnlineClassLink(55, token); }, "GET",
         "/v1/Trainings/MyAcademyCount/JoinToClass/55", true, "", nullptr, R"("$OnlineClassLink")"},
        {"free class link",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readFreeOnlineClassLink(55, token); }, "GET",
         "/v1/Trainings/FreeOnlineClasses/GetLink", true, "ClassId=55", nullptr, R"("$OnlineClassLink")"},
        {"search",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readSearch(true, false, 12, "abc"); }, "GET",
         "/v1/Trainings/Search", false,
         "FilterFreePrice=true&IsVip=false&LevelId=12&PageNumber=1&PageSize=100000&SearchValue=abc&"
         "SearchWith=Title",
         nullptr, R"("$Search")"},
        {"levels", [](Harness& h) -> QCoro::Task<> { co_await h.business->readEducationalLevels(); }, "GET",
         "/v1/Trainings/Levels", false, "", nullptr, R"(["$EducationalLevel"])"},
        {"lessons", [](Harness& h) -> QCoro::Task<> { co_await h.business->readLessons(12); }, "GET",
         "/v1/Trainings/Lessons/12", false, "", nullptr, R"(["$Lesson"])"},
        {"provinces", [](Harness& h) -> QCoro::Task<> { co_await h.business->readProvinces(); }, "GET",
         "/v1/BasicDefinitions/Provinces", false, "", nullptr, R"(["$Province"])"},
        {"cities", [](Harness& h) -> QCoro::Task<> { co_await h.business->readcities(8); }, "GET",
         "/v1/BasicDefinitions/Cities/8", false, "", nullptr, R"(["$City"])"},
        {"my courses", [](Harness& h) -> QCoro::Task<> { co_await h.business->readMyCourse(token); }, "GET",
         "/v1/Trainings/StudentCourses/1", true, "PageNumber=1&PageSize=100000", nullptr,
         R"({"Data": ["$Course"]})"},
        {"my exams", [](Harness& h) -> QCoro::Task<> { co_await h.business->readMyExams(token); }, "GET",
         "/v1/Trainings/StudentCourses/2", true, "PageNumber=1&PageSize=100000", nullptr,
         R"({"Data": ["$ExamGroup"]})"},
        {"my booklets", [](Harness& h) -> QCoro::Task<> { co_await h.business->readMyBooklet(token); }, "GET",
         "/v1/Trainings/StudentCourses/ReadHasBooklet", true, "PageNumber=1&PageSize=100000", nullptr,
         R"({"Data": ["$Course"]})"},
        {"my homework", [](Harness& h) -> QCoro::Task<> { co_await h.business->readMyHomework(token); },
         "GET", "/v1/Trainings/StudentCourses/ReadHasHomWork", true, "PageNumber=1&PageSize=100000", nullptr,
         R"({"Data": []})"},
        {"my quizzes", [](Harness& h) -> QCoro::Task<> { co_await h.business->readMyQuiz(token); }, "GET",
         "/v1/Trainings/StudentCourses/ReadHasQuezs", true, "PageNumber=1&PageSize=100000", nullptr,
         R"({"Data": []})"},
        {"course booklets",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readCourseBooklets(7, token); }, "GET",
         "/v1/Contents/Booklets/ByCourseId/7", true, "", nullptr,
         R"([{"CourseName": "c", "CourseMeetingName": "m", "CourseMeetingBooklets": ["$MeetingBooklet"]}])"},
        {"course homeworks",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readCourseHomeworks(7, token); }, "GET",
         "/v1/Trainings/Homeworks/ByCourseId/7", true, "", nullptr,
         R"([{"CourseName": "c", "CourseMeetingName": "m", "CourseMeetingHomeworks": ["$MeetingHomework"]}])"},
        {"course quizzes",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readCourseQuizzes(7, token); }, "GET",
         "/v1/OnlineExams/OnlineExams/QuezsByCourseId/7", true, "", nullptr, R"(["$CourseMeetingQuiz"])"},
        {"meeting videos",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readCourseMeetingVideo(101, token); }, "GET",
         "/v1/Trainings/CourseMeetingSections/CourseMeetingVideos/101", true, "", nullptr,
         R"("$CourseMeetingVideo")"},
        {"meeting booklets",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readCourseMeetingBooklet(101, token); },
         "GET", "/v1/Trainings/CourseMeetingSections/CourseMeetingBooklets/101", true, "", nullptr,
         R"({"CourseName": "c", "CourseMeetingName": "m", "CourseMeetingBooklets": []})"},
        {"meeting homework",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readCourseMeetingHomework(101, token); },
         "GET", "/v1/Trainings/CourseMeetingSections/CourseMeetingHomework/101", true, "", nullptr,
         R"({"CourseName": "c", "CourseMeetingName": "m", "CourseMeetingHomeworks": []})"},
        {"meeting quizzes",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readCourseMeetingQuiz(101, token); }, "GET",
         "/v1/Trainings/CourseMeetingSections/CourseMeetingQuezs/101", true, "", nullptr,
         R"("$CourseMeetingQuiz")"},
        {"quiz question file",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readQuizQuestion(900, token); }, "GET",
         "/v1/OnlineExams/OnlineExams/PDFQuestionPathLink/900", true, "", nullptr,
         R"({"PDFQuestionPath": null})"},
        {"quiz answer file",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->readQuizAnswerQuestion(900, token); }, "GET",
         "/v1/OnlineExams/OnlineExams/PDFQuestionAnswerLink/900", true, "", nullptr,
         R"({"PDFQuestionPath": "https://cdn.test/a.pdf"})"},
        {"exam link", [](Harness& h) -> QCoro::Task<> { co_await h.business->onlineExamLink(900, token); },
         "POST", "/v1/OnlineExams/StudentOnlineExamValidations/GetOnlineExamLink", true, "",
         R"({"onlineExamId": 900})", R"("https://site.test/exam/900")"},
        {"add favorite booklet",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->addFavorBooklet(21, token); }, "POST",
         "/v1/Trainings/StudentBookletFavorites", true, "", R"({"bookletId": 21})", "null"},
        {"remove favorite booklet",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->deleteFavorBooklet(21, token); }, "DELETE",
         "/v1/Trainings/StudentBookletFavorites", true, "", R"({"bookletId": 21})", "null"},
        {"add favorite question",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->addFavorQuestion(31, token); }, "POST",
         "/v1/Trainings/StudentSampleQuestionFavorites", true, "", R"({"SampleQuestionId": 31})", "null"},
        {"remove favorite question",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->deleteFavorQuestion(31, token); }, "DELETE",
         "/v1/Trainings/StudentSampleQuestionFavorites", true, "", R"({"sampleQuestionId": 31})", "null"},
        {"add favorite video",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->addFavorVideo(token, 11); }, "POST",
         "/v1/Trainings/StudentTrainingVideoFavorites", true, "", R"({"TrainingVideoId": 11})", "null"},
        {"remove favorite video",
         [](Harness& h) -> QCoro::Task<> { co_await h.business->deleteFavorVideo(token, 11); }, "DELETE",
         "/v1/Trainings/StudentTrainingVideoFavorites", true, "", R"({"trainingVideoId": 11})", "null"},
        {"favorite booklets",
         [=](Harness& h) -> QCoro::Task<> { co_await h.business->readFavorBooklet(none, 12, token); }, "GET",
         "/v1/Trainings/StudentBookletFavorites", true,
         "LevelId=12&PageNumber=1&PageSize=100000&SearchWith=Title", nullptr, R"({"Data": ["$Booklet"]})"},
        {"favorite questions",
         [=](Harness& h) -> QCoro::Task<> { co_await h.business->readFavorQuestion(true, none, token); },
         "GET", "/v1/Trainings/StudentSampleQuestionFavorites", true,
         "IsVip=true&PageNumber=1&PageSize=100000&SearchWith=Title", nullptr, R"({"Data": ["$Question"]})"},
        {"favorite videos",
         [=](Harness& h) -> QCoro::Task<> { co_await h.business->readFavorVideos(none, none, token); }, "GET",
         "/v1/Trainings/StudentTrainingVideoFavorites", true, "PageNumber=1&PageSize=100000&SearchWith=Title",
         nullptr, R"({"Data": ["$Video"]})"},
        {"transactions", [](Harness& h) -> QCoro::Task<> { co_await h.business->readTransactions(token); },
         "GET", "/v1/Financials/Transactions/TransactionDetail", true, "", nullptr, R"("$Transaction")"},
        {"homework answer",
         [](Harness& h) -> QCoro::Task<> {
             // The data URL travels as plain text in the JSON field filePath, next to the homework
             // id, and must arrive unchanged.
             co_await h.business->uploadHomework(QStringLiteral("data:application/pdf;base64,JVBERg=="), 61,
                                                 token);
         },
         "POST", "/v1/Trainings/Homeworks/AddAnswer", true, "",
         R"({"filePath": "data:application/pdf;base64,JVBERg==", "homeWorkId": 61})", "null"},
        {"exam questions",
         [](Harness& h) -> QCoro::Task<> { co_await h.exams->getExamData(QStringLiteral("r-1")); }, "GET",
         "/OnlineExams/StudentOnlineExamQuestions/Read", false, "Id=r-1", nullptr, R"("$Exam")"},
        {"exam remaining time",
         [](Harness& h) -> QCoro::Task<> { co_await h.exams->getExamRemainingTime(900, token); }, "GET",
         "/OnlineExams/StudentOnlineExams/GetRemainingTime", true, "OnlineExamId=900", nullptr,
         R"("$ExamTiming")"},
        {"exam answer",
         [](Harness& h) -> QCoro::Task<> { co_await h.exams->answerTestQuestion(900, 1, 3, token); }, "POST",
         "/OnlineExams/StudentMultipleChoiceAnswers/AddOrUpdate", true, "",
         R"({"OnlineExamId": 900, "OnlineExamQuestionId": 1, "SelectedOption": 3})", "null"},
        {"exam answer cleared",
         [=](Harness& h) -> QCoro::Task<> { co_await h.exams->answerTestQuestion(900, 1, none, token); },
         "POST", "/OnlineExams/StudentMultipleChoiceAnswers/AddOrUpdate", true, "",
         R"({"OnlineExamId": 900, "OnlineExamQuestionId": 1, "SelectedOption": -1})", "null"},
        {"exam finalize", [](Harness& h) -> QCoro::Task<> { co_await h.exams->finalizeExam(900, token); },
         "POST", "/OnlineExams/StudentOnlineExams/Finalize", true, "OnlineExamId=900", nullptr, "null"},
    };
}

// Turns the recorded query into one comparable text, so the order in which a repository adds its
// keys does not matter: "b=2&a=1" becomes "a=1&b=2". Repeated keys are kept, so a key sent twice
// still causes a mismatch.
QString sortedQuery(const RecordedRequest& request) {
    QStringList items;
    // Full decoding turns percent escapes back into characters, which is what lets the table hold
    // the search text as it was typed.
    for (const auto& [key, value] : request.query().queryItems(QUrl::FullyDecoded))
        items << key + QLatin1Char('=') + value;
    // Sorts whole "key=value" items by character code. Expected strings must follow the same
    // order: SearchValue comes before SearchWith because V precedes W, and SearchWith comes before
    // SectionId because a precedes c.
    items.sort();
    // With no items this gives an empty string, which matches the rows whose query is "".
    return items.join(QLatin1Char('&'));
}

// Drives a repository coroutine to its end from ordinary test code, with one limit for the whole
// suite. An exception thrown by the call is kept in the result's failure, where the tests can look
// at its type.
template <class T> TaskResult<T> run(QCoro::Task<T> task) {
    // A QCoro task cannot be copied, so ownership has to be moved on.
    return runTask(std::move(task), 20000);
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, with initTestCase()
// ahead of the others.
class TstRepositories : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Paired with requests() by the _data suffix; renaming one without the other breaks the link.
    void requests_data();
    void requests();
    void answersBecomeRecords();
    void badElementFailsTheCall();
    void checkout();
    void refusals();
    void files();
    void remainingTimeFailsQuietly();
};

void TstRepositories::initTestCase() {
    // A failure here makes Qt Test skip the remaining tests, which would otherwise fail on
    // unresolved fixtures.
    QVERIFY(loadFixtures());
}

// Passes a plain index instead of the Case itself, because test data columns need a type known to
// Qt's metatype system and int already is one.
void TstRepositories::requests_data() {
    QTest::addColumn<int>("index");
    const QList<Case> all = cases();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all.at(i).name) << i;
}

// Plays one table row: answers with the row's value, makes the call, then compares the recorded
// request piece by piece.
void TstRepositories::requests() {
    QFETCH(int, index);
    // The copy must outlive the call. Rows with a [=] capture are coroutines that read the
    // captured value from the closure stored in this Case, and the list returned by cases() is
    // gone after this line.
    const Case c = cases().at(index);
    Harness h;
    QVERIFY(h.started);
    // Set before the call because the server answers from it. The row's value is wrapped in a
    // successful envelope.
    h.server.setFallback(CannedAnswer::envelope(true, json(c.value)));

    // The wrapper gives a call without a result a bool to return. Its closure is a temporary that
    // lasts until the end of this statement, long enough for run() to drive the coroutine; keeping
    // the task and running it in a later statement would leave it reading captures that no longer
    // exist.
    const TaskResult<bool> result = run([&]() -> QCoro::Task<bool> {
        co_await c.call(h);
        co_return true;
    }());
    // Checked before the failure, since a call that ran out of its limit has no outcome to
    // inspect.
    QVERIFY(result.finished);
    if (result.failure) {
        try {
            // An exception_ptr can only be examined by rethrowing it; this puts the error's own
            // text into the test report.
            std::rethrow_exception(result.failure);
        } catch (const NivaroError& e) {
            // QFAIL returns from the test, so the request checks below are not reached after a
            // failed call.
            QFAIL(qPrintable(e.text()));
        }
    }
    // lastRequest() shows one request, so without this count a repeated or additional request
    // would go unnoticed.
    QCOMPARE(h.server.requestCount(), 1);
    const RecordedRequest r = h.server.lastRequest();
    QCOMPARE(r.method, QByteArray(c.method));
    QCOMPARE(r.path, QString::fromUtf8(c.path));
    // Compares presence with the flag in both directions, so a signed-out call that sends an empty
    // bearer header fails as well.
    QCOMPARE(r.hasHeader("Authorization"), c.withToken);
    if (c.withToken)
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer ") + token.toUtf8());
    // The whole query is compared, so an unexpected extra key fails just as a missing one does.
    QCOMPARE(sortedQuery(r), QString::fromUtf8(c.query));
    // Rows with nullptr skip the body, including the POST of "exam finalize", whose exam id goes
    // in the query.
    if (c.body)
        QCOMPARE(QJsonDocument::fromJson(r.body).object(), json(c.body).toObject());
}

// Checks the other half of the exchange: that an answer reaches the caller as filled records, for
// a paged list, a single record, a bare string and the exam timing.
void TstRepositories::answersBecomeRecords() {
    Harness h;
    QVERIFY(h.started);
    // Two elements, so that the size check shows the whole list was read and not just its first
    // entry.
    h.server.setFallback(CannedAnswer::envelope(true, json(R"({"Data": ["$Course", "$Course"]})")));
    const auto courses = run(h.business->readMyCourse(token));
    // The value is an optional, so it is checked before being dereferenced; a failed call then
    // ends the test here.
    QVERIFY(courses.value);
    QCOMPARE(courses.value->size(), 2);
    // The id 7 comes from the Course fixture, so changing that fixture means changing this number.
    QCOMPARE(courses.value->at(1).id, 7);

    h.server.setFallback(CannedAnswer::envelope(true, json(R"("$CourseDetail")")));
    const auto detail = run(h.business->readCourseDeTail(7, token));
    QVERIFY(detail.value);
    // Needs the CourseDetail fixture to have at least one meeting, and that first meeting must be
    // accessible.
    QVERIFY(detail.value->courseMeetings.at(0).hasAccess);

    h.server.setFallback(CannedAnswer::envelope(true, json(R"("https://site.test/exam/900")")));
    const auto link = run(h.business->onlineExamLink(900, token));
    // Comparing against a filled optional also fails when the call left no value, so no separate
    // check is needed.
    QCOMPARE(link.value, std::optional<QString>(QStringLiteral("https://site.test/exam/900")));

    h.server.setFallback(CannedAnswer::envelope(true, json(R"("$ExamTiming")")));
    const auto timing = run(h.exams->getExamRemainingTime(900, token));
    QVERIFY(timing.value);
    QCOMPARE(timing.value->totalRemainingTime, 600);
}

// Answers of the wrong shape must fail the whole call with a DecodeError; a bad element is not
// dropped to return a shorter list.
void TstRepositories::badElementFailsTheCall() {
    Harness h;
    QVERIFY(h.started);
    QJsonObject bad = resolve(fixtures().value("Course")).toObject();
    // Starting from a good course and removing one field leaves a single cause for the failure.
    // The good course placed before it shows that elements already decoded do not rescue the call.
    bad.remove("Name");
    h.server.setFallback(
        CannedAnswer::envelope(true, QJsonObject{{"Data", QJsonArray{json(R"("$Course")"), bad}}}));
    const auto courses = run(h.business->readCourses(std::nullopt, std::nullopt, std::nullopt, {}));
    const auto error = failureAs<DecodeError>(courses);
    QVERIFY(error);
    // The error names the field that could not be read, which ties the failure to the removed
    // Name.
    QCOMPARE(error->key(), QStringLiteral("Name"));

    // A list answer whose Value is not an object.
    h.server.setFallback(CannedAnswer::envelope(true, QJsonArray{}));
    // An empty array as the Value is an error, unlike {"Data": []}, which the table uses as a
    // valid empty list.
    QVERIFY(failureAs<DecodeError>(run(h.business->readMyExams(token))));
    // A reference list whose Value is not an array; a lesson id that is not a number.
    h.server.setFallback(CannedAnswer::envelope(true, QJsonObject{}));
    QVERIFY(failureAs<DecodeError>(run(h.business->readProvinces())));
    h.server.setFallback(CannedAnswer::envelope(true, json(R"([{"Value": "abc", "Text": "x"}])")));
    QVERIFY(failureAs<DecodeError>(run(h.business->readLessons(12))));
    // The dashboard with an unknown section kind.
    QJsonObject contents = resolve(fixtures().value("Contents")).toObject();
    // QJsonObject hands out the array as a copy, so appending changes only this local one. It has
    // to be assigned back to contents before the answer is built.
    QJsonArray sections = contents["Sections"].toArray();
    sections.append(QJsonObject{{"Id", 9}, {"Type", "x"}, {"TypeId", 9}});
    contents["Sections"] = sections;
    h.server.setFallback(CannedAnswer::envelope(true, contents));
    const auto dashboard = failureAs<DecodeError>(run(h.business->readContents(0)));
    QVERIFY(dashboard);
    // Fixes only the end of the message, leaving room for text in front of it.
    QVERIFY(dashboard->text().endsWith(QStringLiteral("Unknown section type: 9")));
}

// Places orders without a discount code, with one, and with a refused product type, all against
// the same payment answer, and reads the request body after the accepted ones.
void TstRepositories::checkout() {
    Harness h;
    QVERIFY(h.started);
    h.server.setFallback(CannedAnswer::envelope(true, json(R"("$PaymentDetail")")));

    const auto first = run(h.business->addOrder({}, 7, 1, token));
    QVERIFY(first.value);
    QCOMPARE(first.value->bankPaymentUrl, QStringLiteral("https://bank.test/pay/1"));
    // Read before the next order is placed, because lastRequest() then refers to the newer
    // request.
    const QJsonObject a = QJsonDocument::fromJson(h.server.lastRequest().body).object();
    QCOMPARE(h.server.lastRequest().path, QStringLiteral("/v1/Contents/Orders/Checkout"));
    QCOMPARE(h.server.lastRequest().header("Authorization"), QByteArray("Bearer ") + token.toUtf8());
    // With no discount code the key is left out altogether, not sent as empty or null.
    QVERIFY(!a.contains("disCountCode"));
    QCOMPARE(a.value("academyProductId").toInt(), 7);
    QCOMPARE(a.value("academyProductTypeId").toInt(), 1);
    // Anchored at both ends, so any additional parameter breaks the match. The group captures the
    // digits after Force=, which are compared between the two orders below; "…&Force=123" would
    // capture "123".
    const QRegularExpression success(QStringLiteral("^nivaro:///academy\\?PaymentRes=true&Force=(\\d+)$"));
    // The failure address also carries the product. Id 7 and type 1 are part of the pattern, so it
    // fits the first order and not the second.
    const QRegularExpression failure(
        QStringLiteral("^nivaro:///academy\\?PaymentRes=false&ProductId=7&ProductType=1&Force=(\\d+)$"));
    const auto s1 = success.match(a.value("bankSuccessRedirectUrl").toString());
    const auto f1 = failure.match(a.value("bankErrorRedirectUrl").toString());
    // Prints the actual address on a mismatch, which a bare hasMatch() check would not show.
    QVERIFY2(s1.hasMatch(), qPrintable(a.value("bankSuccessRedirectUrl").toString()));
    QVERIFY2(f1.hasMatch(), qPrintable(a.value("bankErrorRedirectUrl").toString()));
    // Two product fields and two redirect addresses make 4; a further key in the body would fail
    // here.
    QCOMPARE(a.keys().size(), 4);

    QVERIFY(run(h.business->addOrder(QStringLiteral("OFF10"), 103, 5, token)).value);
    const QJsonObject b = QJsonDocument::fromJson(h.server.lastRequest().body).object();
    QCOMPARE(b.value("disCountCode").toString(), QStringLiteral("OFF10"));
    QCOMPARE(b.value("academyProductTypeId").toInt(), 5);
    // The success address holds no product, so the same pattern works for product 103 of type 5.
    const auto s2 = success.match(b.value("bankSuccessRedirectUrl").toString());
    QVERIFY(s2.hasMatch());
    QVERIFY(s1.captured(1) != s2.captured(1)); // a fresh number per checkout
    // The trailing & pins the whole number: ProductType=51 would not match.
    QVERIFY(
        b.value("bankErrorRedirectUrl").toString().contains(QStringLiteral("ProductId=103&ProductType=5&")));

    // Repeats the first order with type 4 in place of 1. The server's answer is unchanged, so the
    // product type is what makes the call fail with a StateError.
    QVERIFY(failureAs<StateError>(run(h.business->addOrder({}, 7, 4, token))));
}

// Separates two ways of reporting a refusal: calls that return a bool finish with false, while a
// call that returns a record has to fail with an error.
void TstRepositories::refusals() {
    Harness h;
    QVERIFY(h.started);
    // A refusal with an envelope: favorites and homework answer false, the checkout fails.
    h.server.setFallback(
        CannedAnswer::envelope(false, QJsonValue(QJsonValue::Null), QStringLiteral("already"), 400));
    const auto added = run(h.business->addFavorVideo(token, 11));
    // An optional holding false means the call finished and was refused. An empty optional would
    // mean that it failed.
    QCOMPARE(added.value, std::optional<bool>(false));
    QCOMPARE(run(h.business->uploadHomework(QStringLiteral("data:x"), 61, token)).value,
             std::optional<bool>(false));
    QCOMPARE(run(h.exams->finalizeExam(900, token)).value, std::optional<bool>(false));
    // The checkout has no record to return here, so the server's message comes back as the text of
    // an AppError.
    const auto order = failureAs<AppError>(run(h.business->addOrder({}, 7, 1, token)));
    QVERIFY(order);
    QCOMPARE(order->text(), QStringLiteral("already"));

    h.server.setFallback(
        CannedAnswer::envelope(false, QJsonValue(QJsonValue::Null), QStringLiteral("no"), 200));
    // The same refusal under status 200: the envelope's own flag decides the result, even when
    // HTTP reports success.
    QCOMPARE(run(h.business->deleteFavorBooklet(21, token)).value, std::optional<bool>(false));
}

// Downloads arrive as bare bytes without an envelope and must reach the caller unchanged. The
// Accept header has to name the file type.
void TstRepositories::files() {
    Harness h;
    QVERIFY(h.started);
    const QByteArray pdf("%PDF-1.4 report");
    h.server.setFallback(CannedAnswer::raw(200, pdf, "application/pdf"));
    const auto report = run(h.business->readOnlineExamResult(900, token));
    QCOMPARE(report.value, std::optional<QByteArray>(pdf));
    QCOMPARE(h.server.lastRequest().path,
             QStringLiteral("/v1/OnlineExams/StudentOnlineExamResults/Report/900"));
    QCOMPARE(h.server.lastRequest().header("Accept"), QByteArray("application/pdf"));

    // The explicit length is needed for binary data. It covers four escaped bytes, the five
    // characters of " card" and the literal's closing zero, 10 in all, so the zero byte must
    // survive the download too.
    const QByteArray jpeg("\xff\xd8\xff\xe0 card", 10);
    h.server.setFallback(CannedAnswer::raw(200, jpeg, "application/jpeg"));
    QCOMPARE(run(h.business->readEntranceCard(901, token)).value, std::optional<QByteArray>(jpeg));
    QCOMPARE(h.server.lastRequest().path, QStringLiteral("/v1/OnlineExams/MeetingEntranceCard/901"));
    QCOMPARE(h.server.lastRequest().header("Accept"), QByteArray("application/jpeg"));
}

// Compares two exam calls under the same server error: both fail, but only the questions call may
// raise a notice.
void TstRepositories::remainingTimeFailsQuietly() {
    Harness h;
    QVERIFY(h.started);
    h.server.setFallback(
        CannedAnswer::envelope(false, QJsonValue(QJsonValue::Null), QStringLiteral("boom"), 500));
    // Status 500 gives a TransportError even though the body is an envelope, whereas the 400 in
    // refusals() gives an AppError.
    QVERIFY(failureAs<TransportError>(run(h.exams->getExamRemainingTime(900, token))));
    QTest::qWait(100); // a notice would be shown from the event loop
    // Must come before the questions call, whose notice goes into the same list and would make
    // this check fail.
    QVERIFY(h.notices.isEmpty());

    // The fallback is still the 500 answer, so any difference in notices comes from the call
    // itself.
    QVERIFY(failureAs<TransportError>(run(h.exams->getExamData(QStringLiteral("r-1")))));
    // Polls while events are processed and stops at the first notice, so the 2000 ms are spent in
    // full only on failure.
    QVERIFY(
        QTest::qWaitFor([&] { return !h.notices.isEmpty(); }, 2000)); // the questions call tells the student
}

// Creates a QCoreApplication, which provides an event loop for network traffic and coroutines
// without needing a display.
QTEST_GUILESS_MAIN(TstRepositories)
#include "tst_repositories.moc"
