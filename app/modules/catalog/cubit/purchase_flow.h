#pragma once

#include "domains/business_repository/models/activity_records.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <qcorotask.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

class BusinessRepository;
class UserRepository;

// The price rule of every purchase control: the amount charged is the discount price whenever the
// product has a discount percent, else the price; with a discount the full price is shown struck
// through beside it. The percent decides, not the two prices: a discount price of 0 on a product
// without a percent means "none set", not "free" (freeness has its own flag).
class PriceRule : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static PriceRule* create(QQmlEngine*, QJSEngine*) { return new PriceRule(); }
    Q_INVOKABLE static bool discounted(double discountPercent);
    // Prices from QML arrive as doubles: this engine does not hand numbers to 64-bit integers.
    Q_INVOKABLE static double charged(double price, double discountPrice, double discountPercent);

private:
    PriceRule() = default;
};

// The purchase actions that the course page and the exam group page share. A control names a
// product (its id and type) and whether the listing calls it free:
// - signed out: the sign-in screen, which returns to the page's path;
// - signed in and not free: the payment page of the product, under the page's course or group;
// - signed in and free: an order without discount code. Only an order with nothing left to pay
//   is bought: then the page reloads (`reload`) and the success notice shows, even when that
//   reload fails (its failure is passed on after the notice). With something left to pay the
//   payment page opens instead.
// One order at a time: while one is on its way every purchase control ignores taps.
class PurchaseFlow : public QObject {
    Q_OBJECT
public:
    using Reload = std::function<QCoro::Task<>()>;

    // `signedIn`: the application state's check (signed in and not locked).
    PurchaseFlow(const BusinessRepository* business, UserRepository* user, std::function<bool()> signedIn,
                 QObject* parent = nullptr);

    // How a purchase control is named while its order runs: "<product type>:<product id>".
    static QString key(int productTypeId, int productId);
    // The purchase whose order is on its way, or empty.
    QString purchasing() const { return m_purchasing; }
    bool signedIn() const { return m_signedIn(); }

    // `location`: the page's current location; sign-in returns to its path.
    static QString signInLocation(const QString& location);
    // `ownerId`: the course or exam group whose page sells the product (the payment page reports
    // its result for it).
    static QString paymentLocation(int ownerId, int productTypeId, int productId);

    // The order without discount code, with the student's token.
    QCoro::Task<PaymentDetail> freePurchase(int productId, int productTypeId);
    // A free product tapped by a signed-in student (see above).
    QCoro::Task<> freePurchaseTapped(int productId, int productTypeId, int ownerId, Reload reload);
    // Any purchase control.
    QCoro::Task<> purchase(int productId, int productTypeId, bool isFree, int ownerId, QString location,
                           Reload reload);

signals:
    void purchasingChanged();
    // The page pushes this location (sign-in or payment).
    void navigate(const QString& location);
    // A free order went through; the page was read again and the notice shown.
    void purchased();

private:
    void setPurchasing(const QString& key);

    const BusinessRepository* m_business = nullptr;
    UserRepository* m_user = nullptr;
    std::function<bool()> m_signedIn;
    QString m_purchasing;
};

} // namespace nivaro
