/*
 * Loads the content of a course or of one of its meetings and runs the quiz actions offered there.
 * CourseContentCubit::load() is the shared path: it reads the access token, calls the fetch() of
 * the concrete class and publishes the result through emitState(). Each load takes a ticket and
 * writes state only while that ticket is the latest, so overlapping loads cannot overwrite a newer
 * one. The quiz part adds awaitable actions, and its tap handlers wrap them in a PendingWork
 * returned to the caller. The concrete classes at the end supply only the repository call.
 */
#include "modules/course/cubit/course_content_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "domains/downloads/file_download.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"
#include "platform/file.h"
#include "platform/launcher.h"
#include "tool_kit/formatting/file_naming.h"
#include "tool_kit/links/ref_id.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QDateTime>
#include <QPointer>

namespace nivaro {

namespace {
const BusinessRepository* appBusiness() {
    return ContextExtentions::instance()->businessRepo();
}
UserRepository* appUser() {
    return ContextExtentions::instance()->userRepo();
}
void errorNotice(const QString& text) {
    SnackBar::instance()->show(text, int(SnackType::Error));
}
} // namespace

// Passes on the launcher's answer, so the caller can tell whether opening the address worked.
bool ContentLinks::open(const QString& address) {
    return Launcher::url(address);
}

CourseContentCubit::CourseContentCubit(const BusinessRepository* business, UserRepository* user,
                                       QObject* parent)
    : QObject(parent), m_business(business), m_user(user) {}

void CourseContentCubit::setContentId(int id) {
    // Only a different id is announced. The content on show stays until a load is started
    // separately.
    if (id == m_contentId)
        return;
    m_contentId = id;
    emit contentIdChanged();
}

// Every state change in this class goes through here, so equal states cause no signal and no
// needless work in bindings.
void CourseContentCubit::emitState(const CourseContentState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

QCoro::Task<> CourseContentCubit::load(bool withLoading) {
    // Comes before the ticket is taken, so a page without repositories fails without disturbing
    // the state.
    if (!m_business || !m_user)
        throw StateError(QStringLiteral("content page has no repositories"));
    const LatestRequest::Ticket ticket = m_request.start();
    // Works on a copy and sets just one of the two flags: loading for a first load or retry,
    // refreshing for a reload of content already shown.
    CourseContentState s = m_state;
    (withLoading ? s.loading : s.refreshing) = true;
    emitState(s);
    // The repository and id are copied before the first await, so the request keeps the id it
    // began with even if setContentId() is called meanwhile.
    const BusinessRepository* business = m_business;
    const int id = m_contentId;
    // Keeps the failure until the flags are cleared below. Letting it go straight out would leave
    // the page loading forever.
    std::exception_ptr failure;
    try {
        const QString token = co_await m_user->readAccessToken();
        // If a newer load began while the token was read, the fetch is skipped, as its answer
        // would be dropped anyway.
        if (ticket.isLatest()) {
            Loaded loaded = co_await fetch(business, id, token);
            if (ticket.isLatest()) {
                // Read afresh, because the copy made before the awaits may be out of date and
                // would undo changes made since.
                s = m_state;
                s.courseName = loaded.courseName;
                s.courseMeetingName = loaded.courseMeetingName;
                s.items = std::move(loaded.items);
                s.pageStatus = ContentPageStatus::filled;
                // A number is used up only by an answer that is kept, so every kept answer has its
                // own, even when its items equal the previous ones.
                s.version = m_nextVersion++;
                emitState(s);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the latest load clears the flags, and it clears both. Say a refresh is running and a
    // retry starts: both flags are now set, the refresh ends without touching them, and the retry
    // switches both off.
    if (ticket.isLatest()) {
        s = m_state;
        // Only the status changes on failure: the names and items of an earlier answer remain in
        // the state.
        if (failure)
            s.pageStatus = ContentPageStatus::error;
        s.loading = false;
        s.refreshing = false;
        emitState(s);
    }
    // Passed on even by an overtaken load, so whoever awaits it still hears of the failure.
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> CourseContentCubit::init() {
    return load(true);
}

QCoro::Task<> CourseContentCubit::refresh() {
    // A full load already brings fresh content. Starting a refresh now would also take the latest
    // ticket from it.
    if (m_state.loading)
        co_return;
    co_await load(false);
}

void CourseContentCubit::onInit() {
    // QML cannot await the task, so it is run detached, with a text that names the work.
    runDetached(init(), QStringLiteral("course content load"));
}
void CourseContentCubit::onRetry() {
    runDetached(init(), QStringLiteral("course content retry"));
}
void CourseContentCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("course content refresh"));
}

// ---- quizzes

QCoro::Task<std::optional<QString>> QuizContentCubit::onlineQuizLink(int onlineExamId) {
    const BusinessRepository* business = m_business;
    const QString token = co_await m_user->readAccessToken();
    const QString link = co_await business->onlineExamLink(onlineExamId, token);
    // The result may be empty when no reference can be taken from the link. The caller must test
    // it before use.
    co_return refIdFromLink(link);
}

QCoro::Task<> QuizContentCubit::quizFileTapped(int onlineExamId, bool answers) {
    const BusinessRepository* business = m_business;
    const QString token = co_await m_user->readAccessToken();
    ExamQuestion file;
    if (answers)
        file = co_await business->readQuizAnswerQuestion(onlineExamId, token);
    else
        file = co_await business->readQuizQuestion(onlineExamId, token);
    // A missing file is an expected case: the student gets a notice and the task ends normally,
    // without an exception.
    if (!file.isUploaded()) {
        errorNotice(answers ? QStringLiteral("پاسخ تشریحی سوال های کوییز آپلود نشده است!")
                            : QStringLiteral("سوال های کوییز آپلود نشده است!"));
        co_return;
    }
    // The path is optional, and reading it here relies on the isUploaded() check above.
    Launcher::url(*file.pdfQuestionPath);
}

QCoro::Task<QString> QuizContentCubit::downloadAndSaveExamResult(int onlineExamId, FileDownload* control) {
    const BusinessRepository* business = m_business;
    UserRepository* user = m_user;
    // The control belongs to the page and may vanish while the token is being read, so it is
    // watched from before the first await.
    QPointer<FileDownload> guard(control);
    const QString token = co_await user->readAccessToken();
    const std::optional<User> stored = user->storedUser();
    const std::optional<int> digits =
        FileNaming::studentDigits(stored ? std::optional(stored->userName) : std::nullopt);
    // The digits go into the file name. Without a stored user or usable digits the work stops
    // here, before a download request is built.
    if (!digits)
        throw AppError(QStringLiteral("the result report needs the signed-in student's record"));
    DownloadRequest request = business->onlineExamResultDownload(onlineExamId, token);
    request.fileName = FileNaming::quizResult(onlineExamId, *digits, QDateTime::currentMSecsSinceEpoch());
    // A report saved before is opened again rather than fetched twice.
    request.reuseSaved = true;
    QString path;
    // The raw pointer only tells whether a control was passed in, and it is not dereferenced. The
    // guard tells whether that control still exists. Without a control the shared downloads do the
    // fetching.
    if (control) {
        // The page has closed meanwhile: end quietly with an empty path, with no download, notice
        // or opened file.
        if (!guard)
            co_return QString();
        path = co_await guard->start(std::move(request));
    } else {
        path = co_await FileDownloads::instance().fetch(std::move(request));
    }
    // Reached only after a successful download, since a failed one leaves by exception. The notice
    // comes first, then the file is opened.
    SnackBar::instance()->show(FileDownload::savedNotice(path).current(), int(SnackType::Success));
    File::openFile(path);
    co_return path;
}

PendingWork* QuizContentCubit::onOnlineQuizLinkTapped(int onlineExamId) {
    QPointer<QuizContentCubit> self(this);
    // The lambda captures nothing and takes its values as parameters, because parameters are
    // copied into the coroutine's frame. Captures would live in the temporary lambda object, which
    // is gone by the time the coroutine resumes.
    return PendingWork::start(
        [](QPointer<QuizContentCubit> self, QCoro::Task<std::optional<QString>> task) -> QCoro::Task<> {
            const std::optional<QString> ref = co_await task;
            // Two things can be missing after the wait: the cubit, if the page was closed, and the
            // reference. In either case no quiz is entered and no error is raised.
            if (self && ref)
                emit self->enterQuiz(*ref);
        }(self, onlineQuizLink(onlineExamId)),
        QStringLiteral("quiz link"));
}

PendingWork* QuizContentCubit::onQuizQuestionDownloadTapped(int onlineExamId) {
    // false asks for the questions, and true in the handler below asks for the worked answers.
    return PendingWork::start(quizFileTapped(onlineExamId, false), QStringLiteral("quiz questions"));
}

PendingWork* QuizContentCubit::onQuizAnswerQuestionDownloadTapped(int onlineExamId) {
    return PendingWork::start(quizFileTapped(onlineExamId, true), QStringLiteral("quiz answers"));
}

PendingWork* QuizContentCubit::onShowResultTapped(int onlineExamId, FileDownload* control) {
    // The wrapper sorts failures. A cancelled transfer ends as normal work, other transport errors
    // are passed on without a second notice, and a content error is announced here and then passed
    // on. Exceptions of other types, such as a missing student record, go through untouched.
    return PendingWork::start(
        [](QCoro::Task<QString> task) -> QCoro::Task<> {
            try {
                co_await task;
            } catch (const TransportError& e) {
                // The web-service client has announced the failure; a cancel needs no word.
                if (e.kind() != TransportError::Kind::Cancel)
                    throw;
            } catch (const DownloadContentError& e) {
                // Shown here because this is the error's own text for the student. The rethrow
                // still marks the work as failed.
                errorNotice(e.text());
                throw;
            }
        }(downloadAndSaveExamResult(onlineExamId, control)),
        QStringLiteral("quiz result report"));
}

// ---- the seven pages

CourseMeetingVideoCubit::CourseMeetingVideoCubit(QObject* parent)
    : CourseContentCubit(appBusiness(), appUser(), parent) {}
// The repository, id and token come in as arguments, so the body reads no member that could change
// or disappear during the wait. The token is taken by value and so lives in the coroutine's frame.
QCoro::Task<CourseContentCubit::Loaded> CourseMeetingVideoCubit::fetch(const BusinessRepository* business,
                                                                       int id, QString token) {
    // meeting() turns the answer into the common Loaded form, which is why load() needs to know
    // nothing of the record type.
    co_return meeting(co_await business->readCourseMeetingVideo(id, token));
}

CourseMeetingBookletCubit::CourseMeetingBookletCubit(QObject* parent)
    : CourseContentCubit(appBusiness(), appUser(), parent) {}
QCoro::Task<CourseContentCubit::Loaded> CourseMeetingBookletCubit::fetch(const BusinessRepository* business,
                                                                         int id, QString token) {
    co_return meeting(co_await business->readCourseMeetingBooklet(id, token));
}

CourseMeetingHomeworkCubit::CourseMeetingHomeworkCubit(QObject* parent)
    : CourseContentCubit(appBusiness(), appUser(), parent) {}
QCoro::Task<CourseContentCubit::Loaded> CourseMeetingHomeworkCubit::fetch(const BusinessRepository* business,
                                                                          int id, QString token) {
    // For this class and the other meeting pages, contentId has to be the id that the meeting call
    // expects.
    co_return meeting(co_await business->readCourseMeetingHomework(id, token));
}

// Deriving from QuizContentCubit adds the link, file and result actions, while loading stays the
// same as on the other pages.
CourseMeetingQuizCubit::CourseMeetingQuizCubit(QObject* parent)
    : QuizContentCubit(appBusiness(), appUser(), parent) {}
QCoro::Task<CourseContentCubit::Loaded> CourseMeetingQuizCubit::fetch(const BusinessRepository* business,
                                                                      int id, QString token) {
    co_return meeting(co_await business->readCourseMeetingQuiz(id, token));
}

CourseBookletsCubit::CourseBookletsCubit(QObject* parent)
    : CourseContentCubit(appBusiness(), appUser(), parent) {}
QCoro::Task<CourseContentCubit::Loaded> CourseBookletsCubit::fetch(const BusinessRepository* business, int id,
                                                                   QString token) {
    // The course-wide pages go through sections() instead of meeting(), but yield the same Loaded
    // form, so load() treats both kinds alike.
    co_return sections(co_await business->readCourseBooklets(id, token));
}

CourseHomeworksCubit::CourseHomeworksCubit(QObject* parent)
    : CourseContentCubit(appBusiness(), appUser(), parent) {}
QCoro::Task<CourseContentCubit::Loaded> CourseHomeworksCubit::fetch(const BusinessRepository* business,
                                                                    int id, QString token) {
    // A failure of the call is not caught here. It travels to load(), which sets the error status.
    co_return sections(co_await business->readCourseHomeworks(id, token));
}

// Combines the quiz actions with a course-wide list. The actions take an exam id as an argument
// and do not depend on contentId.
CourseQuizzesCubit::CourseQuizzesCubit(QObject* parent)
    : QuizContentCubit(appBusiness(), appUser(), parent) {}
QCoro::Task<CourseContentCubit::Loaded> CourseQuizzesCubit::fetch(const BusinessRepository* business, int id,
                                                                  QString token) {
    co_return sections(co_await business->readCourseQuizzes(id, token));
}

} // namespace nivaro
