/*
 * Holds the state of a course page and publishes it as a whole: each change copies m_state, edits
 * the copy and hands it to emitState. A load sets its busy flag, reads the token and then the
 * course, and tests its ticket after each await, so that an overtaken load stops touching the
 * state. Purchases are delegated to PurchaseFlow, which receives a callback for the reload and
 * reports its progress back into the same state.
 */
#include "modules/course/cubit/course_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "modules/catalog/cubit/purchase_flow.h"
#include "navigation/context_extentions.h"

namespace nivaro {

namespace {
// Looks the application state up on every call, so the answer is current; without one it counts as
// signed out.
bool appSignedIn() {
    const AppCubit* app = ContextExtentions::instance()->appCubit();
    return app && app->signedIn();
}
} // namespace

// Only this constructor follows sign-in changes; a cubit built directly over given repositories
// has no such connection.
CourseCubit::CourseCubit(QObject* parent)
    : CourseCubit(ContextExtentions::instance()->businessRepo(), ContextExtentions::instance()->userRepo(),
                  appSignedIn, parent) {
    if (AppCubit* app = ContextExtentions::instance()->appCubit())
        connect(app, &AppCubit::signedInChanged, this, &CourseCubit::onSignedInChanged);
}

CourseCubit::CourseCubit(const BusinessRepository* business, UserRepository* user,
                         std::function<bool()> signedIn, QObject* parent)
    : QObject(parent), m_business(business), m_user(user),
      m_purchases(new PurchaseFlow(business, user, std::move(signedIn), this)) {
    connectPurchases();
}

void CourseCubit::connectPurchases() {
    connect(m_purchases, &PurchaseFlow::purchasingChanged, this, [this] {
        CourseState s = m_state;
        s.purchasing = m_purchases->purchasing();
        emitState(s);
    });
    connect(m_purchases, &PurchaseFlow::navigate, this, &CourseCubit::navigate);
    connect(m_purchases, &PurchaseFlow::purchased, this, &CourseCubit::purchased);
}

// Changing the id does not load anything: the course on show stays until init or refresh runs.
void CourseCubit::setCourseId(int id) {
    if (id == m_courseId)
        return;
    m_courseId = id;
    emit courseIdChanged();
}

// Equality does not look inside the detail or the meetings, so a new answer gets through because
// its detailVersion differs: the first takes 1 against the initial 0, the next takes 2.
void CourseCubit::emitState(const CourseState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

QCoro::Task<> CourseCubit::load(bool withLoading) {
    const LatestRequest::Ticket ticket = m_detailRequest.start();
    CourseState s = m_state;
    (withLoading ? s.loading : s.refreshing) = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await getCourseDetail(ticket);
    } catch (...) {
        failure = std::current_exception();
    }
    // Both flags are cleared because the newest load also answers for those it overtook. If a
    // retry starts during a refresh, both are true, the refresh skips this block and the retry
    // resets the two together.
    if (ticket.isLatest()) {
        s = m_state;
        s.loading = false;
        s.refreshing = false;
        emitState(s);
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> CourseCubit::getCourseDetail(LatestRequest::Ticket ticket) {
    if (!m_business || !m_user)
        throw StateError(QStringLiteral("CourseCubit has no repositories"));
    // Copied before the first await, so a setCourseId during the token read does not change which
    // course this load asks for.
    const int id = m_courseId;
    const BusinessRepository* business = m_business;
    try {
        // Signed out, the course is read without a token (prices and meetings still show).
        QString token;
        if (m_user->checkJwtAuth())
            token = co_await m_user->readAccessToken();
        if (!ticket.isLatest())
            co_return;
        CourseDetail detail = co_await business->readCourseDeTail(id, token);
        if (!ticket.isLatest())
            co_return;
        // Copied from m_state only now, after the awaits, so that a purchasing value changed in
        // the meantime is kept.
        CourseState s = m_state;
        s.courseMeetings = detail.courseMeetings;
        s.coursePageStatus =
            detail.courseMeetings.isEmpty() ? CoursePageStatus::empty : CoursePageStatus::filled;
        // Moved last, since the lines above still read the meetings from detail.
        s.courseDetail = std::move(detail);
        s.detailVersion = m_nextVersion++;
        emitState(s);
    } catch (...) {
        // The last detail stays shown; only the meetings block turns to its error view.
        if (ticket.isLatest()) {
            CourseState s = m_state;
            s.coursePageStatus = CoursePageStatus::error;
            emitState(s);
        }
        throw;
    }
}

QCoro::Task<> CourseCubit::init() {
    return load(true);
}

QCoro::Task<> CourseCubit::refresh() {
    if (m_state.loading)
        co_return;
    co_await load(false);
}

// The reload calls load(false) and not refresh(), which would do nothing while a first load is
// running; this way it overtakes that load.
QCoro::Task<> CourseCubit::purchase(int productId, int productTypeId, bool isFree, QString location) {
    return m_purchases->purchase(productId, productTypeId, isFree, m_courseId, std::move(location),
                                 [this] { return load(false); });
}

// Places the order only: no reload callback is passed, unlike in freePurchaseTapped.
QCoro::Task<PaymentDetail> CourseCubit::freePurchase(int productId, int productTypeId) {
    return m_purchases->freePurchase(productId, productTypeId);
}

QCoro::Task<> CourseCubit::freePurchaseTapped(int productId, int productTypeId) {
    return m_purchases->freePurchaseTapped(productId, productTypeId, m_courseId,
                                           [this] { return load(false); });
}

void CourseCubit::onInit() {
    runDetached(init(), QStringLiteral("course load"));
}
void CourseCubit::onRetry() {
    runDetached(init(), QStringLiteral("course retry"));
}
void CourseCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("course refresh"));
}
void CourseCubit::onPurchaseTapped(int productId, int productTypeId, bool isFree, const QString& location) {
    runDetached(purchase(productId, productTypeId, isFree, location), QStringLiteral("course purchase"));
}
void CourseCubit::onFreePurchaseTapped(int productId, int productTypeId) {
    runDetached(freePurchaseTapped(productId, productTypeId), QStringLiteral("free order"));
}
void CourseCubit::onSignedInChanged() {
    onRefresh();
}

} // namespace nivaro
