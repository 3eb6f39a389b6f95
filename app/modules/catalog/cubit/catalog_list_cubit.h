#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/catalog_items.h"
#include "domains/business_repository/models/record_list_model.h"
#include "domains/business_repository/models/reference_records.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;

// One status enum for the five list screens (their values are the same).
namespace CoursesPageStatus {
Q_NAMESPACE
QML_ELEMENT
// QML reads only capitalised enumerators, hence the aliases.
enum Value { empty, filled, error, Empty = empty, Filled = filled, Error = error };
Q_ENUM_NS(Value)
} // namespace CoursesPageStatus

// Courses and exam groups, by price.
namespace CourseAccessType {
Q_NAMESPACE
QML_ELEMENT
enum Value { all, paid, free };
Q_ENUM_NS(Value)
} // namespace CourseAccessType

// Videos, by VIP status.
namespace VideoAccessType {
Q_NAMESPACE
QML_ELEMENT
enum Value { all, vip, free };
Q_ENUM_NS(Value)
} // namespace VideoAccessType

struct CatalogFilterState {
    Q_GADGET
    QML_VALUE_TYPE(catalogFilterState)
    Q_PROPERTY(int accessType MEMBER accessType CONSTANT)
    Q_PROPERTY(int selectedLevelId MEMBER selectedLevelId CONSTANT)
    Q_PROPERTY(int selectedlessonId MEMBER selectedlessonId CONSTANT)
public:
    int accessType = 0; // the screen's access-type enum; 0 is "all" in each
    int selectedLevelId = -1;
    int selectedlessonId = -1;
    bool operator==(const CatalogFilterState&) const = default;
};

struct CatalogListState {
    Q_GADGET
    QML_VALUE_TYPE(catalogListState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool refreshing MEMBER refreshing CONSTANT)
    Q_PROPERTY(bool searched MEMBER searched CONSTANT)
    Q_PROPERTY(nivaro::CoursesPageStatus::Value pageStatus MEMBER pageStatus CONSTANT)
    Q_PROPERTY(nivaro::CatalogFilterState filter MEMBER filter CONSTANT)
    Q_PROPERTY(nivaro::CatalogFilterState tempFilter MEMBER tempFilter CONSTANT)
    Q_PROPERTY(QVariantList educationalLevels READ levelList CONSTANT)
    Q_PROPERTY(QVariantList lessons READ lessonList CONSTANT)
    Q_PROPERTY(int openFilterBtms MEMBER openFilterBtms CONSTANT)
public:
    bool loading = false;
    // A refresh or search is on its way: no skeleton, but the pull spinner and the search box
    // wait for it.
    bool refreshing = false;
    bool searched = false;
    CoursesPageStatus::Value pageStatus = CoursesPageStatus::filled;
    CatalogFilterState filter;
    CatalogFilterState tempFilter;
    QList<EducationalLevel> educationalLevels;
    QList<Lesson> lessons;
    int openFilterBtms = 0; // a new value: the filter sheet opens by itself
    int itemsVersion = 0;   // which answer the list holds

    QVariantList levelList() const;
    QVariantList lessonList() const;
    bool operator==(const CatalogListState& o) const {
        return loading == o.loading && refreshing == o.refreshing && searched == o.searched &&
               pageStatus == o.pageStatus && filter == o.filter && tempFilter == o.tempFilter &&
               levelList() == o.levelList() && lessonList() == o.lessonList() &&
               openFilterBtms == o.openFilterBtms && itemsVersion == o.itemsVersion;
    }
};
using CoursesState = CatalogListState;

// The shared state holder of the five catalog lists: levels and items loaded together, search,
// the filter sheet's editing copy and the applied filter. Each list supplies its request. Loads
// may overlap (a search while a refresh runs, a retry, a filter): the newest request wins.
class CatalogListCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one of the five lists")
    Q_PROPERTY(nivaro::CatalogListState state READ state NOTIFY stateChanged)
    Q_PROPERTY(nivaro::RecordListModel* items READ itemModel CONSTANT)
    // The search box's text, as typed.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The chips of the applied filter: [{label, value}].
    Q_PROPERTY(QVariantList chips READ chips NOTIFY stateChanged)
    // The sheet's type choices [{value, text}]; empty when the list has no type filter.
    Q_PROPERTY(QVariantList accessTypes READ accessTypes CONSTANT)
    Q_PROPERTY(bool hasLessonFilter READ hasLessonFilter CONSTANT)
    // False for a dashboard section's page: no levels, filter sheet or chips.
    Q_PROPERTY(bool hasFilters READ hasFilters CONSTANT)
    // The loaded section's title (section pages only).
    Q_PROPERTY(QString sectionTitle READ sectionTitle NOTIFY stateChanged)
public:
    CatalogListCubit(const BusinessRepository* business, QObject* parent);

    CatalogListState state() const { return m_state; }
    virtual RecordListModel* itemModel() = 0;
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QVariantList chips() const;
    virtual QVariantList accessTypes() const { return {}; }
    virtual bool hasLessonFilter() const { return true; }
    virtual bool hasFilters() const { return true; }
    virtual QString sectionTitle() const { return {}; }
    virtual QString accessTypeLabel(int) const { return QStringLiteral("همه"); }

    QCoro::Task<> init();
    QCoro::Task<> retry();
    QCoro::Task<> refresh(); // also the search
    QCoro::Task<> getEducationalLevels();
    QCoro::Task<> getLessons();
    QCoro::Task<> filterLevelChanged(int levelId);
    // True when the fetch succeeded (the sheet then closes).
    QCoro::Task<bool> filterApplied();

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onRefresh();
    Q_INVOKABLE void onSearch();
    Q_INVOKABLE void onFilterBtmsShown();
    Q_INVOKABLE void onFilterAcessTypeChanged(int value);
    Q_INVOKABLE void onFilterLevelChanged(int levelId);
    Q_INVOKABLE void onFilterLessonChanged(int lessonId);
    // Emits filterApplyFinished(ok) when done.
    Q_INVOKABLE void onFilterApplied();

signals:
    void stateChanged();
    void searchTextChanged();
    void filterApplyFinished(bool ok);

protected:
    // Keeps a fetched answer (in the model) and gives the number of items.
    using Keep = std::function<qsizetype()>;
    // Asks for the list under `filter` and `search`. The answer reaches the model only when the
    // returned step runs, which happens only while the request is still the newest.
    virtual QCoro::Task<Keep> fetchItems(CatalogFilterState filter, QString search) = 0;
    // A step keeping `items` in `list`. Built from values taken before the await, so that it
    // never touches a holder that has gone meanwhile.
    template <class Item> static Keep keepIn(RecordList<Item>* list, QList<Item> items) {
        return [list, items = std::move(items)]() mutable {
            const qsizetype n = items.size();
            list->reset(std::move(items));
            return n;
        };
    }
    static std::optional<int> idOrNone(int id) { return id == -1 ? std::nullopt : std::optional<int>(id); }
    QVariantList choices(std::initializer_list<int> values) const;
    const BusinessRepository* m_business = nullptr;

private:
    QCoro::Task<> load(bool withLoading, bool mayOpenSheet);
    // The item fetch of `ticket`'s request: items, `searched` and the status, or the error status.
    QCoro::Task<> getItems(LatestRequest::Ticket ticket);
    // The newest request has ended: the skeleton and the spinners go.
    void endLoading();
    void emitState(const CatalogListState& next);
    void requireRepository() const;
    CatalogListState m_state;
    QString m_searchText;
    int m_nextVersion = 1;
    LatestRequest m_itemsRequest;
    LatestRequest m_levelsRequest;
    LatestRequest m_lessonsRequest;
};

class CoursesCubit : public CatalogListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CoursesCubit(QObject* parent = nullptr);
    explicit CoursesCubit(const BusinessRepository* business, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }
    RecordList<Course>* courses() { return &m_items; }
    // Only "all" and "paid" are offered.
    QVariantList accessTypes() const override;
    QString accessTypeLabel(int type) const override;
    static std::optional<bool> filterFreePrice(int accessType);

protected:
    QCoro::Task<Keep> fetchItems(CatalogFilterState filter, QString search) override;

private:
    RecordList<Course> m_items;
};

class ExamGroupsCubit : public CatalogListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ExamGroupsCubit(QObject* parent = nullptr);
    explicit ExamGroupsCubit(const BusinessRepository* business, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }
    QVariantList accessTypes() const override;
    QString accessTypeLabel(int type) const override;

protected:
    QCoro::Task<Keep> fetchItems(CatalogFilterState filter, QString search) override;

private:
    RecordList<ExamGroup> m_items;
};

class QuestionGroupsCubit : public CatalogListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit QuestionGroupsCubit(QObject* parent = nullptr);
    explicit QuestionGroupsCubit(const BusinessRepository* business, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }

protected:
    QCoro::Task<Keep> fetchItems(CatalogFilterState filter, QString search) override;

private:
    RecordList<QuestionGroup> m_items;
};

class BookletGroupsCubit : public CatalogListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit BookletGroupsCubit(QObject* parent = nullptr);
    explicit BookletGroupsCubit(const BusinessRepository* business, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }
    bool hasLessonFilter() const override { return false; }

protected:
    QCoro::Task<Keep> fetchItems(CatalogFilterState filter, QString search) override;

private:
    RecordList<BookletGroup> m_items;
};

class VideosCubit : public CatalogListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit VideosCubit(QObject* parent = nullptr);
    explicit VideosCubit(const BusinessRepository* business, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }
    QVariantList accessTypes() const override;
    QString accessTypeLabel(int type) const override;
    static std::optional<bool> isVip(int accessType);

protected:
    QCoro::Task<Keep> fetchItems(CatalogFilterState filter, QString search) override;

private:
    RecordList<Video> m_items;
};

} // namespace nivaro
