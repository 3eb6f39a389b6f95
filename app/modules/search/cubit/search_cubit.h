#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/contents.h"
#include "domains/business_repository/models/reference_records.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>
#include <qcorotask.h>

namespace nivaro {
class BusinessRepository;
}

// A namespace of its own: the ui kit's search box already has a `nivaro::SearchState`.
namespace nivaro::search {

namespace SearchAccessType {
Q_NAMESPACE
QML_ELEMENT
enum Value { all, vip, free, paid, All = all, Vip = vip, Free = free, Paid = paid };
Q_ENUM_NS(Value)
} // namespace SearchAccessType

namespace SearchPageStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value { filled, error, Filled = filled, Error = error };
Q_ENUM_NS(Value)
} // namespace SearchPageStatus

struct SearchFilterState {
    Q_GADGET
    QML_VALUE_TYPE(searchFilterState)
    Q_PROPERTY(int accessType MEMBER accessType CONSTANT)
    Q_PROPERTY(int selectedLevelId MEMBER selectedLevelId CONSTANT)
public:
    int accessType = SearchAccessType::all;
    int selectedLevelId = -1; // every level
    // The request values of the filter; absent ones are not sent.
    std::optional<bool> isVip() const;
    std::optional<bool> filterFreePrice() const;
    std::optional<int> levelId() const;
    bool operator==(const SearchFilterState&) const = default;
};

struct SearchState {
    Q_GADGET
    QML_VALUE_TYPE(searchState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool searched MEMBER searched CONSTANT)
    Q_PROPERTY(bool hasSearch READ hasSearch CONSTANT)
    Q_PROPERTY(int searchPageStatus MEMBER searchPageStatus CONSTANT)
    Q_PROPERTY(nivaro::search::SearchFilterState searchFilter MEMBER searchFilter CONSTANT)
    Q_PROPERTY(nivaro::search::SearchFilterState searchTempFillter MEMBER searchTempFillter CONSTANT)
    // The level box's choices [{value, title}], "همه" (-1) first.
    Q_PROPERTY(QVariantList educationalLevels READ levelChoices CONSTANT)
public:
    bool loading = false;
    bool searched = false;
    std::optional<Search> search;
    int searchPageStatus = SearchPageStatus::filled;
    SearchFilterState searchFilter;
    SearchFilterState searchTempFillter;
    QList<EducationalLevel> educationalLevels;
    int version = 0; // changes with `search` and the levels

    bool hasSearch() const { return search.has_value(); }
    QVariantList levelChoices() const;
    bool operator==(const SearchState& o) const {
        return loading == o.loading && searched == o.searched && searchPageStatus == o.searchPageStatus &&
               searchFilter == o.searchFilter && searchTempFillter == o.searchTempFillter &&
               version == o.version;
    }
};

// The five sections of a search answer as one flat list for one virtualised view: per section a
// header row, then, while the section is open, its hits (three skeleton rows while loading, one
// "nothing found" row when it has none). Thousands of hits cost only the rows on screen.
//
// A section opens whenever "loading or has hits" becomes true and closes when it becomes false;
// in between the student opens and closes it with its header.
class SearchResultModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the search state holder")
public:
    enum RowKind { Header, Hit, Empty, Skeleton };
    Q_ENUM(RowKind)
    enum Role {
        RowKindRole = Qt::UserRole + 1,
        SectionRole,
        TitleRole,
        CountRole,
        ExpandedRole,
        LoadingRole,
        HitRole,
        HitIdRole,
        ItemTypeRole,
        LevelNameRole,
        IsVipRole,
        PriceRole,
    };
    static constexpr int sectionCount = 5;

    explicit SearchResultModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A new answer (or none) and the loading flag.
    void setResult(const std::optional<Search>& search, bool loading);
    Q_INVOKABLE void toggle(int section);
    Q_INVOKABLE bool isExpanded(int section) const { return m_sections[section].expanded; }
    int hitCount(int section) const { return int(m_sections[section].hits.size()); }
    static QString sectionTitle(int section);

private:
    struct Section {
        QList<SearchItem> hits;
        bool expanded = false;
        bool openCondition = false; // the last value of "loading or has hits"
    };
    int bodyRows(int section) const;
    int sectionStart(int section) const;
    // The section and the row inside it (-1: its header).
    std::pair<int, int> locate(int row) const;
    std::array<Section, sectionCount> m_sections;
    bool m_loading = false;
    bool m_first = true;
};

// The search page: the text, the filter, the levels and the five sections of hits. Searches may
// overlap (typing, a filter, a pull): only the newest answer is shown, so the hits always belong
// to the text and filter the student sees.
class SearchCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::search::SearchState state READ state NOTIFY stateChanged)
    Q_PROPERTY(nivaro::search::SearchResultModel* sections READ sections CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The access-type box's choices [{value, title}].
    Q_PROPERTY(QVariantList accessTypes READ accessTypes CONSTANT)
public:
    explicit SearchCubit(QObject* parent = nullptr);
    explicit SearchCubit(const BusinessRepository* business, QObject* parent = nullptr);

    const SearchState& state() const { return m_state; }
    SearchResultModel* sections() { return &m_sections; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    static QVariantList accessTypes();

    QCoro::Task<> init(QString text);
    QCoro::Task<> getSearch();
    QCoro::Task<> searched();
    QCoro::Task<> refresh();
    QCoro::Task<> retry();
    QCoro::Task<> filterApplied();

    Q_INVOKABLE void onInit(const QString& text);
    Q_INVOKABLE void onSearched();
    Q_INVOKABLE void onRefresh();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onFilterBtmsShown();
    Q_INVOKABLE void onFilterAcessTypeChanged(int accessType);
    Q_INVOKABLE void onFilterLevelChanged(int levelId);
    // Emits filterApplyFinished() when done.
    Q_INVOKABLE void onFilterApplied();

signals:
    void stateChanged();
    void searchTextChanged();
    void filterApplyFinished();

private:
    QCoro::Task<> getEducationalLevels();
    // Runs `work` with the loading flag up; the newest such run takes it down.
    QCoro::Task<> withLoading(QCoro::Task<> work);
    void emitState(const SearchState& next);

    const BusinessRepository* m_business = nullptr;
    SearchState m_state;
    SearchResultModel m_sections;
    QString m_searchText;
    LatestRequest m_searchRequest;
    LatestRequest m_levelsRequest;
    LatestRequest m_loadingRequest;
    int m_nextVersion = 1;
};

} // namespace nivaro::search
