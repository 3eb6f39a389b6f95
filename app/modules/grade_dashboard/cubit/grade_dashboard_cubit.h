#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/contents.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;

// The home dashboard's statuses, with the same values; features keep their enums to themselves.
namespace GradeDashboardPageStatus {
Q_NAMESPACE
QML_ELEMENT
// QML reads only capitalised enumerators, hence the aliases.
enum Value { error, filled, empty, Error = error, Filled = filled, Empty = empty };
Q_ENUM_NS(Value)
} // namespace GradeDashboardPageStatus

struct GradeDashboardState {
    Q_GADGET
    QML_VALUE_TYPE(gradeDashboardState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool refreshing MEMBER refreshing CONSTANT)
    Q_PROPERTY(
        nivaro::GradeDashboardPageStatus::Value dashboardPageStatus MEMBER dashboardPageStatus CONSTANT)
    Q_PROPERTY(bool hasContents READ hasContents CONSTANT)
    Q_PROPERTY(QVariantList sections READ sectionList CONSTANT)
    Q_PROPERTY(int contentsVersion MEMBER contentsVersion CONSTANT)
public:
    bool loading = false;
    // A pull-to-refresh is on its way; its spinner waits for this.
    bool refreshing = false;
    std::optional<Contents> contents;
    GradeDashboardPageStatus::Value dashboardPageStatus = GradeDashboardPageStatus::empty;
    // Which answer `contents` came from: contents compare equal by this, not item by item.
    int contentsVersion = 0;

    bool hasContents() const { return contents.has_value(); }
    // The sections the grade page draws: grade tiles and content tiles are left out.
    QVariantList sectionList() const;
    std::optional<Modal> modal() const { return contents ? contents->applicationModal : std::nullopt; }

    bool operator==(const GradeDashboardState& o) const {
        return loading == o.loading && refreshing == o.refreshing && contentsVersion == o.contentsVersion &&
               dashboardPageStatus == o.dashboardPageStatus;
    }
};

// The state holder of one grade's dashboard. Unlike the home dashboard a refresh always asks
// again, even during the first load; of overlapping loads the newest wins, so an older answer or
// a late failure never replaces what a newer request brought.
class GradeDashboardCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::GradeDashboardState state READ state NOTIFY stateChanged)
    Q_PROPERTY(int gradeId READ gradeId WRITE setGradeId NOTIFY gradeIdChanged)
    Q_PROPERTY(QString title READ title NOTIFY gradeIdChanged)
public:
    explicit GradeDashboardCubit(QObject* parent = nullptr);
    GradeDashboardCubit(const BusinessRepository* business, int gradeId, QObject* parent = nullptr);

    GradeDashboardState state() const { return m_state; }
    int gradeId() const { return m_gradeId; }
    void setGradeId(int gradeId);
    QString title() const { return gradeTitle(m_gradeId); }
    // The top bar's title of a grade; empty for grades without one.
    static QString gradeTitle(int gradeId);

    QCoro::Task<> init(); // also the retry
    QCoro::Task<> refresh();

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onRefresh();

signals:
    void stateChanged();
    void gradeIdChanged();
    // A changed notice arrived with the contents: the page shows it once.
    void showModal(const QVariant& modal);

private:
    QCoro::Task<> load(bool withLoading);
    QCoro::Task<> getGradeContents(LatestRequest::Ticket ticket);
    void emitState(const GradeDashboardState& next);

    const BusinessRepository* m_business = nullptr;
    int m_gradeId = 0;
    GradeDashboardState m_state;
    int m_nextVersion = 1;
    LatestRequest m_request;
};

} // namespace nivaro
