/*
 * Fills the table of service addresses once, at construction, and hands them out as plain strings.
 * The default constructor takes the site address from the build settings and delegates to the one
 * that receives it, which assigns every field. Only the last four entries are built from that
 * address; the others are fixed text and come out the same for whatever site is given. all() names
 * the same fields again by hand, so a new call has to be added to the header, to the constructor
 * and to that list.
 */
#include "data_providers/business_ws/business_urls.h"

#include "base/app_config.h"

namespace nivaro {

namespace {
// Cuts every slash at the end, so that a path starting with "/" can be appended without doubling
// it: "site//" becomes "site". Text without a final slash comes back as it was, and text made only
// of slashes comes back empty.
QString trimmedSite(QString site) {
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}
} // namespace

// Delegates, so the paths are written in one place only. The setting is read while the table is
// built; a table that already exists does not follow a later change.
BusinessUrls::BusinessUrls() : BusinessUrls(AppConfig::instance().siteUrl.toString()) {}

// Each field of the header needs an assignment here. One that is forgotten still compiles and
// stays an empty string.
BusinessUrls::BusinessUrls(const QString& siteUrl) {
    const QString site = trimmedSite(siteUrl);
    // The request logger recognises the calls whose bodies it must not write by parts of these
    // paths, here "/Identities/ConfirmationCodes/". When a path changes,
    // LoggerInterceptor::isSensitive has to change with it.
    addForRegister = QStringLiteral("/v1/Identities/ConfirmationCodes/AddForRegister");
    confirmAndAddUser = QStringLiteral("/v1/Identities/ConfirmationCodes/ConfirmAndAddUser");
    addForLogin = QStringLiteral("/v1/Identities/ConfirmationCodes/AddForLogin");
    loginWithMobNo = QStringLiteral("/v1/Identities/Account/LoginWithMobNo");
    reSendCode = QStringLiteral("/v1/Identities/ConfirmationCodes/ReSendCode");
    editProfile = QStringLiteral("/v1/Identities/StudentUserProfile/EditProfile");
    appContents = QStringLiteral("/v1/Contents/AppContents");
    levels = QStringLiteral("/v1/Trainings/Levels");
    courses = QStringLiteral("/v1/Trainings/Courses");
    coursesSection = QStringLiteral("/v1/Trainings/Courses/Section");
    bookletGroups = QStringLiteral("/v1/Trainings/BookletGroups");
    bookletGroupsSection = QStringLiteral("/v1/Trainings/BookletGroups/Section");
    // The same text as bookletGroups. The table has one entry per call, not per path, so equal
    // strings are normal and an entry cannot serve as a unique key.
    bookletGroup = QStringLiteral("/v1/Trainings/BookletGroups");
    // The three favorite calls share one path and differ only in the HTTP method: GET reads, POST
    // adds, DELETE removes. The sample-question and video favorites below follow the same pattern.
    readBookletFavorites = QStringLiteral("/v1/Trainings/StudentBookletFavorites");
    addBookletFavorite = QStringLiteral("/v1/Trainings/StudentBookletFavorites");
    deleteBookletFavorite = QStringLiteral("/v1/Trainings/StudentBookletFavorites");
    questionGroups = QStringLiteral("/v1/Trainings/SampleQuestionGroups");
    questionGroupsSection = QStringLiteral("/v1/Trainings/SampleQuestionGroups/Section");
    questionGroup = QStringLiteral("/v1/Trainings/SampleQuestionGroups");
    readQuestionFavorites = QStringLiteral("/v1/Trainings/StudentSampleQuestionFavorites");
    addQuestionFavorite = QStringLiteral("/v1/Trainings/StudentSampleQuestionFavorites");
    deleteQuestionFavorite = QStringLiteral("/v1/Trainings/StudentSampleQuestionFavorites");
    videos = QStringLiteral("/v1/Trainings/TrainingVideos");
    videosSection = QStringLiteral("/v1/Trainings/TrainingVideos/Section");
    video = QStringLiteral("/v1/Trainings/TrainingVideos");
    readVideoFavorites = QStringLiteral("/v1/Trainings/StudentTrainingVideoFavorites");
    addVideoFavorite = QStringLiteral("/v1/Trainings/StudentTrainingVideoFavorites");
    deleteVideoFavorite = QStringLiteral("/v1/Trainings/StudentTrainingVideoFavorites");
    search = QStringLiteral("/v1/Trainings/Search");
    freeOnlineClassLink = QStringLiteral("/v1/Trainings/FreeOnlineClasses/GetLink");
    joinToClass = QStringLiteral("/v1/Trainings/MyAcademyCount/JoinToClass");
    studentCourses = QStringLiteral("/v1/Trainings/StudentCourses");
    studentCoursesHasBooklet = QStringLiteral("/v1/Trainings/StudentCourses/ReadHasBooklet");
    // The spelling inside the path is what is sent to the service, so renaming the field must
    // leave the text alone.
    studentCoursesHasHomWork = QStringLiteral("/v1/Trainings/StudentCourses/ReadHasHomWork");
    studentCoursesHasQuezs = QStringLiteral("/v1/Trainings/StudentCourses/ReadHasQuezs");
    // The area in the path does not follow from the field name: booklets of a course are under
    // Contents, homework under Trainings and quizzes under OnlineExams.
    courseBooklets = QStringLiteral("/v1/Contents/Booklets/ByCourseId");
    courseHomeworks = QStringLiteral("/v1/Trainings/Homeworks/ByCourseId");
    courseQuezs = QStringLiteral("/v1/OnlineExams/OnlineExams/QuezsByCourseId");
    onlineExamLink = QStringLiteral("/v1/OnlineExams/StudentOnlineExamValidations/GetOnlineExamLink");
    course = QStringLiteral("/v1/Trainings/Courses");
    meetingEntranceCard = QStringLiteral("/v1/OnlineExams/MeetingEntranceCard");
    courseMeetingBooklets = QStringLiteral("/v1/Trainings/CourseMeetingSections/CourseMeetingBooklets");
    courseMeetingHomework = QStringLiteral("/v1/Trainings/CourseMeetingSections/CourseMeetingHomework");
    courseMeetingVideos = QStringLiteral("/v1/Trainings/CourseMeetingSections/CourseMeetingVideos");
    courseMeetingQuezs = QStringLiteral("/v1/Trainings/CourseMeetingSections/CourseMeetingQuezs");
    homework = QStringLiteral("/v1/Trainings/Homeworks");
    // The logger matches this call by its ending, "/Homeworks/AddAnswer", and checkout below by
    // "/Orders/Checkout". Text added after either ending would put the bodies into the log.
    addHomeworkAnswer = QStringLiteral("/v1/Trainings/Homeworks/AddAnswer");
    myAcademyCount = QStringLiteral("/v1/Trainings/MyAcademyCount");
    pdfQuestionPathLink = QStringLiteral("/v1/OnlineExams/OnlineExams/PDFQuestionPathLink");
    pdfQuestionAnswerLink = QStringLiteral("/v1/OnlineExams/OnlineExams/PDFQuestionAnswerLink");
    examResultReport = QStringLiteral("/v1/OnlineExams/StudentOnlineExamResults/Report");
    checkout = QStringLiteral("/v1/Contents/Orders/Checkout");
    transactionDetail = QStringLiteral("/v1/Financials/Transactions/TransactionDetail");
    studentUserProfile = QStringLiteral("/v1/Identities/StudentUserProfile");
    lessons = QStringLiteral("/v1/Trainings/Lessons");
    provinces = QStringLiteral("/v1/BasicDefinitions/Provinces");
    cities = QStringLiteral("/v1/BasicDefinitions/Cities");
    // These four carry no "/v1" and need a non-empty site: with an empty one they would start with
    // "/" and look like relative paths. The logger also hides the query of this first one by its
    // ending, "/StudentOnlineExamQuestions/Read".
    onlineExamQuestions = site + QStringLiteral("/OnlineExams/StudentOnlineExamQuestions/Read");
    onlineExamRemainingTime = site + QStringLiteral("/OnlineExams/StudentOnlineExams/GetRemainingTime");
    addOrUpdateMultipleChoiceAnswer =
        site + QStringLiteral("/OnlineExams/StudentMultipleChoiceAnswers/AddOrUpdate");
    finalizeOnlineExam = site + QStringLiteral("/OnlineExams/StudentOnlineExams/Finalize");
}

// Builds a new list on each call. Paths shared by several calls appear once per field, so the list
// holds duplicates.
QStringList BusinessUrls::all() const {
    return {addForRegister,
            confirmAndAddUser,
            addForLogin,
            loginWithMobNo,
            reSendCode,
            editProfile,
            appContents,
            levels,
            courses,
            coursesSection,
            bookletGroups,
            bookletGroupsSection,
            bookletGroup,
            readBookletFavorites,
            addBookletFavorite,
            deleteBookletFavorite,
            questionGroups,
            questionGroupsSection,
            questionGroup,
            readQuestionFavorites,
            addQuestionFavorite,
            deleteQuestionFavorite,
            videos,
            videosSection,
            video,
            readVideoFavorites,
            addVideoFavorite,
            deleteVideoFavorite,
            search,
            freeOnlineClassLink,
            joinToClass,
            studentCourses,
            studentCoursesHasBooklet,
            studentCoursesHasHomWork,
            studentCoursesHasQuezs,
            courseBooklets,
            courseHomeworks,
            courseQuezs,
            onlineExamLink,
            course,
            meetingEntranceCard,
            courseMeetingBooklets,
            courseMeetingHomework,
            courseMeetingVideos,
            courseMeetingQuezs,
            homework,
            addHomeworkAnswer,
            myAcademyCount,
            pdfQuestionPathLink,
            pdfQuestionAnswerLink,
            examResultReport,
            checkout,
            transactionDetail,
            studentUserProfile,
            lessons,
            provinces,
            cities,
            onlineExamQuestions,
            onlineExamRemainingTime,
            addOrUpdateMultipleChoiceAnswer,
            finalizeOnlineExam};
}

} // namespace nivaro
