#include "modules/exam/cubit/exam_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "modules/exam/cubit/exam_stand_ins.h"
#include "navigation/context_extentions.h"
#include "tool_kit/formatting/convertor.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcExam, "nivaro.exam")

namespace nivaro {

namespace {

const QString successText = QStringLiteral("خرید شما با موفقیت انجام شد!");
const QString waitText = QStringLiteral("لطفا تا پایان آزمون منتظر باشید!");

bool present(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

} // namespace

QVariantList ExamState::subExamList() const {
    return variantList(subExams);
}

ExamCubit::ExamCubit(QObject* parent)
    : ExamCubit(ContextExtentions::instance()->businessRepo(), 0, ContextExtentions::instance()->userRepo(),
                parent) {}

ExamCubit::ExamCubit(const BusinessRepository* business, int examId, UserRepository* user, QObject* parent)
    : QObject(parent), m_business(business), m_user(user), m_examId(examId) {}

void ExamCubit::setExamId(int examId) {
    if (examId == m_examId)
        return;
    m_examId = examId;
    emit examIdChanged();
}

bool ExamCubit::signedIn() const {
    if (const AppCubit* app = ContextExtentions::instance()->appCubit())
        return app->signedIn();
    return m_user && m_user->checkJwtAuth();
}

ExamTileAction::Value ExamCubit::tileAction(int index) const {
    const std::optional<SubExam> exam = subExamAt(index);
    if (!exam || !exam->hasAccess)
        return ExamTileAction::Buy;
    if (!exam->canUserJoinExam)
        return ExamTileAction::ResultButtons;
    const bool online = m_state.examDetail && m_state.examDetail->examType == ExamType::Online;
    return online ? ExamTileAction::EnterOnline : ExamTileAction::EntranceCard;
}

QVariantMap ExamCubit::priceTexts(qint64 price, qint64 discountPrice) {
    // The amount charged is shown; the full price is struck through only when it differs.
    const bool discounted = discountPrice != price;
    const auto text = [](qint64 v) { return Convertor::priceToText(QString::number(v)); };
    return {{QStringLiteral("shown"), text(discounted ? discountPrice : price)},
            {QStringLiteral("struck"), discounted ? text(price) : QString()}};
}

QVariantMap ExamCubit::priceOf(double price, double discountPrice) const {
    return priceTexts(qint64(price), qint64(discountPrice));
}

void ExamCubit::emitState(const ExamState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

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
    const LatestRequest::Ticket ticket = m_detailRequest.start();
    ExamState s = m_state;
    (withLoading ? s.loading : s.refreshing) = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await getExamDetail(ticket);
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer load owns the flags now; a failure is still passed on (its notice is shown).
    if (ticket.isLatest()) {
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
            if (!ticket.isLatest())
                co_return;
        }
        ExamDetail detail = co_await business->readExamDeTail(m_examId, token);
        if (!ticket.isLatest())
            co_return;
        ExamState s = m_state;
        s.subExams = detail.courseMeetings;
        s.examPageStatus = s.subExams.isEmpty() ? ExamPageStatus::empty : ExamPageStatus::filled;
        s.examDetail = std::move(detail);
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
    if (m_state.loading)
        co_return;
    co_await load(false);
}

QCoro::Task<std::optional<PaymentDetail>> ExamCubit::freePurchase(int productId, int productType) {
    const BusinessRepository* business = m_business;
    if (!business || !m_user)
        throw StateError(QStringLiteral("ExamCubit has no repositories"));
    const QString token = co_await m_user->readAccessToken();
    co_return co_await business->addOrder(QString(), productId, productType, token);
}

QCoro::Task<> ExamCubit::freePurchaseTapped(int productId, int productType) {
    if (m_state.purchasing)
        co_return; // one order per tap, however often it is tapped
    QPointer<ExamCubit> self(this);
    ExamState s = m_state;
    s.purchasing = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        const std::optional<PaymentDetail> order = co_await freePurchase(productId, productType);
        if (self && order) {
            if (order->paymentInfo.paymentAmount == 0) {
                // Bought: the group is read again, and the purchase is announced even when
                // that reading fails.
                try {
                    co_await getExamDetail(m_detailRequest.start());
                } catch (...) {
                    failure = std::current_exception();
                }
                if (self)
                    emit notice(successText, SnackType::Success);
            } else {
                // Something is left to pay after all: the payment page takes over.
                emit openPayment(productType, productId);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    s = m_state;
    s.purchasing = false;
    emitState(s);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> ExamCubit::buy(int productId, int productType, bool isFree) {
    if (m_state.purchasing)
        co_return;
    if (!signedIn()) {
        emit openSignIn();
        co_return;
    }
    if (isFree)
        co_await freePurchaseTapped(productId, productType);
    else
        emit openPayment(productType, productId);
}

QCoro::Task<std::optional<QString>> ExamCubit::onlineExamLinkTapped(int onlineExamId) {
    const BusinessRepository* business = m_business;
    if (!business || !m_user)
        throw StateError(QStringLiteral("ExamCubit has no repositories"));
    const QString token = co_await m_user->readAccessToken();
    const QString link = co_await business->onlineExamLink(onlineExamId, token);
    if (link.isEmpty())
        co_return std::nullopt;
    const std::optional<QString> refId = ExamStandIns::refIdFromLink(link);
    if (!refId)
        qCWarning(lcExam) << "online exam link without a reference, not opened";
    co_return refId;
}

QCoro::Task<QString> ExamCubit::saveFile(int onlineExamId, bool report) {
    const BusinessRepository* business = m_business;
    if (!business || !m_user)
        throw StateError(QStringLiteral("ExamCubit has no repositories"));
    const std::optional<User> user = m_user->storedUser();
    const std::optional<int> digits =
        ExamStandIns::studentDigits(user ? std::optional<QString>(user->userName) : std::nullopt);
    if (!digits)
        throw AppError(QStringLiteral("no student number to name the file after"));
    QPointer<ExamCubit> self(this);
    const QString token = co_await m_user->readAccessToken();
    // Two statements, not one conditional expression: the compiler mishandles a value awaited in
    // one arm of "?:".
    QByteArray bytes;
    if (report)
        bytes = co_await business->readOnlineExamResult(onlineExamId, token);
    else
        bytes = co_await business->readEntranceCard(onlineExamId, token);
    try {
        // The fixed prefixes; the report's never begins with a space, which no file name may.
        co_return co_await ExamStandIns::saveAndOpen(
            std::move(bytes), report ? ExamStandIns::FileKind::Pdf : ExamStandIns::FileKind::Jpeg,
            report ? QStringLiteral("quiz_result_") : QStringLiteral("Entrance_card_"), *digits);
    } catch (const ExamStandIns::WrongContentError& e) {
        // The service answered, so the client said nothing: the student hears it here.
        if (self)
            emit self->notice(e.text(), SnackType::Error);
        throw;
    }
}

QCoro::Task<QString> ExamCubit::downloadAndSaveEntranceCard(int onlineExamId) {
    return saveFile(onlineExamId, false);
}

QCoro::Task<QString> ExamCubit::downloadAndSaveExamResult(int onlineExamId) {
    return saveFile(onlineExamId, true);
}

bool ExamCubit::resultsOpen(const SubExam& exam) {
    if (exam.canUserAccessRes)
        return true;
    emit notice(waitText, SnackType::Warning);
    return false;
}

void ExamCubit::onInit() {
    runDetached(init(), QStringLiteral("exam group load"));
}
void ExamCubit::onRetry() {
    runDetached(init(), QStringLiteral("exam group retry"));
}
void ExamCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("exam group refresh"));
}
void ExamCubit::onFreePurchaseTapped(int productId, int productType) {
    runDetached(freePurchaseTapped(productId, productType), QStringLiteral("free order"));
}

void ExamCubit::onBuyGroupTapped() {
    if (!m_state.examDetail)
        return;
    runDetached(buy(m_state.examDetail->id, wholeGroupProduct, m_state.examDetail->isFree),
                QStringLiteral("exam group purchase"));
}

void ExamCubit::onBuyExamTapped(int index) {
    if (const std::optional<SubExam> exam = subExamAt(index))
        runDetached(buy(exam->id, oneExamProduct, exam->isFree), QStringLiteral("exam purchase"));
}

QCoro::Task<> ExamCubit::enter(int index) {
    const std::optional<SubExam> exam = subExamAt(index);
    if (!exam || m_state.busyOnlineExamId != 0)
        co_return;
    const ExamTileAction::Value action = tileAction(index);
    if (action != ExamTileAction::EnterOnline && action != ExamTileAction::EntranceCard)
        co_return;
    QPointer<ExamCubit> self(this);
    setBusyExam(exam->onlineExamId);
    std::exception_ptr failure;
    try {
        if (action == ExamTileAction::EnterOnline) {
            const std::optional<QString> refId = co_await onlineExamLinkTapped(exam->onlineExamId);
            if (self && refId)
                emit openOnlineExam(*refId);
        } else {
            co_await downloadAndSaveEntranceCard(exam->onlineExamId);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    setBusyExam(0);
    if (failure)
        std::rethrow_exception(failure);
}

void ExamCubit::onEnterTapped(int index) {
    runDetached(enter(index), QStringLiteral("exam entry"));
}

void ExamCubit::onAnalysisTapped(int index) {
    const std::optional<SubExam> exam = subExamAt(index);
    if (!exam || !resultsOpen(*exam))
        return;
    if (present(exam->analysisVideoLink))
        emit playVideo(*exam->analysisVideoLink);
}

void ExamCubit::onQuestionsTapped(int index) {
    const std::optional<SubExam> exam = subExamAt(index);
    if (!exam || !resultsOpen(*exam))
        return;
    if (present(exam->questionsPdf) || present(exam->questionsPdf_2) || present(exam->pdfQuestionAnswer))
        emit openQuestionSheet(index);
}

void ExamCubit::onResultTapped(int index) {
    const std::optional<SubExam> exam = subExamAt(index);
    if (!exam || !resultsOpen(*exam) || m_state.busyOnlineExamId != 0)
        return;
    const int onlineExamId = exam->onlineExamId;
    auto task = [](QPointer<ExamCubit> self, int id) -> QCoro::Task<> {
        self->setBusyExam(id);
        std::exception_ptr failure;
        try {
            co_await self->downloadAndSaveExamResult(id);
        } catch (...) {
            failure = std::current_exception();
        }
        if (self)
            self->setBusyExam(0);
        if (failure)
            std::rethrow_exception(failure);
    };
    runDetached(task(QPointer<ExamCubit>(this), onlineExamId), QStringLiteral("exam report"));
}

} // namespace nivaro
