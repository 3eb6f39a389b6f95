#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/activity_records.h"
#include "domains/business_repository/models/course_detail.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;
class PurchaseFlow;
class UserRepository;

namespace CoursePageStatus {
Q_NAMESPACE
QML_ELEMENT
// QML reads only capitalised enumerators, hence the aliases.
enum Value { filled, empty, error, Filled = filled, Empty = empty, Error = error };
Q_ENUM_NS(Value)
} // namespace CoursePageStatus

struct CourseState {
    Q_GADGET
    QML_VALUE_TYPE(courseState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool refreshing MEMBER refreshing CONSTANT)
    Q_PROPERTY(nivaro::CoursePageStatus::Value coursePageStatus MEMBER coursePageStatus CONSTANT)
    Q_PROPERTY(bool hasDetail READ hasDetail CONSTANT)
    Q_PROPERTY(QVariant courseDetail READ courseDetailValue CONSTANT)
    Q_PROPERTY(QVariantList courseMeetings READ courseMeetingsValue CONSTANT)
    Q_PROPERTY(QString purchasing MEMBER purchasing CONSTANT)
    Q_PROPERTY(int detailVersion MEMBER detailVersion CONSTANT)
public:
    bool loading = false;
    bool refreshing = false;
    CoursePageStatus::Value coursePageStatus = CoursePageStatus::empty;
    std::optional<CourseDetail> courseDetail;
    QList<CourseMeeting> courseMeetings;
    // The purchase whose order is on its way (PurchaseFlow::key), or empty: its control is busy
    // and every purchase control ignores taps meanwhile.
    QString purchasing;
    // Which answer the detail came from: states compare equal by this, not field by field.
    int detailVersion = 0;

    bool hasDetail() const { return courseDetail.has_value(); }
    QVariant courseDetailValue() const {
        return courseDetail ? QVariant::fromValue(*courseDetail) : QVariant();
    }
    QVariantList courseMeetingsValue() const { return variantList(courseMeetings); }

    bool operator==(const CourseState& o) const {
        return loading == o.loading && refreshing == o.refreshing && coursePageStatus == o.coursePageStatus &&
               detailVersion == o.detailVersion && purchasing == o.purchasing &&
               courseDetail.has_value() == o.courseDetail.has_value();
    }
};

// The course page's state holder: the course detail read with the token while signed in, the
// purchase actions (PurchaseFlow: sign-in, free order or the payment page), and a reload whenever
// the student signs in or out elsewhere. Of overlapping loads the newest wins.
class CourseCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::CourseState state READ state NOTIFY stateChanged)
    Q_PROPERTY(int courseId READ courseId WRITE setCourseId NOTIFY courseIdChanged)
public:
    static constexpr int productCourse = 1;
    static constexpr int productMeeting = 2;

    explicit CourseCubit(QObject* parent = nullptr);
    // `signedIn`: the application state's check (signed in and not locked).
    CourseCubit(const BusinessRepository* business, UserRepository* user, std::function<bool()> signedIn,
                QObject* parent = nullptr);

    CourseState state() const { return m_state; }
    int courseId() const { return m_courseId; }
    void setCourseId(int id);

    // The operations as tasks (failures passed on).
    QCoro::Task<> init();
    QCoro::Task<> refresh();
    // `location`: the page's current location, where sign-in returns.
    QCoro::Task<> purchase(int productId, int productTypeId, bool isFree, QString location);
    // The order without discount code (the product is free to the listing).
    QCoro::Task<PaymentDetail> freePurchase(int productId, int productTypeId);
    // The order and, when nothing is left to pay, the reload and the success notice.
    QCoro::Task<> freePurchaseTapped(int productId, int productTypeId);

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onRefresh();
    Q_INVOKABLE void onPurchaseTapped(int productId, int productTypeId, bool isFree, const QString& location);
    Q_INVOKABLE void onFreePurchaseTapped(int productId, int productTypeId);
    // The application state's signed-in value changed.
    Q_INVOKABLE void onSignedInChanged();

signals:
    void stateChanged();
    void courseIdChanged();
    // The page pushes this location (sign-in or payment).
    void navigate(const QString& location);
    // A free order went through and the page was reloaded.
    void purchased();

private:
    QCoro::Task<> load(bool withLoading);
    QCoro::Task<> getCourseDetail(LatestRequest::Ticket ticket);
    void emitState(const CourseState& next);
    void connectPurchases();

    const BusinessRepository* m_business = nullptr;
    UserRepository* m_user = nullptr;
    PurchaseFlow* m_purchases = nullptr;
    int m_courseId = -1;
    CourseState m_state;
    int m_nextVersion = 1;
    LatestRequest m_detailRequest;
};

} // namespace nivaro
