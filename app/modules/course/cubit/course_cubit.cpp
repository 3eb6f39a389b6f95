#include "modules/course/cubit/course_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"
#include "navigation/router/app_router.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QPointer>
#include <QUrl>

namespace nivaro {

namespace {
bool appSignedIn() {
    const AppCubit* app = ContextExtentions::instance()->appCubit();
    return app && app->signedIn();
}
} // namespace

CourseCubit::CourseCubit(QObject* parent)
    : CourseCubit(ContextExtentions::instance()->businessRepo(), ContextExtentions::instance()->userRepo(),
                  appSignedIn, parent) {
    if (AppCubit* app = ContextExtentions::instance()->appCubit())
        connect(app, &AppCubit::signedInChanged, this, &CourseCubit::onSignedInChanged);
}

CourseCubit::CourseCubit(const BusinessRepository* business, UserRepository* user,
                         std::function<bool()> signedIn, QObject* parent)
    : QObject(parent), m_business(business), m_user(user), m_signedIn(std::move(signedIn)) {
    if (!m_signedIn)
        m_signedIn = [] { return false; };
}

void CourseCubit::setCourseId(int id) {
    if (id == m_courseId)
        return;
    m_courseId = id;
    emit courseIdChanged();
}

qint64 CourseCubit::chargedPrice(qint64 price, qint64 discountPrice) {
    return isDiscounted(price, discountPrice) ? discountPrice : price;
}

bool CourseCubit::isDiscounted(qint64 price, qint64 discountPrice) {
    // A discount price of 0 on a paid product means "none set", not "free": freeness has its own flag.
    return discountPrice > 0 && discountPrice != price;
}

double PriceRule::charged(double price, double discountPrice) {
    return double(CourseCubit::chargedPrice(qint64(price), qint64(discountPrice)));
}

bool PriceRule::discounted(double price, double discountPrice) {
    return CourseCubit::isDiscounted(qint64(price), qint64(discountPrice));
}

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
        CourseState s = m_state;
        s.courseMeetings = detail.courseMeetings;
        s.coursePageStatus =
            detail.courseMeetings.isEmpty() ? CoursePageStatus::empty : CoursePageStatus::filled;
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

QString CourseCubit::paymentLocation(int productId, int productTypeId) const {
    QVariantMap params{{QStringLiteral("CourseId"), m_courseId},
                       {QStringLiteral("ProductTypeId"), QString::number(productTypeId)},
                       {QStringLiteral("ProductId"), productId}};
    QVariantMap query{{QStringLiteral("CourseId"), m_courseId}};
    return AppRouter::locationFor(QStringLiteral("payment/:ProductTypeId/:ProductId"), params, query);
}

QCoro::Task<> CourseCubit::purchase(int productId, int productTypeId, bool isFree, QString location) {
    // One order at a time: a second tap while the first runs places nothing.
    if (!m_state.purchasing.isEmpty())
        co_return;
    if (!m_signedIn()) {
        // The path as sent: its values are percent-encoded, so it holds no "?", "&" or "#".
        emit navigate(QStringLiteral("/auth/otp?redirectLocation=") +
                      QUrl(location).path(QUrl::FullyEncoded));
        co_return;
    }
    if (!isFree) {
        emit navigate(paymentLocation(productId, productTypeId));
        co_return;
    }
    if (!m_business || !m_user)
        throw StateError(QStringLiteral("CourseCubit has no repositories"));
    QPointer<CourseCubit> self(this);
    const BusinessRepository* business = m_business;
    CourseState s = m_state;
    s.purchasing = QStringLiteral("%1:%2").arg(productTypeId).arg(productId);
    emitState(s);
    std::exception_ptr failure;
    bool settled = false;
    bool toPay = false;
    try {
        const QString token = co_await m_user->readAccessToken();
        const PaymentDetail order = co_await business->addOrder(QString(), productId, productTypeId, token);
        // "Free" in the listing is not proof: only an order with nothing left to pay is bought.
        settled = order.paymentInfo.paymentAmount == 0;
        toPay = !settled;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (settled) {
        // The reload shows the new access; when it fails the order still went through.
        try {
            co_await load(false);
        } catch (...) {
        }
        if (!self)
            co_return;
    }
    s = m_state;
    s.purchasing.clear();
    emitState(s);
    if (settled) {
        SnackBar::instance()->show(QStringLiteral("خرید شما با موفقیت انجام شد!"), int(SnackType::Success));
        emit purchased();
    } else if (toPay) {
        emit navigate(paymentLocation(productId, productTypeId));
    }
    if (failure)
        std::rethrow_exception(failure);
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
void CourseCubit::onSignedInChanged() {
    onRefresh();
}

} // namespace nivaro
