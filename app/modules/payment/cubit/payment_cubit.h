#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/business_repository.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class UserRepository;

namespace PaymentPageStatus {
Q_NAMESPACE
QML_ELEMENT
// QML reads only capitalised enumerators, hence the aliases.
enum Value { empty, error, filled, Empty = empty, Error = error, Filled = filled };
Q_ENUM_NS(Value)
} // namespace PaymentPageStatus

struct PaymentState {
    Q_GADGET
    QML_VALUE_TYPE(paymentState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(nivaro::PaymentPageStatus::Value paymentPageStatus MEMBER paymentPageStatus CONSTANT)
    Q_PROPERTY(bool hasPaymentDetail READ hasPaymentDetail CONSTANT)
    Q_PROPERTY(QVariant paymentDetail READ paymentDetailValue CONSTANT)
    Q_PROPERTY(bool hasDiscountCode READ hasDiscountCode CONSTANT)
    Q_PROPERTY(int discountPercent READ discountPercent CONSTANT)
public:
    bool loading = false;
    PaymentPageStatus::Value paymentPageStatus = PaymentPageStatus::filled;
    std::optional<PaymentDetail> paymentDetail;
    // Which checkout `paymentDetail` is: states compare by it, not field by field.
    int checkoutVersion = 0;

    bool hasPaymentDetail() const { return paymentDetail.has_value(); }
    QVariant paymentDetailValue() const {
        return paymentDetail ? QVariant::fromValue(*paymentDetail) : QVariant();
    }
    // A code discount applies: the row "تخفیف کد" shows and the button removes the code.
    bool hasDiscountCode() const {
        return paymentDetail && paymentDetail->paymentInfo.totalDiscountCodeAmount != 0;
    }
    // The discount percent rounded up to a whole number.
    int discountPercent() const;

    bool operator==(const PaymentState& o) const {
        return loading == o.loading && paymentPageStatus == o.paymentPageStatus &&
               checkoutVersion == o.checkoutVersion && hasPaymentDetail() == o.hasPaymentDetail();
    }
};

// The payment page's state holder: one checkout per load, code change or refresh (the newest
// answer wins), and the hand-over to the bank's page. The checkout handed over is remembered in
// the store so that the bank's return can be matched to it (PendingCheckouts).
class PaymentCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::PaymentState state READ state NOTIFY stateChanged)
    Q_PROPERTY(int productId READ productId WRITE setProductId NOTIFY productChanged)
    Q_PROPERTY(int productTypeId READ productTypeId WRITE setProductTypeId NOTIFY productChanged)
    // The course or exam group whose access record shows the product (0: unknown).
    Q_PROPERTY(int ownerId READ ownerId WRITE setOwnerId NOTIFY productChanged)
    Q_PROPERTY(QString discountCode READ discountCode WRITE setDiscountCode NOTIFY discountCodeChanged)
public:
    explicit PaymentCubit(QObject* parent = nullptr);
    PaymentCubit(const BusinessRepository* business, UserRepository* user, QObject* parent = nullptr);

    PaymentState state() const { return m_state; }
    int productId() const { return m_productId; }
    void setProductId(int id);
    int productTypeId() const { return m_productTypeId; }
    void setProductTypeId(int id);
    int ownerId() const { return m_ownerId; }
    void setOwnerId(int id);
    QString discountCode() const { return m_discountCode; }
    void setDiscountCode(const QString& code);

    // Whether the bank's page may be opened: https, or http to this machine only.
    static bool isAcceptableBankUrl(const QString& url);

    // The operations as tasks; their failures are not passed on (the client has told the student).
    QCoro::Task<> init();
    QCoro::Task<> paymentDetail();
    QCoro::Task<> refresh();
    // Opens the bank's page for the current checkout; true when the browser took it.
    bool pay(qint64 nowMs);

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onRefresh();
    Q_INVOKABLE void onAddDiscountCodeToPayment();
    Q_INVOKABLE void onDeleteDiscountCodeOfPayment();
    Q_INVOKABLE void onPayTapped();

signals:
    void stateChanged();
    void productChanged();
    void discountCodeChanged();
    // The browser shows the bank's page: the page goes to the home tab.
    void bankPageOpened();

private:
    void emitState(const PaymentState& next);
    const BusinessRepository* m_business = nullptr;
    UserRepository* m_user = nullptr;
    PaymentState m_state;
    std::optional<Checkout> m_checkout;
    int m_productId = 0;
    int m_productTypeId = 0;
    int m_ownerId = 0;
    QString m_discountCode;
    int m_nextVersion = 1;
    LatestRequest m_request;
};

} // namespace nivaro
