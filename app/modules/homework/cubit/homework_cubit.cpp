/*
 * Loads one homework, lets the student pick an answer file and uploads it. Page events start
 * coroutines that change a copy of m_state and store it through emitState. After an await the
 * state is copied again, because progress, a reload or the chooser may have changed it. The usual
 * order is onInit, onAddHomeworkFile, onShownUploadDialog, onUploadTapped, and a successful upload
 * ends with a reload. Coroutines that continue after the page may have closed hold a QPointer to
 * the cubit and stop once it is null.
 */
#include "modules/homework/cubit/homework_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"
#include "platform/file.h"
#include "tool_kit/formatting/convertor.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QFileInfo>
#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <functional>
#include <qcorofuture.h>

Q_LOGGING_CATEGORY(lcHomework, "nivaro.homework")

namespace nivaro {

// Cuts at the last dot, so work.v2.pdf gives work.v2 here and pdf as the extension. Without a
// picked file both are empty.
QString HomeworkState::homeworkFileName() const {
    return homeworkFile ? QFileInfo(*homeworkFile).completeBaseName() : QString();
}

QString HomeworkState::homeworkFileExtension() const {
    return homeworkFile ? QFileInfo(*homeworkFile).suffix() : QString();
}

HomeworkCubit::HomeworkCubit(QObject* parent)
    : HomeworkCubit(ContextExtentions::instance()->businessRepo(), ContextExtentions::instance()->userRepo(),
                    parent) {}

// Either repository may be null at this point; getHomework and upload throw StateError when they
// need one.
HomeworkCubit::HomeworkCubit(const BusinessRepository* business, UserRepository* user, QObject* parent)
    : QObject(parent), m_business(business), m_user(user) {}

// Does not load anything: the homework shown stays until the next load.
void HomeworkCubit::setHomeworkId(int id) {
    if (id == m_homeworkId)
        return;
    m_homeworkId = id;
    emit homeworkIdChanged();
}

// The size is written out in the text, so it has to be changed together with maxUploadBytes.
QString HomeworkCubit::tooLargeNotice() {
    const QString reason = QStringLiteral("حجم فایل بیشتر از ۱۰ مگابایت است؛");
    return reason + QStringLiteral(" فایل کوچک‌تری انتخاب کنید.");
}

void HomeworkCubit::emitState(const HomeworkState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

// Keeps a failure aside until loading is off, so that a failed load does not leave the page
// loading, then passes it on.
QCoro::Task<> HomeworkCubit::init() {
    QPointer<HomeworkCubit> self(this);
    HomeworkState s = m_state;
    s.loading = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await getHomework();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    s = m_state;
    s.loading = false;
    emitState(s);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> HomeworkCubit::getHomework() {
    if (!m_business || !m_user)
        throw StateError(QStringLiteral("HomeworkCubit has no repositories"));
    // Drawn before the token is read, so a later call outranks this one whichever answer comes
    // first.
    const LatestRequest::Ticket ticket = m_loadRequest.start();
    try {
        const QString token = co_await m_user->readAccessToken();
        Homework homework = co_await m_business->readHomework(m_homeworkId, token);
        if (!ticket.isLatest())
            co_return;
        HomeworkState s = m_state;
        s.homework = std::move(homework);
        // Each stored answer gets a fresh number, even when the service sends the same homework
        // twice.
        s.homeworkVersion = m_nextVersion++;
        s.homeworkPageStatus = HomeworkPageStatus::filled;
        emitState(s);
    } catch (...) {
        // A homework already shown stays on screen (the page shows it over the error status).
        if (ticket.isLatest()) {
            HomeworkState s = m_state;
            s.homeworkPageStatus = HomeworkPageStatus::error;
            emitState(s);
        }
        // Passed on even when outdated; uploadTapped logs it, while init and refresh hand it to
        // their caller.
        throw;
    }
}

// Skipped during a full load. It leaves the loading flag untouched.
QCoro::Task<> HomeworkCubit::refresh() {
    if (m_state.loading)
        co_return;
    co_await getHomework();
}

// Opens the chooser and checks the result. Without a chosen path, or with a file that is too
// large, the file picked earlier stays in the state.
QCoro::Task<> HomeworkCubit::addHomeworkFile() {
    QPointer<HomeworkCubit> self(this);
    HomeworkState s = m_state;
    s.filePickerLoading = true;
    emitState(s);
    try {
        const std::optional<QString> picked = co_await File::filePicker();
        if (self && picked) {
            const qint64 size = QFileInfo(*picked).size();
            // A file of exactly maxUploadBytes still passes.
            if (size > maxUploadBytes) {
                SnackBar::instance()->show(tooLargeNotice(), int(SnackType::Error));
            } else {
                s = m_state;
                s.homeworkFile = *picked;
                s.homeworkSize = Convertor::byteToText(size);
                // A counter, not a flag: a second pick moves it from 1 to 2, where a flag would
                // already be set.
                s.showUploadHomeworkDlg = m_state.showUploadHomeworkDlg + 1;
                emitState(s);
                // Emitted after the state, so the dialog finds the new file and size when it
                // opens.
                emit showUploadHomeworkDialog();
            }
        }
    } catch (const std::exception& e) {
        // Logged and not passed on, so the code below still clears filePickerLoading.
        qCWarning(lcHomework) << "file chooser failed:" << e.what();
    }
    if (!self)
        co_return;
    s = m_state;
    s.filePickerLoading = false;
    emitState(s);
}

// Gives false when no file is picked, the file cannot be read or has grown too large, or the page
// has closed; otherwise the service's answer. Errors from the token or the request are thrown to
// uploadTapped.
QCoro::Task<bool> HomeworkCubit::upload() {
    if (!m_state.homeworkFile)
        co_return false;
    if (!m_business || !m_user)
        throw StateError(QStringLiteral("HomeworkCubit has no repositories"));
    QPointer<HomeworkCubit> self(this);
    // Path and id are copied before the first await, so a change made meanwhile does not redirect
    // this upload.
    const QString path = *m_state.homeworkFile;
    const int homeworkId = m_homeworkId;
    const QString token = co_await m_user->readAccessToken();
    // Reading and encoding a file of megabytes would stall the window: it runs on a worker. The
    // size is checked again, since the file may have changed after it was picked.
    // Named before the awaits: temporaries inside an awaited expression are not safe with GCC 12.
    QFuture<QString> encoding = QtConcurrent::run([path]() -> QString {
        // The worker holds only its copy of the path and does not touch the cubit. Exceptions
        // become an empty string, so an unreadable file and one over the limit end the same way.
        try {
            if (QFileInfo(path).size() > maxUploadBytes)
                return {};
            return File::localFileToBase64(path);
        } catch (const std::exception&) {
            return {};
        }
    });
    const QString data = co_await encoding;
    // Nothing is sent if the page closed while the file was being encoded.
    if (data.isEmpty() || !self)
        co_return false;
    // Reports can arrive after the page has closed, hence the captured QPointer. A total of 0 or
    // less is skipped, which avoids dividing by zero; 512 of 2048 bytes gives 0.25.
    std::function<void(qint64, qint64)> progress = [self](qint64 sent, qint64 total) {
        if (!self || total <= 0)
            return;
        HomeworkState s = self->m_state;
        s.uploadProgress = std::clamp(double(sent) / double(total), 0.0, 1.0);
        self->emitState(s);
    };
    const bool uploaded = co_await m_business->uploadHomework(data, homeworkId, token, progress);
    co_return uploaded;
}

// Takes the dialog from uploading to success or fail. An exception from upload counts as a failed
// upload and is logged, not rethrown.
QCoro::Task<> HomeworkCubit::uploadTapped() {
    QPointer<HomeworkCubit> self(this);
    HomeworkState s = m_state;
    s.fileUploadStatus = FileUploadStatus::uploading;
    s.uploadProgress = 0;
    emitState(s);
    s = m_state;
    s.uploadLoading = true;
    emitState(s);
    bool uploaded = false;
    try {
        uploaded = co_await upload();
    } catch (const std::exception& e) {
        qCInfo(lcHomework) << "upload failed:" << e.what();
    }
    if (!self)
        co_return;
    s = m_state;
    // Set before the reload, so the result shows without waiting for it.
    s.fileUploadStatus = uploaded ? FileUploadStatus::success : FileUploadStatus::fail;
    emitState(s);
    if (uploaded) {
        // The answer file appears after a reload; a failed reload keeps the success face and the
        // homework already shown.
        try {
            co_await getHomework();
        } catch (const std::exception& e) {
            qCInfo(lcHomework) << "reload after upload failed:" << e.what();
        }
        if (!self)
            co_return;
    }
    s = m_state;
    // Cleared last, so onUploadTapped also ignores taps while the homework is being reloaded.
    s.uploadLoading = false;
    emitState(s);
}

void HomeworkCubit::onInit() {
    runDetached(init(), QStringLiteral("homework load"));
}
void HomeworkCubit::onRetry() {
    runDetached(init(), QStringLiteral("homework retry"));
}
void HomeworkCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("homework refresh"));
}
// The task runs at once up to its first await, so filePickerLoading is already set when a second
// tap arrives.
void HomeworkCubit::onAddHomeworkFile() {
    if (m_state.filePickerLoading)
        return;
    runDetached(addHomeworkFile(), QStringLiteral("homework file"));
}
// Puts the dialog back to review, so it does not open with the success or fail of an earlier
// upload.
void HomeworkCubit::onShownUploadDialog() {
    HomeworkState s = m_state;
    s.fileUploadStatus = FileUploadStatus::review;
    emitState(s);
}
// Lets one upload run at a time; uploadLoading is set before the task first waits.
void HomeworkCubit::onUploadTapped() {
    if (m_state.uploadLoading)
        return;
    runDetached(uploadTapped(), QStringLiteral("homework upload"));
}

} // namespace nivaro
