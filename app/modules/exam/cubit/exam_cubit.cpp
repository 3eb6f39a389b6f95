/*
 * Drives an exam group page: it loads the group, decides what each exam tile offers, and runs
 * purchases, exam entry and file downloads as coroutines. Each state change edits a copy of
 * m_state and hands it to emitState(), which signals only real differences. Loads carry a ticket,
 * checked after each wait, so a superseded answer is dropped. The on...() slots are the entry
 * points for QML; they start the coroutines and, where a control has to show progress, return a
 * PendingWork. Entry and report downloads share busyOnlineExamId, so only one of them runs at a
 * time.
 */
#include "modules/exam/cubit/exam_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "data_providers/downloads/file_downloads.h"
#include "domains/business_repository/business_repository.h"
#include "domains/downloads/file_download.h"
#include "domains/user_repository/user_repository.h"
#include "modules/catalog/cubit/purchase_flow.h"
#include "navigation/context_extentions.h"
#include "platform/file.h"
#include "tool_kit/formatting/file_naming.h"
#include "tool_kit/links/ref_id.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QDateTime>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcExam, "nivaro.exam")

namespace nivaro {

namespace {

const QString waitText = QStringLiteral("لطفا تا پایان آزمون منتظر باشید!");

// A missing text and an empty one both count as absent.
bool present(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

} // namespace

QVariantList ExamState::subExamList() const {
    return variantList(subExams);
}

// Starts with exam id 0; the page has to set examId before it calls onInit().
ExamCubit::ExamCubit(QObject* parent)
    : ExamCubit(ContextExtentions::instance()->businessRepo(), 0, ContextExtentions::instance()->userRepo(),
                parent) {}

// The repositories are kept as plain pointers and not owned, so they must outlive this object and
// its running coroutines.
ExamCubit::ExamCubit(const BusinessRepository* business, int examId, UserRepository* user, QObject* parent)
    : QObject(parent), m_business(business), m_user(user), m_examId(examId) {
    // The application's state decides; without one (as in tests) a usable token does.
    auto signedIn = [user] {
        if (const AppCubit* app = ContextExtentions::instance()->appCubit())
            return app->signedIn();
        return user && user->checkJwtAuth();
    };
    m_purchases = new PurchaseFlow(business, user, signedIn, this);
    connect(m_purchases, &PurchaseFlow::purchasingChanged, this, [this] {
        ExamState s = m_state;
        s.purchasing = m_purchases->purchasing();
        emitState(s);
    });
    connect(m_purchases, &PurchaseFlow::navigate, this, &ExamCubit::navigate);
    connect(m_purchases, &PurchaseFlow::purchased, this, &ExamCubit::purchased);
}

// Changing the id does not load anything; the old group stays in the state until the next load.
void ExamCubit::setExamId(int examId) {
    if (examId == m_examId)
        return;
    m_examId = examId;
    emit examIdChanged();
}

void ExamCubit::setLocation(const QString& location) {
    if (location == m_location)
        return;
    m_location = location;
    emit locationChanged();
}

// The order of the checks matters: ownership first, then whether entry is open, and only then the
// kind of group. An index out of range gives Buy. An owned exam open for entry gives EntranceCard
// unless the detail says the group is online, so also when there is no detail.
ExamTileAction::Value ExamCubit::tileAction(int index) const {
    const std::optional<SubExam> exam = subExamAt(index);
    if (!exam || !exam->hasAccess)
        return ExamTileAction::Buy;
    if (!exam->canUserJoinExam)
        return ExamTileAction::ResultButtons;
    const bool online = m_state.examDetail && m_state.examDetail->examType == ExamType::Online;
    return online ? ExamTileAction::EnterOnline : ExamTileAction::EntranceCard;
}

void ExamCubit::emitState(const ExamState& next) {
    // ExamState's comparison skips examDetail and subExams and relies on detailVersion. A new
    // detail set without a new version would look equal here and be dropped without a signal.
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

// Returns a copy, so a coroutine can go on using the exam after a reload has replaced the list.
std::optional<SubExam> ExamCubit::subExamAt(int index) const {
    if (index < 0 || index >= m_state.subExams.size())
        return std::nullopt;
    return m_state.subExams.at(index);
}

void ExamCubit::setBusyExam(int onlineExamId) {
    ExamState s = m_state;
    s.busyOnlineExamId = onlineExamId;
    emitState(s);
}

QCoro::Task<> ExamCubit::load(bool withLoading) {
    // Taking a ticket makes earlier ones stale at once, before the first wait.
    const LatestRequest::Ticket ticket = m_detailRequest.start();
    ExamState s = m_state;
    (withLoading ? s.loading : s.refreshing) = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await getExamDetail(ticket);
    } catch (...) {
        // Kept rather than rethrown here, so that the flags are cleared first and the caller still
        // receives the error.
        failure = std::current_exception();
    }
    // A newer load owns the flags now; a failure is still passed on (its notice is shown).
    if (ticket.isLatest()) {
        // The state is copied afresh because getExamDetail() has changed it; the copy from before
        // the wait would bring back the old detail. Both flags are cleared, since this load may
        // have overtaken one that set the other: init() during a refresh leaves loading and
        // refreshing true, and the overtaken refresh skips this block.
        s = m_state;
        s.loading = false;
        s.refreshing = false;
        emitState(s);
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> ExamCubit::getExamDetail(LatestRequest::Ticket ticket) {
    const BusinessRepository* business = m_business;
    if (!business)
        throw StateError(QStringLiteral("ExamCubit has no business repository"));
    try {
        // The group reads signed out too; the token only tells the service whose access to show.
        QString token;
        if (m_user && m_user->checkJwtAuth()) {
            token = co_await m_user->readAccessToken();
            // The wait for the token may have let a newer request start; stopping here spares the
            // service a read whose answer would be thrown away.
            if (!ticket.isLatest())
                co_return;
        }
        ExamDetail detail = co_await business->readExamDeTail(m_examId, token);
        if (!ticket.isLatest())
            co_return;
        ExamState s = m_state;
        // The exams are copied out before the detail is moved into the state; the other way round
        // they would be read from a moved-from object.
        s.subExams = detail.courseMeetings;
        s.examPageStatus = s.subExams.isEmpty() ? ExamPageStatus::empty : ExamPageStatus::filled;
        s.examDetail = std::move(detail);
        // Versions start at 1, so even the first detail differs from the default state's 0, and a
        // later answer with the same content still counts as a change.
        s.detailVersion = m_nextVersion++;
        emitState(s);
    } catch (...) {
        // The last detail stays on screen; only the exams' block shows the error.
        if (ticket.isLatest()) {
            ExamState s = m_state;
            s.examPageStatus = ExamPageStatus::error;
            emitState(s);
        }
        throw;
    }
}

QCoro::Task<> ExamCubit::init() {
    return load(true);
}

QCoro::Task<> ExamCubit::refresh() {
    // The first load already brings fresh data, so a pull during it ends at once without starting
    // a request.
    if (m_state.loading)
        co_return;
    co_await load(false);
}

QCoro::Task<> ExamCubit::reload() {
    // The group is read again without the placeholder; a newer load wins over it.
    co_await getExamDetail(m_detailRequest.start());
}

QCoro::Task<PaymentDetail> ExamCubit::freePurchase(int productId, int productType) {
    return m_purchases->freePurchase(productId, productType);
}

QCoro::Task<> ExamCubit::freePurchaseTapped(int productId, int productType) {
    // reload() goes along as a callback, so PurchaseFlow decides when the group is read again and
    // this class need not follow the order's progress.
    return m_purchases->freePurchaseTapped(productId, productType, m_examId, [this] { return reload(); });
}

// An empty link and a link without a usable reference both give none; only the second is logged,
// and without the link's text. Failures of the repositories pass through as exceptions.
QCoro::Task<std::optional<QString>> ExamCubit::onlineExamLinkTapped(int onlineExamId) {
    const BusinessRepository* business = m_business;
    if (!business || !m_user)
        throw StateError(QStringLiteral("ExamCubit has no repositories"));
    const QString token = co_await m_user->readAccessToken();
    const QString link = co_await business->onlineExamLink(onlineExamId, token);
    if (link.isEmpty())
        co_return std::nullopt;
    const std::optional<QString> refId = refIdFromLink(link);
    if (!refId)
        qCWarning(lcExam) << "online exam link without a reference, not opened";
    co_return refId;
}

QCoro::Task<QString> ExamCubit::saveFile(int onlineExamId, bool report, QPointer<FileDownload> control) {
    const BusinessRepository* business = m_business;
    if (!business || !m_user)
        throw StateError(QStringLiteral("ExamCubit has no repositories"));
    const std::optional<User> user = m_user->storedUser();
    const std::optional<int> digits =
        FileNaming::studentDigits(user ? std::optional<QString>(user->userName) : std::nullopt);
    // Checked before any request, so a user without a usable number costs no token read or
    // download.
    if (!digits)
        throw AppError(QStringLiteral("no student number to name the file after"));
    // Remembered before the first wait: afterwards a null control could mean either that none was
    // given or that it was destroyed. Without this flag a closed page would fall through to the
    // shared download service.
    const bool withControl = !control.isNull();
    QPointer<ExamCubit> self(this);
    const QString token = co_await m_user->readAccessToken();
    DownloadRequest request = report ? business->onlineExamResultDownload(onlineExamId, token)
                                     : business->entranceCardDownload(onlineExamId, token);
    // Fixed prefixes and numbers only: nothing of the service's text reaches the file name.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    request.fileName =
        report ? FileNaming::quizResult(onlineExamId, *digits, now) : FileNaming::entranceCard(*digits, now);
    // A file saved before for this exam is opened again rather than fetched twice.
    request.reuseSaved = true;
    // Service failures are announced by the web-service client (through the request); what is
    // left here is content that is not a file of its kind.
    QString path;
    try {
        // Two statements, not one conditional expression: the compiler mishandles a value awaited
        // in one arm of "?:".
        if (withControl) {
            if (!control)
                co_return QString(); // the page closed meanwhile
            path = co_await control->start(std::move(request));
        } else {
            path = co_await FileDownloads::instance().fetch(std::move(request));
        }
    } catch (const DownloadContentError& e) {
        // Announced here because the web-service client does not report this kind of error; it is
        // still rethrown so that the caller's work ends as failed.
        if (self)
            emit self->notice(e.text(), SnackType::Error);
        throw;
    } catch (const TransportError& e) {
        // Canceling is not a failure: it ends with an empty path, the same result as a page closed
        // before the download began.
        if (e.kind() == TransportError::Kind::Cancel)
            co_return QString();
        throw;
    }
    // If the cubit is gone the notice is skipped, but the finished file is still opened and its
    // path returned.
    if (self)
        emit self->notice(FileDownload::savedNotice(path).current(), SnackType::Success);
    File::openFile(path);
    co_return path;
}

QCoro::Task<QString> ExamCubit::downloadAndSaveEntranceCard(int onlineExamId, FileDownload* control) {
    return saveFile(onlineExamId, false, control);
}

QCoro::Task<QString> ExamCubit::downloadAndSaveExamResult(int onlineExamId, FileDownload* control) {
    return saveFile(onlineExamId, true, control);
}

// Not a pure query: a refusal also emits the notice, so call it once per tap and only for an exam
// that exists.
bool ExamCubit::resultsOpen(const SubExam& exam) {
    if (exam.canUserAccessRes)
        return true;
    emit notice(waitText, SnackType::Warning);
    return false;
}

void ExamCubit::onInit() {
    runDetached(init(), QStringLiteral("exam group load"));
}
// Retrying goes through init(), so the page shows its loading state again, unlike a refresh.
void ExamCubit::onRetry() {
    runDetached(init(), QStringLiteral("exam group retry"));
}
void ExamCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("exam group refresh"));
}
PendingWork* ExamCubit::onFreePurchaseTapped(int productId, int productType) {
    return PendingWork::start(freePurchaseTapped(productId, productType), QStringLiteral("free order"));
}

PendingWork* ExamCubit::onBuyGroupTapped() {
    // Without a loaded detail there is no id or price flag to order with, so the tap yields no
    // work and callers must accept null.
    if (!m_state.examDetail)
        return nullptr;
    return PendingWork::start(m_purchases->purchase(m_state.examDetail->id, wholeGroupProduct,
                                                    m_state.examDetail->isFree, m_examId, m_location,
                                                    [this] { return reload(); }),
                              QStringLiteral("exam group purchase"));
}

PendingWork* ExamCubit::onBuyExamTapped(int index) {
    const std::optional<SubExam> exam = subExamAt(index);
    if (!exam)
        return nullptr;
    // The order uses the exam's own id with oneExamProduct, while the group purchase uses the
    // detail's id with wholeGroupProduct. The onlineExamId serves links and downloads, not
    // purchases.
    return PendingWork::start(m_purchases->purchase(exam->id, oneExamProduct, exam->isFree, m_examId,
                                                    m_location, [this] { return reload(); }),
                              QStringLiteral("exam purchase"));
}

QCoro::Task<> ExamCubit::enter(int index, QPointer<FileDownload> control) {
    const std::optional<SubExam> exam = subExamAt(index);
    // A busy id other than 0 means a link or file is already being fetched, for this exam or
    // another, so the tap is ignored.
    if (!exam || m_state.busyOnlineExamId != 0)
        co_return;
    const ExamTileAction::Value action = tileAction(index);
    // The action is worked out again from the current state, so a tap on a tile that has since
    // changed to Buy or ResultButtons does nothing.
    if (action != ExamTileAction::EnterOnline && action != ExamTileAction::EntranceCard)
        co_return;
    QPointer<ExamCubit> self(this);
    // Set before the first wait. QCoro tasks run at once up to that point, so a second tap already
    // finds the page busy.
    setBusyExam(exam->onlineExamId);
    std::exception_ptr failure;
    try {
        if (action == ExamTileAction::EnterOnline) {
            const std::optional<QString> refId = co_await onlineExamLinkTapped(exam->onlineExamId);
            if (self && refId)
                emit openOnlineExam(*refId);
        } else {
            co_await saveFile(exam->onlineExamId, false, control);
        }
    } catch (...) {
        // The failure is held back so that the busy id is reset on every outcome; otherwise one
        // failed fetch would block all later ones.
        failure = std::current_exception();
    }
    // With the cubit gone there is no state to reset, and a held failure is dropped as well.
    if (!self)
        co_return;
    setBusyExam(0);
    if (failure)
        std::rethrow_exception(failure);
}

PendingWork* ExamCubit::onEnterTapped(int index, FileDownload* control) {
    return PendingWork::start(enter(index, control), QStringLiteral("exam entry"));
}

void ExamCubit::onAnalysisTapped(int index) {
    const std::optional<SubExam> exam = subExamAt(index);
    if (!exam || !resultsOpen(*exam))
        return;
    // An exam with open results but no video link is passed over silently.
    if (present(exam->analysisVideoLink))
        emit playVideo(*exam->analysisVideoLink);
}

void ExamCubit::onQuestionsTapped(int index) {
    const std::optional<SubExam> exam = subExamAt(index);
    if (!exam || !resultsOpen(*exam))
        return;
    // Any one of the three sources is enough to open the sheet. Only the index is sent, so the
    // receiver picks the source itself.
    if (present(exam->questionsPdf) || present(exam->questionsPdf_2) || present(exam->pdfQuestionAnswer))
        emit openQuestionSheet(index);
}

PendingWork* ExamCubit::onResultTapped(int index, FileDownload* control) {
    const std::optional<SubExam> exam = subExamAt(index);
    // Results are checked before the busy id, so a student whose results are closed hears to wait
    // even while another file is being fetched.
    if (!exam || !resultsOpen(*exam) || m_state.busyOnlineExamId != 0)
        return nullptr;
    // The lambda captures nothing on purpose: its parameters are copied into the coroutine frame,
    // whereas captures would live in the closure, which is gone once this method returns.
    auto task = [](QPointer<ExamCubit> self, int id, QPointer<FileDownload> control) -> QCoro::Task<> {
        self->setBusyExam(id);
        std::exception_ptr failure;
        try {
            co_await self->saveFile(id, true, control);
        } catch (...) {
            failure = std::current_exception();
        }
        // The cubit may have been destroyed during the download, so the pointer is tested again
        // before the busy id is reset.
        if (self)
            self->setBusyExam(0);
        if (failure)
            std::rethrow_exception(failure);
    };
    return PendingWork::start(task(QPointer<ExamCubit>(this), exam->onlineExamId, control),
                              QStringLiteral("exam report"));
}

} // namespace nivaro
