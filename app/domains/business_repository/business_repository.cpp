/*
 * Turns calls about courses, exams, booklets, questions, videos, homework and payments into HTTP
 * requests and decodes the replies into typed records. Reads go through get(), with query maps
 * built by pageKeys() and searchKeys(), and their replies pass through dataList(), valueArray() or
 * valueRecord(), depending on whether Value wraps a list, is a list or is one record. A Value of
 * the wrong shape throws DecodeError. Calls that return bool hand back the service's success flag,
 * while onlineExamLink() and addCheckout() throw AppError on a refusal. No token is kept here:
 * callers pass it with each request that needs one.
 */
#include "business_repository.h"

#include "base/errors.h"
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_urls.h"
#include "data_providers/business_ws/business_ws.h"
#include "domains/business_repository/models/json_reader.h"

#include <QRandomGenerator>

namespace nivaro {

namespace {

// An absent filter becomes an invalid QVariant, which keeps "no filter" apart from a real 0.
QVariant opt(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}
// Keeps three states apart: true, false and not filtered.
QVariant opt(const std::optional<bool>& v) {
    return v ? QVariant(*v) : QVariant();
}

// Every list call asks for the whole collection in one page.
QVariantMap pageKeys() {
    // No method here asks for a second page, so the size has to stay above the length of the
    // longest list the service can return.
    return {{QStringLiteral("PageNumber"), 1}, {QStringLiteral("PageSize"), 100000}};
}

// The base query of the catalog, section and search calls. Each caller adds its own filters to the
// returned map, and inserting a key again would replace the value set here.
QVariantMap searchKeys(const QString& searchValue) {
    QVariantMap q = pageKeys();
    q.insert(QStringLiteral("SearchWith"), QStringLiteral("Title"));
    q.insert(QStringLiteral("SearchValue"), searchValue); // an empty text is not sent
    return q;
}

// A null or missing Value fails here too, and the error carries the record name so that a log
// tells which call got the bad reply. The success flag is not looked at; a caller that cares about
// it runs throwIfRefused() first.
QJsonObject valueObject(const BusinessResponse& response, const char* record) {
    if (!response.value.isObject())
        throw DecodeError(QLatin1String(record), QStringLiteral("Value"), QStringLiteral("is not an object"));
    return response.value.toObject();
}

// For replies whose Value is the list itself, with no "Data" level. An empty array passes; null
// does not.
QJsonArray valueArray(const BusinessResponse& response, const char* record) {
    if (!response.value.isArray())
        throw DecodeError(QLatin1String(record), QStringLiteral("Value"), QStringLiteral("is not an array"));
    return response.value.toArray();
}

// `Value` → "Data" → list.
template <class R> QList<R> dataList(const BusinessResponse& response, const char* record) {
    // Value must be an object before "Data" is looked for, so a reply with a bare array fails here
    // and needs valueArray() instead.
    const QJsonObject value = valueObject(response, record);
    return JsonReader(value, record, "Value").requiredList<R>("Data");
}

// R needs a static fromMap() that takes a JSON object. The record name serves the error text and
// does not choose the type, so both have to be changed together.
template <class R> R valueRecord(const BusinessResponse& response, const char* record) {
    return R::fromMap(valueObject(response, record));
}

// A fresh number for a checkout's return address, so that no two checkouts share one.
QString freshNumber() {
    // 63 random bits: the value is what tells a real return from a forged one.
    return QString::number(QRandomGenerator::system()->generate64() >> 1);
}

// Has to run before Value is decoded: a refused request may carry no usable Value, and the caller
// would then see a decoding error instead of the service's own message. The fixed text stands in
// only when the message is absent, not when it is empty.
void throwIfRefused(const BusinessResponse& response) {
    if (!response.isSuccess)
        throw AppError(response.message.value_or(QStringLiteral("The service refused the request")));
}

} // namespace

// Takes the client and the addresses from outside, so a repository can be built on another pair
// than the shared one used by init().
BusinessRepository::BusinessRepository(BusinessHttpClient& client, const BusinessUrls& urls)
    : m_client(client), m_urls(urls) {}

const BusinessRepository& BusinessRepository::init() {
    // Built on the first call and shared from then on; BusinessWS is asked for its client and
    // addresses just that once, so it must be ready by then.
    static const BusinessRepository instance(BusinessWS::client(), BusinessWS::urls());
    return instance;
}

// The common path of the GET calls that return a BusinessResponse. The arguments are taken by
// value because the coroutine can outlive the caller's temporaries. Callers pass an empty param
// where the address takes no id and an empty token where the request is not tied to a student.
QCoro::Task<BusinessResponse> BusinessRepository::get(QString path, QVariant param, QVariantMap query,
                                                      QString token) const {
    HttpGetOptions options;
    options.accessToken = std::move(token);
    options.param = std::move(param);
    options.queryParams = std::move(query);
    co_return co_await m_client.get(std::move(path), std::move(options));
}

// ---- catalog lists

QCoro::Task<QList<Course>> BusinessRepository::readCourses(std::optional<bool> filterFreePrice,
                                                           std::optional<int> lessonId,
                                                           std::optional<int> levelId,
                                                           QString searchValue) const {
    QVariantMap q = searchKeys(searchValue);
    q.insert("LevelId", opt(levelId));
    q.insert("LessonId", opt(lessonId));
    q.insert("FilterFreePrice", opt(filterFreePrice));
    // Courses and exam groups share one address, and this number tells them apart: 1 here, 2 in
    // readExamGroups(). With the wrong number the reply would hold the other kind of entry.
    q.insert("CourseCategoryTypeId", 1);
    // Sent without a token, as are the other catalog lists, so the reply cannot depend on who is
    // signed in.
    const BusinessResponse r = co_await get(m_urls.courses, {}, q, {});
    co_return dataList<Course>(r, "Course");
}

QCoro::Task<QList<ExamGroup>> BusinessRepository::readExamGroups(std::optional<bool> filterFreePrice,
                                                                 std::optional<int> lessonId,
                                                                 std::optional<int> levelId,
                                                                 QString searchValue) const {
    QVariantMap q = searchKeys(searchValue);
    q.insert("LevelId", opt(levelId));
    q.insert("LessonId", opt(lessonId));
    q.insert("FilterFreePrice", opt(filterFreePrice));
    // The counterpart of the 1 in readCourses(); the address and the other filters are the same.
    q.insert("CourseCategoryTypeId", 2);
    const BusinessResponse r = co_await get(m_urls.courses, {}, q, {});
    co_return dataList<ExamGroup>(r, "ExamGroup");
}

// Has neither a price filter nor a category number, because booklet groups have an address of
// their own.
QCoro::Task<QList<BookletGroup>> BusinessRepository::readBookletGroups(std::optional<int> lessonId,
                                                                       std::optional<int> levelId,
                                                                       QString searchValue) const {
    QVariantMap q = searchKeys(searchValue);
    q.insert("LessonId", opt(lessonId));
    q.insert("LevelId", opt(levelId));
    const BusinessResponse r = co_await get(m_urls.bookletGroups, {}, q, {});
    co_return dataList<BookletGroup>(r, "BookletGroup");
}

// Filters by level, lesson and title, with the same key names as the booklet groups but another
// address and record.
QCoro::Task<QList<QuestionGroup>> BusinessRepository::readQuestionGroups(std::optional<int> lessonId,
                                                                         std::optional<int> levelId,
                                                                         QString searchValue) const {
    QVariantMap q = searchKeys(searchValue);
    q.insert("LevelId", opt(levelId));
    q.insert("LessonId", opt(lessonId));
    const BusinessResponse r = co_await get(m_urls.questionGroups, {}, q, {});
    co_return dataList<QuestionGroup>(r, "QuestionGroup");
}

QCoro::Task<QList<Video>> BusinessRepository::readVideos(std::optional<bool> isVip,
                                                         std::optional<int> lessonId,
                                                         std::optional<int> levelId,
                                                         QString searchValue) const {
    QVariantMap q = searchKeys(searchValue);
    // Videos are filtered by IsVip where courses use FilterFreePrice; the two are separate keys,
    // and readSearch() sends both.
    q.insert("IsVip", opt(isVip));
    q.insert("LevelId", opt(levelId));
    q.insert("LessonId", opt(lessonId));
    const BusinessResponse r = co_await get(m_urls.videos, {}, q, {});
    co_return dataList<Video>(r, "Video");
}

// ---- section pages

QCoro::Task<CourseSectionDetail> BusinessRepository::readCoursesSection(std::optional<bool> filterFreePrice,
                                                                        std::optional<int> levelId,
                                                                        QString searchValue,
                                                                        int sectionId) const {
    // The section travels as the request's param rather than in the query. There is no lesson
    // filter here, unlike in readCourses().
    QVariantMap q = searchKeys(searchValue);
    q.insert("LevelId", opt(levelId));
    q.insert("FilterFreePrice", opt(filterFreePrice));
    q.insert("CourseCategoryTypeId", 1);
    const BusinessResponse r = co_await get(m_urls.coursesSection, sectionId, q, {});
    co_return valueRecord<CourseSectionDetail>(r, "CourseSectionDetail");
}

// Uses the same address as readCoursesSection(). The category number 2 and the record type are
// what make it the exam version, so the two must change together.
QCoro::Task<ExamGroupSectionDetail>
BusinessRepository::readExamGroupsSection(std::optional<bool> filterFreePrice, std::optional<int> levelId,
                                          QString searchValue, int sectionId) const {
    QVariantMap q = searchKeys(searchValue);
    q.insert("LevelId", opt(levelId));
    q.insert("FilterFreePrice", opt(filterFreePrice));
    q.insert("CourseCategoryTypeId", 2);
    const BusinessResponse r = co_await get(m_urls.coursesSection, sectionId, q, {});
    co_return valueRecord<ExamGroupSectionDetail>(r, "ExamGroupSectionDetail");
}

QCoro::Task<BookletGroupSectionDetail>
BusinessRepository::readBookletGroupsSection(std::optional<int> levelId, QString searchValue,
                                             int sectionId) const {
    QVariantMap q = searchKeys(searchValue);
    q.insert("LevelId", opt(levelId));
    // The section id is sent twice here, as the param and as a query key; the other section
    // readers send it just as the param.
    q.insert("SectionId", sectionId);
    const BusinessResponse r = co_await get(m_urls.bookletGroupsSection, sectionId, q, {});
    co_return valueRecord<BookletGroupSectionDetail>(r, "BookletGroupSectionDetail");
}

// Value is one record for the whole section, so it is read with valueRecord() and not with
// dataList().
QCoro::Task<QuestionGroupSectionDetail>
BusinessRepository::readQuestionGroupsSection(std::optional<int> levelId, QString searchValue,
                                              int sectionId) const {
    QVariantMap q = searchKeys(searchValue);
    q.insert("LevelId", opt(levelId));
    const BusinessResponse r = co_await get(m_urls.questionGroupsSection, sectionId, q, {});
    co_return valueRecord<QuestionGroupSectionDetail>(r, "QuestionGroupSectionDetail");
}

// The section id comes before the search text here, the reverse of the other section readers.
QCoro::Task<VideoSectionDetail> BusinessRepository::readVideosSection(std::optional<bool> isVip,
                                                                      std::optional<int> levelId,
                                                                      int sectionId,
                                                                      QString searchValue) const {
    QVariantMap q = searchKeys(searchValue);
    q.insert("IsVip", opt(isVip));
    q.insert("LevelId", opt(levelId));
    const BusinessResponse r = co_await get(m_urls.videosSection, sectionId, q, {});
    co_return valueRecord<VideoSectionDetail>(r, "VideoSectionDetail");
}

// ---- details

QCoro::Task<CourseDetail> BusinessRepository::readCourseDeTail(int courseId, QString token) const {
    // Unlike the catalog lists, the detail calls take the caller's token, so a reply can reflect
    // the student who asks.
    const BusinessResponse r = co_await get(m_urls.course, courseId, {}, std::move(token));
    co_return valueRecord<CourseDetail>(r, "CourseDetail");
}

// An exam group is fetched from the course address with its id in the place of a course id; what
// differs is the record that the reply is decoded into.
QCoro::Task<ExamDetail> BusinessRepository::readExamDeTail(int examGroupId, QString token) const {
    const BusinessResponse r = co_await get(m_urls.course, examGroupId, {}, std::move(token));
    co_return valueRecord<ExamDetail>(r, "ExamDetail");
}

// Reads one group by its id; the matching list call is readBookletGroups(), which uses a separate
// address.
QCoro::Task<BookletGroupDetail> BusinessRepository::readBookletGroup(int groupId, QString token) const {
    const BusinessResponse r = co_await get(m_urls.bookletGroup, groupId, {}, std::move(token));
    co_return valueRecord<BookletGroupDetail>(r, "BookletGroupDetail");
}

QCoro::Task<QuestionGroupDetail> BusinessRepository::readQuestionGroup(int groupId, QString token) const {
    const BusinessResponse r = co_await get(m_urls.questionGroup, groupId, {}, std::move(token));
    co_return valueRecord<QuestionGroupDetail>(r, "QuestionGroupDetail");
}

// The id goes as the param and no query is sent, so the IsVip filter of the list call plays no
// part here.
QCoro::Task<VideoDetail> BusinessRepository::readVideo(int videoId, QString token) const {
    const BusinessResponse r = co_await get(m_urls.video, videoId, {}, std::move(token));
    co_return valueRecord<VideoDetail>(r, "VideoDetail");
}

// Takes the id of the homework itself, not of a course or meeting; uploadHomework() expects the
// same kind of id.
QCoro::Task<Homework> BusinessRepository::readHomework(int homeworkId, QString token) const {
    const BusinessResponse r = co_await get(m_urls.homework, homeworkId, {}, std::move(token));
    co_return valueRecord<Homework>(r, "Homework");
}

// ---- dashboard, academy, search

QCoro::Task<Contents> BusinessRepository::readContents(int gradeId) const {
    // The grade is the request's param, and no token is sent, so the contents depend on the grade
    // and not on the student.
    const BusinessResponse r = co_await get(m_urls.appContents, gradeId, {}, {});
    co_return valueRecord<Contents>(r, "Contents");
}

// The request holds no student id: the token alone tells the service whose counts are wanted.
QCoro::Task<AcademyCount> BusinessRepository::readAcademyCount(QString token) const {
    const BusinessResponse r = co_await get(m_urls.myAcademyCount, {}, {}, std::move(token));
    co_return valueRecord<AcademyCount>(r, "AcademyCount");
}

// The class id is the request's param here, while readFreeOnlineClassLink() sends it as a query
// key. Both replies decode into the same record, so callers can treat the links alike.
QCoro::Task<OnlineClassLink> BusinessRepository::readOnlineClassLink(int classId, QString token) const {
    const BusinessResponse r = co_await get(m_urls.joinToClass, classId, {}, std::move(token));
    co_return valueRecord<OnlineClassLink>(r, "OnlineClassLink");
}

QCoro::Task<OnlineClassLink> BusinessRepository::readFreeOnlineClassLink(int classId, QString token) const {
    // This address takes the class as "ClassId" in the query, so the param stays empty.
    QVariantMap q{{"ClassId", classId}};
    const BusinessResponse r = co_await get(m_urls.freeOnlineClassLink, {}, q, std::move(token));
    co_return valueRecord<OnlineClassLink>(r, "OnlineClassLink");
}

// Combines the level, VIP and price filters in one query. The reply is a single Search record, not
// a "Data" list, although the query carries the same page keys as the lists.
QCoro::Task<Search> BusinessRepository::readSearch(std::optional<bool> filterFreePrice,
                                                   std::optional<bool> isVip, std::optional<int> levelId,
                                                   QString searchValue) const {
    QVariantMap q = searchKeys(searchValue);
    q.insert("LevelId", opt(levelId));
    q.insert("IsVip", opt(isVip));
    q.insert("FilterFreePrice", opt(filterFreePrice));
    const BusinessResponse r = co_await get(m_urls.search, {}, q, {});
    co_return valueRecord<Search>(r, "Search");
}

// ---- reference lists

QCoro::Task<QList<EducationalLevel>> BusinessRepository::readEducationalLevels() const {
    // The reference lists come as a bare array in Value, so they need no page keys and go through
    // valueArray(). They are read without a token and can be loaded before sign-in.
    const BusinessResponse r = co_await get(m_urls.levels, {}, {}, {});
    co_return listFromArray<EducationalLevel>(valueArray(r, "EducationalLevel"), "EducationalLevel");
}

// The lessons depend on the level, so a new level calls for a new request.
QCoro::Task<QList<Lesson>> BusinessRepository::readLessons(int levelId) const {
    const BusinessResponse r = co_await get(m_urls.lessons, levelId, {}, {});
    co_return listFromArray<Lesson>(valueArray(r, "Lesson"), "Lesson");
}

QCoro::Task<QList<Province>> BusinessRepository::readProvinces() const {
    const BusinessResponse r = co_await get(m_urls.provinces, {}, {}, {});
    co_return listFromArray<Province>(valueArray(r, "Province"), "Province");
}

// Needs a province id, as found in the result of readProvinces().
QCoro::Task<QList<City>> BusinessRepository::readcities(int provinceId) const {
    const BusinessResponse r = co_await get(m_urls.cities, provinceId, {}, {});
    co_return listFromArray<City>(valueArray(r, "City"), "City");
}

// ---- the student's own lists

QCoro::Task<QList<Course>> BusinessRepository::readMyCourse(QString token) const {
    // The param 1 selects courses and 2, in readMyExams(), exams: the same numbers as
    // CourseCategoryTypeId in the catalog calls, but sent as the param.
    const BusinessResponse r = co_await get(m_urls.studentCourses, 1, pageKeys(), std::move(token));
    co_return dataList<Course>(r, "Course");
}

// Same address as readMyCourse(), with 2 as the param and the entries decoded as exam groups.
QCoro::Task<QList<ExamGroup>> BusinessRepository::readMyExams(QString token) const {
    const BusinessResponse r = co_await get(m_urls.studentCourses, 2, pageKeys(), std::move(token));
    co_return dataList<ExamGroup>(r, "ExamGroup");
}

// Returns courses, not booklets: the address picks the student's courses that have a booklet. The
// booklets of one course then come from readCourseBooklets().
QCoro::Task<QList<Course>> BusinessRepository::readMyBooklet(QString token) const {
    const BusinessResponse r =
        co_await get(m_urls.studentCoursesHasBooklet, {}, pageKeys(), std::move(token));
    co_return dataList<Course>(r, "Course");
}

// Returns courses as well; readCourseHomeworks() gives the homework of one of them.
QCoro::Task<QList<Course>> BusinessRepository::readMyHomework(QString token) const {
    const BusinessResponse r =
        co_await get(m_urls.studentCoursesHasHomWork, {}, pageKeys(), std::move(token));
    co_return dataList<Course>(r, "Course");
}

// Follows the same pattern for quizzes, with readCourseQuizzes() as the next step.
QCoro::Task<QList<Course>> BusinessRepository::readMyQuiz(QString token) const {
    const BusinessResponse r = co_await get(m_urls.studentCoursesHasQuezs, {}, pageKeys(), std::move(token));
    co_return dataList<Course>(r, "Course");
}

// ---- course contents

QCoro::Task<QList<CourseMeetingBooklet>> BusinessRepository::readCourseBooklets(int courseId,
                                                                                QString token) const {
    // Asks by course id and gets a bare array, so no page keys are sent and an empty array is a
    // valid answer.
    const BusinessResponse r = co_await get(m_urls.courseBooklets, courseId, {}, std::move(token));
    co_return listFromArray<CourseMeetingBooklet>(valueArray(r, "CourseMeetingBooklet"),
                                                  "CourseMeetingBooklet");
}

// Each entry has the same record type that readCourseMeetingHomework() returns for a single
// meeting.
QCoro::Task<QList<CourseMeetingHomework>> BusinessRepository::readCourseHomeworks(int courseId,
                                                                                  QString token) const {
    const BusinessResponse r = co_await get(m_urls.courseHomeworks, courseId, {}, std::move(token));
    co_return listFromArray<CourseMeetingHomework>(valueArray(r, "CourseMeetingHomework"),
                                                   "CourseMeetingHomework");
}

// Takes a course id; readCourseMeetingQuiz() takes a meeting id. Both are plain integers, so the
// compiler does not notice a mix-up.
QCoro::Task<QList<CourseMeetingQuiz>> BusinessRepository::readCourseQuizzes(int courseId,
                                                                            QString token) const {
    const BusinessResponse r = co_await get(m_urls.courseQuezs, courseId, {}, std::move(token));
    co_return listFromArray<CourseMeetingQuiz>(valueArray(r, "CourseMeetingQuiz"), "CourseMeetingQuiz");
}

// Reads one meeting, so Value must be an object; a reply with an array throws DecodeError.
QCoro::Task<CourseMeetingVideo> BusinessRepository::readCourseMeetingVideo(int meetingId,
                                                                           QString token) const {
    const BusinessResponse r = co_await get(m_urls.courseMeetingVideos, meetingId, {}, std::move(token));
    co_return valueRecord<CourseMeetingVideo>(r, "CourseMeetingVideo");
}

// The single-meeting form of readCourseBooklets(): same record type, but another address and a
// meeting id.
QCoro::Task<CourseMeetingBooklet> BusinessRepository::readCourseMeetingBooklet(int meetingId,
                                                                               QString token) const {
    const BusinessResponse r = co_await get(m_urls.courseMeetingBooklets, meetingId, {}, std::move(token));
    co_return valueRecord<CourseMeetingBooklet>(r, "CourseMeetingBooklet");
}

// A change to CourseMeetingHomework::fromMap() affects this call and the course list alike.
QCoro::Task<CourseMeetingHomework> BusinessRepository::readCourseMeetingHomework(int meetingId,
                                                                                 QString token) const {
    const BusinessResponse r = co_await get(m_urls.courseMeetingHomework, meetingId, {}, std::move(token));
    co_return valueRecord<CourseMeetingHomework>(r, "CourseMeetingHomework");
}

// Uses an address of its own, separate from the one for the quizzes of a whole course.
QCoro::Task<CourseMeetingQuiz> BusinessRepository::readCourseMeetingQuiz(int meetingId, QString token) const {
    const BusinessResponse r = co_await get(m_urls.courseMeetingQuezs, meetingId, {}, std::move(token));
    co_return valueRecord<CourseMeetingQuiz>(r, "CourseMeetingQuiz");
}

// ---- quizzes and exams

QCoro::Task<ExamQuestion> BusinessRepository::readQuizQuestion(int onlineExamId, QString token) const {
    // The question sheet and the answer sheet share the ExamQuestion record, so the result does
    // not show which of the two it is; the caller has to remember which method it called.
    const BusinessResponse r = co_await get(m_urls.pdfQuestionPathLink, onlineExamId, {}, std::move(token));
    co_return valueRecord<ExamQuestion>(r, "ExamQuestion");
}

// Differs from readQuizQuestion() in the address alone.
QCoro::Task<ExamQuestion> BusinessRepository::readQuizAnswerQuestion(int onlineExamId, QString token) const {
    const BusinessResponse r = co_await get(m_urls.pdfQuestionAnswerLink, onlineExamId, {}, std::move(token));
    co_return valueRecord<ExamQuestion>(r, "ExamQuestion");
}

QCoro::Task<QString> BusinessRepository::onlineExamLink(int onlineExamId, QString token) const {
    QVariantMap body{{"onlineExamId", onlineExamId}};
    const BusinessResponse r = co_await m_client.post(m_urls.onlineExamLink, body, std::move(token));
    // Checked before the type of Value, so a refusal reaches the caller as the service's message
    // and not as a decoding error.
    throwIfRefused(r);
    // Value is the link itself, a bare text, so none of the record helpers fit. A null Value is
    // refused here as well.
    if (!r.value.isString())
        throw DecodeError(QStringLiteral("OnlineExamLink"), QStringLiteral("Value"),
                          QStringLiteral("is not text"));
    co_return r.value.toString();
}

// Returns the file's bytes directly, with no BusinessResponse to check, so failures can reach the
// caller only as exceptions from the client.
QCoro::Task<QByteArray> BusinessRepository::readOnlineExamResult(int onlineExamId, QString token) const {
    co_return co_await m_client.getFile(m_urls.examResultReport, std::move(token), QStringLiteral("pdf"),
                                        onlineExamId);
}

// Works like readOnlineExamResult() but names "jpeg" as the type, so the caller gets an image and
// not a document.
QCoro::Task<QByteArray> BusinessRepository::readEntranceCard(int onlineExamId, QString token) const {
    co_return co_await m_client.getFile(m_urls.meetingEntranceCard, std::move(token), QStringLiteral("jpeg"),
                                        onlineExamId);
}

// Describes the same file as readOnlineExamResult() but returns a request for the caller to run
// instead of the bytes. It is a plain function with nothing to await. The address, type and id
// must stay in step with the reading version.
DownloadRequest BusinessRepository::onlineExamResultDownload(int onlineExamId, const QString& token) const {
    return m_client.fileDownload(m_urls.examResultReport, token, QStringLiteral("pdf"), onlineExamId);
}

// The request form of readEntranceCard(), built from the same address, type and id.
DownloadRequest BusinessRepository::entranceCardDownload(int onlineExamId, const QString& token) const {
    return m_client.fileDownload(m_urls.meetingEntranceCard, token, QStringLiteral("jpeg"), onlineExamId);
}

// ---- favorites (key spellings differ between adding and removing, as the service expects)

QCoro::Task<bool> BusinessRepository::addFavorBooklet(int bookletId, QString token) const {
    QVariantMap body{{"bookletId", bookletId}};
    // A refusal comes back as false and its message is dropped; the other favorite calls that add
    // or remove do the same.
    co_return (co_await m_client.post(m_urls.addBookletFavorite, body, std::move(token))).isSuccess;
}

QCoro::Task<bool> BusinessRepository::deleteFavorBooklet(int bookletId, QString token) const {
    QVariantMap body{{"bookletId", bookletId}};
    // deleteRequest() takes the token before the body, the reverse of post().
    co_return (co_await m_client.deleteRequest(m_urls.deleteBookletFavorite, std::move(token), body))
        .isSuccess;
}

QCoro::Task<bool> BusinessRepository::addFavorQuestion(int questionId, QString token) const {
    // Spelled with a capital S here and a small one in deleteFavorQuestion(); making the two alike
    // would change what the service receives.
    QVariantMap body{{"SampleQuestionId", questionId}};
    co_return (co_await m_client.post(m_urls.addQuestionFavorite, body, std::move(token))).isSuccess;
}

// The id is that of the question, the same one given to addFavorQuestion(), and not an id of the
// favorite entry.
QCoro::Task<bool> BusinessRepository::deleteFavorQuestion(int questionId, QString token) const {
    QVariantMap body{{"sampleQuestionId", questionId}};
    co_return (co_await m_client.deleteRequest(m_urls.deleteQuestionFavorite, std::move(token), body))
        .isSuccess;
}

// The token comes first in the two video calls, unlike in the booklet and question ones.
QCoro::Task<bool> BusinessRepository::addFavorVideo(QString token, int videoId) const {
    QVariantMap body{{"TrainingVideoId", videoId}};
    co_return (co_await m_client.post(m_urls.addVideoFavorite, body, std::move(token))).isSuccess;
}

QCoro::Task<bool> BusinessRepository::deleteFavorVideo(QString token, int videoId) const {
    // Starts with a small t, where addFavorVideo() sends "TrainingVideoId".
    QVariantMap body{{"trainingVideoId", videoId}};
    co_return (co_await m_client.deleteRequest(m_urls.deleteVideoFavorite, std::move(token), body)).isSuccess;
}

namespace {
// Like searchKeys() with a fixed SearchWith, but no SearchValue is set, because favorites are not
// searched by text. The VIP and level filters may be absent.
QVariantMap favoriteKeys(const std::optional<bool>& isVip, const std::optional<int>& levelId) {
    QVariantMap q = pageKeys();
    q.insert("SearchWith", QStringLiteral("Title"));
    q.insert("IsVip", opt(isVip));
    q.insert("LevelId", opt(levelId));
    return q;
}
} // namespace

// The token decides whose favorites are returned; the filters only narrow them.
QCoro::Task<QList<Booklet>> BusinessRepository::readFavorBooklet(std::optional<bool> isVip,
                                                                 std::optional<int> levelId,
                                                                 QString token) const {
    const BusinessResponse r =
        co_await get(m_urls.readBookletFavorites, {}, favoriteKeys(isVip, levelId), std::move(token));
    co_return dataList<Booklet>(r, "Booklet");
}

// Entries decode as single questions, not as the question groups of the catalog.
QCoro::Task<QList<Question>> BusinessRepository::readFavorQuestion(std::optional<bool> isVip,
                                                                   std::optional<int> levelId,
                                                                   QString token) const {
    const BusinessResponse r =
        co_await get(m_urls.readQuestionFavorites, {}, favoriteKeys(isVip, levelId), std::move(token));
    co_return dataList<Question>(r, "Question");
}

// Uses the same Video record as readVideos(), so favorites and catalog entries can be shown alike.
QCoro::Task<QList<Video>> BusinessRepository::readFavorVideos(std::optional<bool> isVip,
                                                              std::optional<int> levelId,
                                                              QString token) const {
    const BusinessResponse r =
        co_await get(m_urls.readVideoFavorites, {}, favoriteKeys(isVip, levelId), std::move(token));
    co_return dataList<Video>(r, "Video");
}

// ---- orders, transactions, homework

QCoro::Task<PaymentDetail> BusinessRepository::addOrder(QString discountCode, int productId,
                                                        int productTypeId, QString token) const {
    // Places the order through addCheckout() and keeps just the payment detail. The two return
    // numbers are dropped, so a caller that has to recognise the bank's return must call
    // addCheckout() itself.
    Checkout checkout =
        co_await addCheckout(std::move(discountCode), productId, productTypeId, std::move(token));
    co_return checkout.detail;
}

// Checks the product type, makes the two return numbers, posts the order with both return
// addresses and hands the numbers back with the payment detail, so that the caller can compare
// them when the bank returns.
QCoro::Task<Checkout> BusinessRepository::addCheckout(QString discountCode, int productId, int productTypeId,
                                                      QString token) const {
    // Types 1, 2, 3 and 5 are accepted. Others, such as 4, throw before a request is sent, so no
    // order is made for them.
    if (productTypeId != 1 && productTypeId != 2 && productTypeId != 3 && productTypeId != 5)
        throw StateError(QStringLiteral("Unknown product type %1").arg(productTypeId));
    const QString id = QString::number(productId);
    const QString type = QString::number(productTypeId);
    Checkout out;
    // Success and error get separate numbers, so the number in a return also shows which outcome
    // it belongs to.
    out.successForce = freshNumber();
    out.errorForce = freshNumber();
    // The error address also names the product: product 12 of type 3 gives ProductId=12 and
    // ProductType=3 ahead of Force. The success address carries the result and its number alone.
    QVariantMap body{
        {"academyProductId", productId},
        {"academyProductTypeId", productTypeId},
        // No code, or an empty one, sends no key.
        {"disCountCode", discountCode.isEmpty() ? QVariant() : QVariant(discountCode)},
        {"bankSuccessRedirectUrl",
         QStringLiteral("nivaro:///academy?PaymentRes=true&Force=") + out.successForce},
        {"bankErrorRedirectUrl", QStringLiteral("nivaro:///academy?PaymentRes=false&ProductId=") + id +
                                     QStringLiteral("&ProductType=") + type + QStringLiteral("&Force=") +
                                     out.errorForce},
    };
    const BusinessResponse r = co_await m_client.post(m_urls.checkout, body, std::move(token));
    // Must come before the detail is decoded, so that a refused order, for example over its
    // discount code, is reported in the service's words.
    throwIfRefused(r);
    out.detail = valueRecord<PaymentDetail>(r, "PaymentDetail");
    co_return out;
}

// Reads one Transaction record for the student behind the token; no page keys are sent.
QCoro::Task<Transaction> BusinessRepository::readTransactions(QString token) const {
    const BusinessResponse r = co_await get(m_urls.transactionDetail, {}, {}, std::move(token));
    co_return valueRecord<Transaction>(r, "Transaction");
}

QCoro::Task<bool> BusinessRepository::uploadHomework(QString fileData, int homeworkId, QString token) const {
    // Passes an empty progress callback and returns the other overload's task as it is, so both
    // versions send the same request.
    return uploadHomework(std::move(fileData), homeworkId, std::move(token), {});
}

QCoro::Task<bool>
BusinessRepository::uploadHomework(QString fileData, int homeworkId, QString token,
                                   std::function<void(qint64, qint64)> onSendProgress) const {
    // The options form of post() is used because it has room for the progress callback, which the
    // shorter form used above does not take.
    HttpPostOptions options;
    options.accessToken = std::move(token);
    // The text in fileData goes out under "filePath". It is moved, since it may be large, and must
    // not be used after this line.
    options.data = QVariantMap{{"homeWorkId", homeworkId}, {"filePath", std::move(fileData)}};
    options.onSendProgress = std::move(onSendProgress);
    // As with the favorites, a refusal gives false and not an exception, so the caller has to
    // check the result.
    co_return (co_await m_client.post(m_urls.addHomeworkAnswer, std::move(options))).isSuccess;
}

} // namespace nivaro
