/*
 * Keeps the state of the academy page and carries out its loads, the opening of an online class
 * and the handling of a payment's return. The coroutines change a copy of the state and pass it to
 * emitState, which replaces the whole value and signals the difference. After an await they copy
 * the state afresh, because another coroutine may have changed it meanwhile. The slots at the end
 * start these coroutines detached, so a rethrown failure ends in runDetached and not in the
 * caller.
 */
#include "modules/academy/cubit/academy_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"
#include "navigation/router/app_router.h"
#include "platform/launcher.h"

#include <QCalendar>
#include <QDate>
#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcAcademy, "nivaro.academy")

namespace nivaro {

QVariant AcademyState::onlineClassValue() const {
    if (!academyCount || !academyCount->onlineClass)
        return {};
    return QVariant::fromValue(*academyCount->onlineClass);
}

std::optional<int> AcademyState::onlineClassId() const {
    if (!academyCount || !academyCount->onlineClass)
        return std::nullopt;
    return academyCount->onlineClass->classId;
}

// The repositories are read once, at construction. A null one is kept, and the loads then throw
// StateError.
AcademyCubit::AcademyCubit(QObject* parent)
    : AcademyCubit(ContextExtentions::instance()->businessRepo(), ContextExtentions::instance()->userRepo(),
                   parent) {}

AcademyCubit::AcademyCubit(const BusinessRepository* business, UserRepository* user, QObject* parent)
    : QObject(parent), m_business(business), m_user(user) {}

int AcademyCubit::jalaliDay() {
    // Day of the month in the Jalali calendar for the local date: 21 March 2023 is 1 Farvardin
    // 1402, so it gives 1.
    return QDate::currentDate().day(QCalendar(QCalendar::System::Jalali));
}

int AcademyCubit::columnCount(qreal width) {
    // A window narrower than one tile still shows one column.
    return std::clamp(int(std::floor(width / 180)), 1, 3);
}

QString AcademyCubit::unknownReturnNotice() {
    return QStringLiteral("این نتیجه پرداخت به خریدی از این برنامه مربوط نیست و نادیده گرفته شد.");
}

QString AcademyCubit::unconfirmedNotice() {
    return QStringLiteral("پرداخت هنوز تایید نشده است؛ چند دقیقه دیگر آکادمی من را بررسی کنید.");
}

void AcademyCubit::emitState(const AcademyState& next) {
    if (next == m_state)
        return;
    // Taken before the state is replaced, to compare ids afterwards. Going from class 7 to 9 emits
    // true, from 7 to none emits false, and a change that leaves 7 in place emits only
    // stateChanged.
    const std::optional<int> before = m_state.onlineClassId();
    m_state = next;
    emit stateChanged();
    const std::optional<int> now = m_state.onlineClassId();
    if (before != now)
        emit onlineClassChanged(now.has_value());
}

QCoro::Task<> AcademyCubit::init() {
    QPointer<AcademyCubit> self(this);
    AcademyState s = m_state;
    s.loading = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await getAcademyCount();
    } catch (...) {
        // Held back so that the loading flag is lowered on failure as well; the exception goes on
        // to the caller afterwards.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Copied again because getAcademyCount has written counts or an error status into m_state;
    // storing the older copy would undo that.
    s = m_state;
    s.loading = false;
    emitState(s);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> AcademyCubit::getAcademyCount() {
    if (!m_business || !m_user)
        throw StateError(QStringLiteral("AcademyCubit has no repositories"));
    QPointer<AcademyCubit> self(this);
    try {
        const QString token = co_await m_user->readAccessToken();
        AcademyCount count = co_await m_business->readAcademyCount(token);
        if (!self)
            co_return;
        AcademyState s = m_state;
        s.academyCount = std::move(count);
        // Each successful load gets its own number, so two loads with equal counts can still be
        // told apart.
        s.countVersion = m_nextVersion++;
        s.academyPageStatus = AcademyPageSatus::filled;
        emitState(s);
    } catch (...) {
        // Without a usable token the student is being signed out: the status stays.
        if (self && m_user->checkJwtAuth()) {
            AcademyState s = m_state;
            s.academyPageStatus = AcademyPageSatus::error;
            emitState(s);
        }
        throw;
    }
}

QCoro::Task<> AcademyCubit::refresh() {
    // A full load is already fetching the same counts, so this request is dropped.
    if (m_state.loading)
        co_return;
    co_await getAcademyCount();
}

QCoro::Task<> AcademyCubit::onlineClassTapped(int classId) {
    if (!m_business || !m_user)
        throw StateError(QStringLiteral("AcademyCubit has no repositories"));
    QPointer<AcademyCubit> self(this);
    AcademyState s = m_state;
    s.onlineClassLinkLoading = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        const QString token = co_await m_user->readAccessToken();
        OnlineClassLink link = co_await m_business->readOnlineClassLink(classId, token);
        if (self) {
            // A fresh copy, so that counts loaded during the request are kept. The link is stored
            // before it is opened.
            s = m_state;
            s.onlineClassLink = link;
            emitState(s);
            if (m_state.onlineClassLink)
                Launcher::url(m_state.onlineClassLink->link);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    s = m_state;
    s.onlineClassLinkLoading = false;
    emitState(s);
    if (failure)
        std::rethrow_exception(failure);
}

// Types 1 and 3 are looked up by their own id and need access to the whole; types 2 and 5 are
// looked up through ownerId and need access to the single item. With type 2, productId 40 and
// ownerId 7, course 7 is read and asked for access to 40. With type 1 and productId 7, the same
// course is read but must be accessible entirely.
QCoro::Task<bool> AcademyCubit::productOwned(PendingCheckout checkout, QString token) {
    const int id = checkout.productId;
    const int type = checkout.productTypeId;
    // A meeting or a single exam shows in the access record of its course or exam group.
    const int owner = type == 1 || type == 3 ? id : checkout.ownerId;
    // Without a usable record id there is nothing to ask the service, so the product counts as not
    // owned.
    if (owner <= 0)
        co_return false;
    StudentAccess access;
    if (type == 1 || type == 2) {
        const CourseDetail course = co_await m_business->readCourseDeTail(owner, token);
        access = course.studentAccessToCourse;
    } else if (type == 3 || type == 5) {
        const ExamDetail exam = co_await m_business->readExamDeTail(owner, token);
        access = exam.studentAccessToCourse;
    } else {
        co_return false;
    }
    co_return type == 1 || type == 3 ? access.isAccessToEntireCourse : access.hasAccess(id);
}

QCoro::Task<> AcademyCubit::paymentReturn(std::optional<bool> paymentRes, std::optional<int> productId,
                                          std::optional<int> productType, std::optional<QString> force,
                                          qint64 nowMs) {
    if (!paymentRes)
        co_return;
    if (!m_business || !m_user)
        throw StateError(QStringLiteral("AcademyCubit has no repositories"));
    // The return is matched against the checkouts begun here before anything is shown. The later
    // steps use the ids of the matched checkout, not those in the link.
    const PendingCheckouts::Result found =
        PendingCheckouts::take(*paymentRes, force.value_or(QString()), productId, productType, nowMs);
    if (found.match == PendingCheckouts::Match::used)
        co_return; // this return was handled already
    if (found.match == PendingCheckouts::Match::unknown) {
        // Any program can open a return link: without a checkout of ours it proves nothing.
        qCInfo(lcAcademy) << "payment return without a waiting checkout ignored";
        emit showPaymentNotice(unknownReturnNotice());
        co_return;
    }
    QPointer<AcademyCubit> self(this);
    const PendingCheckout checkout = *found.checkout;
    if (!found.success) {
        emit showPaymentFail(checkout.productId, checkout.productTypeId, checkout.ownerId);
    } else {
        // The bank's word is a cue: success shows only once the service grants the product.
        bool owned = false;
        // An exception in here leaves owned false, so a lost connection ends in the "not confirmed
        // yet" notice and not in a payment failure.
        try {
            co_await m_user->syncUserInfo();
            if (!self)
                co_return;
            const QString token = co_await m_user->readAccessToken();
            owned = co_await productOwned(checkout, token);
        } catch (const std::exception& e) {
            qCInfo(lcAcademy) << "payment could not be confirmed:" << e.what();
        }
        if (!self)
            co_return;
        if (owned)
            emit showPaymentSuccess();
        else
            emit showPaymentNotice(unconfirmedNotice());
    }
    if (!self)
        co_return;
    // The purchase may have changed the counts.
    try {
        co_await refresh();
    } catch (...) {
        // The client has shown its notice; the result above stands.
    }
}

void AcademyCubit::onInit() {
    runDetached(init(), QStringLiteral("academy load"));
}
void AcademyCubit::onRetry() {
    runDetached(init(), QStringLiteral("academy retry"));
}
void AcademyCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("academy refresh"));
}
void AcademyCubit::onSyncUser() {
    if (!m_user)
        return;
    // The user is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would vanish with the temporary lambda at the first suspension.
    runDetached([](UserRepository* user) -> QCoro::Task<> { co_await user->syncUserInfo(); }(m_user),
                QStringLiteral("academy user sync"));
}
void AcademyCubit::onOnlineClassTapped(int classId) {
    runDetached(onlineClassTapped(classId), QStringLiteral("online class link"));
}
void AcademyCubit::onSignedInChanged(bool signedIn) {
    // Only a change from signed out to signed in reloads. The first report has no earlier value
    // and is just remembered, so a first true loads nothing, while false followed by true does.
    const std::optional<bool> before = m_signedIn;
    m_signedIn = signedIn;
    if (before && !*before && signedIn)
        onRetry();
}
void AcademyCubit::onPaymentReturn(const QVariantMap& query) {
    const AcademyQuery q = AppRouter::academyQuery(query);
    runDetached(
        paymentReturn(q.paymentRes, q.productId, q.productType, q.force, QDateTime::currentMSecsSinceEpoch()),
        QStringLiteral("payment return"));
}

} // namespace nivaro
