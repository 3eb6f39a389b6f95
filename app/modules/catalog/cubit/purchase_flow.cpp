/*
 * Carries a tap on a purchase control to one of three ends: the sign-in location, the payment
 * location or an order placed on the spot. purchase() picks the way, and freePurchaseTapped() runs
 * the order, reloads the page and reports the result. m_purchasing is the shared lock: it is set
 * before the first await and cleared once the order and reload are over, and both entry points
 * return at once while it is set. The price rule at the top is independent of the flow.
 */
#include "modules/catalog/cubit/purchase_flow.h"

#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/router/app_router.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

namespace nivaro {

bool PriceRule::discounted(double discountPercent) {
    return discountPercent != 0;
}

// With price 1000, discount price 800 and percent 20 the result is 800. With percent 0 it is 1000,
// even if the discount price is 0.
double PriceRule::charged(double price, double discountPrice, double discountPercent) {
    return discounted(discountPercent) ? discountPrice : price;
}

PurchaseFlow::PurchaseFlow(const BusinessRepository* business, UserRepository* user,
                           std::function<bool()> signedIn, QObject* parent)
    : QObject(parent), m_business(business), m_user(user), m_signedIn(std::move(signedIn)) {
    // Calling an empty std::function throws std::bad_function_call, so a missing check is replaced
    // by one that answers "signed out".
    if (!m_signedIn)
        m_signedIn = [] { return false; };
}

// The type comes first, unlike in the purchase methods, which take the product id first. Type 2
// and product 15 give "2:15".
QString PurchaseFlow::key(int productTypeId, int productId) {
    return QStringLiteral("%1:%2").arg(productTypeId).arg(productId);
}

void PurchaseFlow::setPurchasing(const QString& key) {
    if (key == m_purchasing)
        return;
    m_purchasing = key;
    emit purchasingChanged();
}

// Only the path survives: "/course/5?tab=1" is sent on as "/course/5".
QString PurchaseFlow::signInLocation(const QString& location) {
    // The path as sent: its values are percent-encoded, so it holds no "?", "&" or "#".
    return QStringLiteral("/auth/otp?redirectLocation=") + QUrl(location).path(QUrl::FullyEncoded);
}

QString PurchaseFlow::paymentLocation(int ownerId, int productTypeId, int productId) {
    const QVariantMap params{{QStringLiteral("CourseId"), ownerId},
                             {QStringLiteral("ProductTypeId"), QString::number(productTypeId)},
                             {QStringLiteral("ProductId"), productId}};
    // The pattern has placeholders for the type and the product only, so the owner's id also
    // travels in the query.
    const QVariantMap query{{QStringLiteral("CourseId"), ownerId}};
    return AppRouter::locationFor(QStringLiteral("payment/:ProductTypeId/:ProductId"), params, query);
}

QCoro::Task<PaymentDetail> PurchaseFlow::freePurchase(int productId, int productTypeId) {
    const BusinessRepository* business = m_business;
    // Thrown inside a coroutine, so the caller meets it when awaiting the task, not at the call
    // itself.
    if (!business || !m_user)
        throw StateError(QStringLiteral("a purchase needs the repositories"));
    const QString token = co_await m_user->readAccessToken();
    co_return co_await business->addOrder(QString(), productId, productTypeId, token);
}

QCoro::Task<> PurchaseFlow::freePurchaseTapped(int productId, int productTypeId, int ownerId, Reload reload) {
    if (!m_purchasing.isEmpty())
        co_return; // one order per tap, however often it is tapped
    // The flow can be destroyed while an await is pending. The pointer then turns null and is
    // tested after each await before any member is used.
    QPointer<PurchaseFlow> self(this);
    setPurchasing(key(productTypeId, productId));
    // A failure is held here instead of leaving at once, so that the lock is released and the
    // notice shown before it is passed on.
    std::exception_ptr failure;
    bool settled = false;
    bool toPay = false;
    try {
        // An amount of 0 sets settled and an amount of 5000 sets toPay. If the order throws, both
        // stay false, and neither the notice nor the payment page follows.
        const PaymentDetail order = co_await freePurchase(productId, productTypeId);
        // "Free" in the listing is not proof: only an order with nothing left to pay is bought.
        settled = order.paymentInfo.paymentAmount == 0;
        toPay = !settled;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (settled && reload) {
        // The reload shows the new access; when it fails the order still went through.
        try {
            co_await reload();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
    }
    // Released only after the reload, so controls stay blocked until the page is read again, and
    // before the signals below, so a handler of those may start another purchase.
    setPurchasing(QString());
    if (settled) {
        SnackBar::instance()->show(QStringLiteral("خرید شما با موفقیت انجام شد!"), int(SnackType::Success));
        emit purchased();
    } else if (toPay) {
        emit navigate(paymentLocation(ownerId, productTypeId, productId));
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> PurchaseFlow::purchase(int productId, int productTypeId, bool isFree, int ownerId,
                                     QString location, Reload reload) {
    // Checked before the sign-in test, so while an order runs a tap does not navigate either.
    if (!m_purchasing.isEmpty())
        co_return;
    if (!m_signedIn()) {
        emit navigate(signInLocation(location));
        co_return;
    }
    if (!isFree) {
        emit navigate(paymentLocation(ownerId, productTypeId, productId));
        co_return;
    }
    co_await freePurchaseTapped(productId, productTypeId, ownerId, std::move(reload));
}

} // namespace nivaro
