/*
 * Asks the business repository for checkouts, publishes the newest as a state snapshot and hands
 * it over to the bank's page. The page's entry points start coroutines without awaiting them;
 * loading, retrying, refreshing and changing the code all end in paymentDetail, where m_checkout
 * is replaced. Setting an id or a code only signals, so they must be set before a request is
 * started. pay works from the stored checkout without waiting, and records it only once the
 * browser has taken the address.
 */
#include "modules/payment/cubit/payment_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "data_providers/hive_db/hive_db.h"
#include "domains/business_repository/pending_checkouts.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"
#include "platform/launcher.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QDateTime>
#include <QHostAddress>
#include <QPointer>
#include <QUrl>
#include <cmath>

namespace nivaro {

// 12.1 gives 13, 12.0 stays 12, and without a checkout the result is 0.
int PaymentState::discountPercent() const {
    return paymentDetail ? int(std::ceil(paymentDetail->paymentInfo.discountPercent)) : 0;
}

PaymentCubit::PaymentCubit(QObject* parent)
    : PaymentCubit(ContextExtentions::instance()->businessRepo(), ContextExtentions::instance()->userRepo(),
                   parent) {}

PaymentCubit::PaymentCubit(const BusinessRepository* business, UserRepository* user, QObject* parent)
    : QObject(parent), m_business(business), m_user(user) {}

void PaymentCubit::setProductId(int id) {
    if (id == m_productId)
        return;
    m_productId = id;
    emit productChanged();
}

void PaymentCubit::setProductTypeId(int id) {
    if (id == m_productTypeId)
        return;
    m_productTypeId = id;
    emit productChanged();
}

void PaymentCubit::setOwnerId(int id) {
    if (id == m_ownerId)
        return;
    m_ownerId = id;
    emit productChanged();
}

void PaymentCubit::setDiscountCode(const QString& code) {
    if (code == m_discountCode)
        return;
    m_discountCode = code;
    emit discountCodeChanged();
}

// Equality looks at checkoutVersion, not at the detail: a new detail published under an old
// version would be dropped here.
void PaymentCubit::emitState(const PaymentState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

bool PaymentCubit::isAcceptableBankUrl(const QString& url) {
    // Strict parsing rejects a malformed address instead of repairing it. A relative address such
    // as "pay/12" parses but has no host, so it is refused too.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = parsed.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

QCoro::Task<> PaymentCubit::init() {
    PaymentState s = m_state;
    s.loading = true;
    emitState(s);
    // The cubit may be destroyed during the wait, so no member may be touched before this pointer
    // is checked.
    QPointer<PaymentCubit> self(this);
    co_await paymentDetail();
    if (!self)
        co_return;
    // Taken afresh, because paymentDetail has published a newer state; the copy from before the
    // wait would undo it.
    s = m_state;
    s.loading = false;
    emitState(s);
}

QCoro::Task<> PaymentCubit::paymentDetail() {
    if (!m_business || !m_user)
        throw StateError(QStringLiteral("PaymentCubit has no repositories"));
    // Taken before the first wait, so the order of the calls decides which answer counts, not the
    // order of arrival.
    const LatestRequest::Ticket ticket = m_request.start();
    const QString code = m_discountCode.trimmed();
    try {
        const QString token = co_await m_user->readAccessToken();
        Checkout checkout = co_await m_business->addCheckout(code, m_productId, m_productTypeId, token);
        if (!ticket.isLatest())
            co_return;
        PaymentState s = m_state;
        s.paymentDetail = checkout.detail;
        // A fresh number makes the state unequal even when the new checkout has the same content.
        // Counting starts at 1, since 0 is the state without a checkout.
        s.checkoutVersion = m_nextVersion++;
        s.paymentPageStatus = PaymentPageStatus::filled;
        // Moved only after its detail was copied, and before the signal, so a listener that calls
        // pay gets the new checkout.
        m_checkout = std::move(checkout);
        emitState(s);
    } catch (...) {
        // The client has already shown the service's message (a refused code, for example); a
        // checkout on screen stays, and only a first failure shows the error view.
        if (ticket.isLatest() && !m_state.paymentDetail) {
            PaymentState s = m_state;
            s.paymentPageStatus = PaymentPageStatus::error;
            emitState(s);
        }
    }
}

// Leaves `loading` alone, so the checkout on screen stays in view; during init it does nothing.
QCoro::Task<> PaymentCubit::refresh() {
    if (m_state.loading)
        co_return;
    co_await paymentDetail();
}

bool PaymentCubit::pay(qint64 nowMs) {
    if (!m_checkout || m_state.loading)
        return false;
    const QString url = m_checkout->detail.bankPaymentUrl;
    if (!isAcceptableBankUrl(url)) {
        SnackBar::instance()->show(QStringLiteral("آدرس درگاه پرداخت معتبر نیست."), int(SnackType::Error));
        return false;
    }
    // The launcher tells the student and offers the address for copying.
    if (!Launcher::url(url))
        return false;
    PendingCheckout pending;
    pending.successForce = m_checkout->successForce;
    pending.errorForce = m_checkout->errorForce;
    pending.productId = m_productId;
    pending.productTypeId = m_productTypeId;
    // An explicit owner wins; otherwise types 1 and 3 use the product itself. Product 42 without
    // an owner gives 42 for type 1 and 0 (unknown) for type 2.
    pending.ownerId =
        m_ownerId > 0 ? m_ownerId : (m_productTypeId == 1 || m_productTypeId == 3 ? m_productId : 0);
    pending.createdMs = nowMs;
    PendingCheckouts::add(pending);
    // The student may close the client while on the bank's page: the return then starts a new one.
    HiveDB::flush();
    emit bankPageOpened();
    return true;
}

void PaymentCubit::onInit() {
    runDetached(init(), QStringLiteral("checkout"));
}
void PaymentCubit::onRetry() {
    runDetached(init(), QStringLiteral("checkout retry"));
}
void PaymentCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("checkout refresh"));
}
void PaymentCubit::onAddDiscountCodeToPayment() {
    if (m_discountCode.trimmed().isEmpty()) {
        SnackBar::instance()->show(QStringLiteral("لطفا کد تخفیف را وارد کنید!"), int(SnackType::Warning));
        return;
    }
    runDetached(paymentDetail(), QStringLiteral("discount code"));
}
void PaymentCubit::onDeleteDiscountCodeOfPayment() {
    // Cleared first, because paymentDetail reads the member as it starts.
    setDiscountCode(QString());
    runDetached(paymentDetail(), QStringLiteral("discount code removal"));
}
void PaymentCubit::onPayTapped() {
    pay(QDateTime::currentMSecsSinceEpoch());
}

} // namespace nivaro
