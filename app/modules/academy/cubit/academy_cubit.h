#pragma once

#include "domains/business_repository/models/contents.h"
#include "domains/business_repository/pending_checkouts.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;
class UserRepository;

namespace AcademyPageSatus {
Q_NAMESPACE
QML_ELEMENT
// QML reads only capitalised enumerators, hence the aliases.
enum Value { error, filled, Error = error, Filled = filled };
Q_ENUM_NS(Value)
} // namespace AcademyPageSatus

struct AcademyState {
    Q_GADGET
    QML_VALUE_TYPE(academyState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool onlineClassLinkLoading MEMBER onlineClassLinkLoading CONSTANT)
    Q_PROPERTY(nivaro::AcademyPageSatus::Value academyPageStatus MEMBER academyPageStatus CONSTANT)
    Q_PROPERTY(QVariant academyCount READ academyCountValue CONSTANT)
    Q_PROPERTY(QVariant onlineClass READ onlineClassValue CONSTANT)
    Q_PROPERTY(QString onlineClassLink READ onlineClassLinkValue CONSTANT)
public:
    bool loading = false;
    bool onlineClassLinkLoading = false;
    AcademyPageSatus::Value academyPageStatus = AcademyPageSatus::filled;
    std::optional<AcademyCount> academyCount;
    // Made with the first state and carried by every copy.
    QUuid token = QUuid::createUuid();
    std::optional<OnlineClassLink> onlineClassLink;
    // Which answer `academyCount` came from: states compare by it, not count by count.
    int countVersion = 0;

    QVariant academyCountValue() const {
        return academyCount ? QVariant::fromValue(*academyCount) : QVariant();
    }
    QVariant onlineClassValue() const;
    QString onlineClassLinkValue() const { return onlineClassLink ? onlineClassLink->link : QString(); }
    // The current online class's id, or absent.
    std::optional<int> onlineClassId() const;

    bool operator==(const AcademyState& o) const {
        return loading == o.loading && onlineClassLinkLoading == o.onlineClassLinkLoading &&
               academyPageStatus == o.academyPageStatus && countVersion == o.countVersion &&
               token == o.token && onlineClassLinkValue() == o.onlineClassLinkValue() &&
               onlineClassLink.has_value() == o.onlineClassLink.has_value();
    }
};

// The academy tab's state holder: the counts and the online class, the join link, and the bank's
// return. A return link is honoured only for a checkout this client handed to the bank and has
// not seen back yet, and success is shown only once the student's access has been read again.
class AcademyCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::AcademyState state READ state NOTIFY stateChanged)
    Q_PROPERTY(int jalaliDay READ jalaliDay CONSTANT)
public:
    explicit AcademyCubit(QObject* parent = nullptr);
    AcademyCubit(const BusinessRepository* business, UserRepository* user, QObject* parent = nullptr);

    AcademyState state() const { return m_state; }
    // Today's day of the month in the Jalali calendar.
    static int jalaliDay();

    // The tile grid's columns for an available width: width / 180, at most 3 and at least 1.
    Q_INVOKABLE static int columnCount(qreal width);

    // The operations as tasks (their failures are passed on, except the payment return's).
    QCoro::Task<> init();
    QCoro::Task<> getAcademyCount();
    QCoro::Task<> refresh();
    QCoro::Task<> onlineClassTapped(int classId);
    QCoro::Task<> paymentReturn(std::optional<bool> paymentRes, std::optional<int> productId,
                                std::optional<int> productType, std::optional<QString> force, qint64 nowMs);

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onRefresh();
    Q_INVOKABLE void onSyncUser();
    Q_INVOKABLE void onOnlineClassTapped(int classId);
    // The sign-in flag as the page sees it: only a change to signed in loads again (a retry on
    // sign-out would ask with no token and sign out once more).
    Q_INVOKABLE void onSignedInChanged(bool signedIn);
    // The route's query ("PaymentRes", "ProductId", "ProductType", "Force"), read as the router does.
    Q_INVOKABLE void onPaymentReturn(const QVariantMap& query);

    // The texts of the notices shown instead of a result.
    static QString unknownReturnNotice();
    static QString unconfirmedNotice();

signals:
    void stateChanged();
    // Present versus absent, or another class: the home shell's badge follows it.
    void onlineClassChanged(bool hasOnlineClass);
    // One-shot requests for the page.
    void showPaymentSuccess();
    void showPaymentFail(int productId, int productType, int ownerId);
    void showPaymentNotice(const QString& text);

private:
    void emitState(const AcademyState& next);
    // Whether the student's access record now holds the checkout's product.
    QCoro::Task<bool> productOwned(PendingCheckout checkout, QString token);
    const BusinessRepository* m_business = nullptr;
    UserRepository* m_user = nullptr;
    AcademyState m_state;
    int m_nextVersion = 1;
    std::optional<bool> m_signedIn;
};

} // namespace nivaro
