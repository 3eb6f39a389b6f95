#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/contents.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;
class UserRepository;

namespace DashboardPageStatus {
Q_NAMESPACE
QML_ELEMENT
// QML reads only capitalised enumerators, hence the aliases.
enum Value { error, filled, empty, Error = error, Filled = filled, Empty = empty };
Q_ENUM_NS(Value)
} // namespace DashboardPageStatus

struct DashboardState {
    Q_GADGET
    QML_VALUE_TYPE(dashboardState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool refreshing MEMBER refreshing CONSTANT)
    Q_PROPERTY(bool onlineClassLinkLoading MEMBER onlineClassLinkLoading CONSTANT)
    Q_PROPERTY(nivaro::DashboardPageStatus::Value dashboardPageStatus MEMBER dashboardPageStatus CONSTANT)
    Q_PROPERTY(bool hasContents READ hasContents CONSTANT)
    Q_PROPERTY(QVariant freeOnlineClass READ freeOnlineClassValue CONSTANT)
    Q_PROPERTY(QVariantList sections READ sectionList CONSTANT)
    Q_PROPERTY(QString onlineClassLink READ onlineClassLinkValue CONSTANT)
    Q_PROPERTY(int contentsVersion MEMBER contentsVersion CONSTANT)
public:
    bool loading = false;
    // A pull-to-refresh is on its way; its spinner waits for this.
    bool refreshing = false;
    bool onlineClassLinkLoading = false;
    std::optional<Contents> contents;
    DashboardPageStatus::Value dashboardPageStatus = DashboardPageStatus::empty;
    std::optional<OnlineClassLink> onlineClassLink;
    // Which answer `contents` came from: contents compare equal by this, not item by item.
    int contentsVersion = 0;

    bool hasContents() const { return contents.has_value(); }
    QVariant freeOnlineClassValue() const;
    QVariantList sectionList() const;
    QString onlineClassLinkValue() const { return onlineClassLink ? onlineClassLink->link : QString(); }
    std::optional<Modal> modal() const { return contents ? contents->applicationModal : std::nullopt; }

    bool operator==(const DashboardState& o) const {
        return loading == o.loading && refreshing == o.refreshing &&
               onlineClassLinkLoading == o.onlineClassLinkLoading && contentsVersion == o.contentsVersion &&
               dashboardPageStatus == o.dashboardPageStatus &&
               onlineClassLinkValue() == o.onlineClassLinkValue() &&
               onlineClassLink.has_value() == o.onlineClassLink.has_value();
    }
};

// The home dashboard's state holder. QML creates it with the page and calls onInit(); tests
// construct it over their own repositories. Of overlapping loads (a retry while a refresh is on
// its way) the newest wins.
class DashboardCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::DashboardState state READ state NOTIFY stateChanged)
    // The header's picture: the signed-in student's, or empty (the ring and the fallback show).
    Q_PROPERTY(QString profilePicPath READ profilePicPath NOTIFY profileChanged)
    Q_PROPERTY(bool profileRing READ profileRing NOTIFY profileChanged)
public:
    explicit DashboardCubit(QObject* parent = nullptr);
    DashboardCubit(const BusinessRepository* business, UserRepository* user, QObject* parent = nullptr);

    DashboardState state() const { return m_state; }
    QString profilePicPath() const;
    bool profileRing() const;

    // The operations as tasks (their failures are passed on).
    QCoro::Task<> init();
    QCoro::Task<> refresh();
    QCoro::Task<> freeOnlineClassTapped(int classId);

    // The same, started from the page; a failure goes to the error reporter.
    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onRefresh();
    Q_INVOKABLE void onFreeOnlineClassTapped(int classId);

signals:
    void stateChanged();
    void profileChanged();
    // A changed notice arrived with the contents: the page shows it once.
    void showModal(const QVariant& modal);

private:
    // The first load and a retry show the skeleton; a refresh only its spinner.
    QCoro::Task<> load(bool withLoading);
    // The contents of `ticket`'s request, or the error status; kept only while it is the newest.
    QCoro::Task<> getContents(LatestRequest::Ticket ticket);
    void emitState(const DashboardState& next);
    const BusinessRepository* m_business = nullptr;
    UserRepository* m_user = nullptr;
    DashboardState m_state;
    int m_nextVersion = 1;
    LatestRequest m_contentsRequest;
};

} // namespace nivaro
