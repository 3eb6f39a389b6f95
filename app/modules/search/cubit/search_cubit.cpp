/*
 * Turns the typed text and the applied filter into repository requests and publishes the answers
 * as one state value plus a flat list of section rows. A change copies m_state, edits the copy and
 * hands it to emitState(), which updates the rows first and signals afterwards. Tickets drop
 * answers that a newer request has overtaken, and the state is copied afresh after a wait because
 * other tasks may have changed it meanwhile. Filter edits gather in searchTempFillter until
 * filterApplied() copies them to searchFilter, the one that requests read.
 */
#include "modules/search/cubit/search_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "navigation/context_extentions.h"

#include <QPointer>
#include <QVariantMap>
#include <exception>

namespace nivaro::search {

namespace {
QVariantMap choice(int value, const QString& title) {
    return QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("title"), title}};
}
} // namespace

// One access type is spread over two request values: vip gives isVip true and no price filter,
// free gives isVip false with filterFreePrice true, paid gives false for both, and all leaves both
// absent.
std::optional<bool> SearchFilterState::isVip() const {
    switch (accessType) {
    case SearchAccessType::vip:
        return true;
    case SearchAccessType::free:
    case SearchAccessType::paid:
        return false;
    default:
        return std::nullopt;
    }
}

std::optional<bool> SearchFilterState::filterFreePrice() const {
    switch (accessType) {
    case SearchAccessType::free:
        return true;
    case SearchAccessType::paid:
        return false;
    default:
        return std::nullopt;
    }
}

std::optional<int> SearchFilterState::levelId() const {
    return selectedLevelId == -1 ? std::nullopt : std::optional<int>(selectedLevelId);
}

QVariantList SearchState::levelChoices() const {
    // The leading -1 is the value levelId() turns into an absent one, so picking this entry lifts
    // the level restriction.
    QVariantList out{choice(-1, QStringLiteral("همه"))};
    for (const EducationalLevel& l : educationalLevels)
        out << choice(l.value, l.text);
    return out;
}

// ---- the sections

SearchResultModel::SearchResultModel(QObject* parent) : QAbstractListModel(parent) {}

QString SearchResultModel::sectionTitle(int section) {
    // The order must match the hit lists assigned in setResult(), since both are indexed by the
    // same section number.
    static const char* const titles[sectionCount] = {"نتایج در دوره ها", "نتایج در آزمون ها",
                                                     "نتایج در جزوه ها", "نتایج در نمونه سوالات",
                                                     "نتایج در ویدیو ها"};
    return section >= 0 && section < sectionCount ? QString::fromUtf8(titles[section]) : QString();
}

// An open section has at least one body row, which gives toggle() a non-empty range to insert or
// remove. Loading is tested before the hits, so a section still holding 40 old hits shows 3 rows
// during a load. The caller must pass a section in range.
int SearchResultModel::bodyRows(int section) const {
    const Section& s = m_sections[section];
    if (!s.expanded)
        return 0;
    if (m_loading)
        return 3;
    return s.hits.isEmpty() ? 1 : int(s.hits.size());
}

// Row of the section's header. With section 0 open on 2 hits and section 1 closed, section 2
// starts at 3 + 1 = row 4.
int SearchResultModel::sectionStart(int section) const {
    int row = 0;
    for (int i = 0; i < section; ++i)
        row += 1 + bodyRows(i);
    return row;
}

// Takes each section's size off the row until the rest falls inside one. With section 0 open on 2
// hits its size is 3, so row 2 gives {0, 1}, its second hit, while row 3 is reduced to 0 and gives
// {1, -1}, the next header.
std::pair<int, int> SearchResultModel::locate(int row) const {
    for (int i = 0; i < sectionCount; ++i) {
        const int size = 1 + bodyRows(i);
        if (row < size)
            return {i, row - 1};
        row -= size;
    }
    return {-1, -1};
}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    // Items of a flat list have no children, so a valid parent has no rows.
    if (parent.isValid())
        return 0;
    int rows = 0;
    for (int i = 0; i < sectionCount; ++i)
        rows += 1 + bodyRows(i);
    return rows;
}

QHash<int, QByteArray> SearchResultModel::roleNames() const {
    return {
        {RowKindRole, "rowKind"},   {SectionRole, "section"},     {TitleRole, "title"}, {CountRole, "count"},
        {ExpandedRole, "expanded"}, {LoadingRole, "loading"},     {HitRole, "hit"},     {HitIdRole, "hitId"},
        {ItemTypeRole, "itemType"}, {LevelNameRole, "levelName"}, {IsVipRole, "isVIP"}, {PriceRole, "price"}};
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto [section, inner] = locate(index.row());
    if (section < 0)
        return {};
    const Section& s = m_sections[section];
    // The tests follow the order used in bodyRows(). Were the hits looked at before loading, the
    // third skeleton row of a section with one old hit would index past the end of its list.
    const RowKind kind = inner < 0 ? Header : m_loading ? Skeleton : s.hits.isEmpty() ? Empty : Hit;
    const SearchItem* hit = kind == Hit ? &s.hits.at(inner) : nullptr;
    switch (role) {
    case RowKindRole:
        return int(kind);
    case SectionRole:
        return section;
    // Headers and placeholder rows fall back to the section title here and to neutral values in
    // the hit roles below.
    case TitleRole:
        return hit ? hit->title : sectionTitle(section);
    case CountRole:
        return int(s.hits.size());
    case ExpandedRole:
        return s.expanded;
    case LoadingRole:
        return m_loading;
    case HitRole:
        return hit ? QVariant::fromValue(*hit) : QVariant();
    case HitIdRole:
        return hit ? hit->id : 0;
    case ItemTypeRole:
        return hit ? int(hit->itemType) : -1;
    case LevelNameRole:
        return hit ? hit->levelName : QString();
    case IsVipRole:
        return hit ? hit->isVIP : false;
    case PriceRole:
        return hit ? hit->price : 0;
    default:
        return {};
    }
}

void SearchResultModel::setResult(const std::optional<Search>& search, bool loading) {
    beginResetModel();
    m_loading = loading;
    // Without an answer the earlier hits stay in place.
    if (search) {
        // Display order: courses, exam groups, booklet groups, sample-question groups, videos.
        m_sections[0].hits = search->courses;
        m_sections[1].hits = search->onlineExams;
        m_sections[2].hits = search->bookletGroups;
        m_sections[3].hits = search->sampleQuestionGroups;
        m_sections[4].hits = search->trainingVideos;
    }
    for (Section& s : m_sections) {
        const bool condition = loading || !s.hits.isEmpty();
        // Only a change of the condition moves a section, so a choice made with its header
        // survives other resets. Going from idle to loading opens a section; if hits then arrive,
        // the condition stays true and a section closed meanwhile remains closed; if none arrive,
        // it turns false once loading ends and the section closes.
        if (m_first || condition != s.openCondition)
            s.expanded = condition;
        s.openCondition = condition;
    }
    m_first = false;
    endResetModel();
}

void SearchResultModel::toggle(int section) {
    if (section < 0 || section >= sectionCount)
        return;
    const int start = sectionStart(section) + 1;
    Section& s = m_sections[section];
    const QModelIndex header = index(start - 1);
    if (s.expanded) {
        // Counted while the section is still open, because bodyRows() returns 0 for a closed one.
        const int n = bodyRows(section);
        beginRemoveRows({}, start, start + n - 1);
        s.expanded = false;
        endRemoveRows();
    } else {
        // Opened for a moment to measure the body, then closed again so that rowCount() still
        // gives the old number when beginInsertRows() announces the change.
        s.expanded = true;
        const int n = bodyRows(section);
        s.expanded = false;
        beginInsertRows({}, start, start + n - 1);
        s.expanded = true;
        endInsertRows();
    }
    // The header sits above the changed rows, so its index is still valid here.
    emit dataChanged(header, header, {ExpandedRole});
}

// ---- the state holder

namespace {
const BusinessRepository* appBusiness() {
    return ContextExtentions::instance()->businessRepo();
}
} // namespace

SearchCubit::SearchCubit(QObject* parent) : SearchCubit(appBusiness(), parent) {}
SearchCubit::SearchCubit(const BusinessRepository* business, QObject* parent)
    : QObject(parent), m_business(business) {
    // Uses up the first-call case of setResult(), leaving five closed headers until a load begins.
    m_sections.setResult(std::nullopt, false);
}

QVariantList SearchCubit::accessTypes() {
    return {choice(SearchAccessType::all, QStringLiteral("همه")),
            choice(SearchAccessType::vip, QStringLiteral("وی\u200cای\u200cپی")),
            choice(SearchAccessType::free, QStringLiteral("رایگان")),
            choice(SearchAccessType::paid, QStringLiteral("قابل خرید"))};
}

void SearchCubit::setSearchText(const QString& text) {
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

void SearchCubit::emitState(const SearchState& next) {
    if (next == m_state)
        return;
    // Compared before m_state is overwritten. A filter edit alone leaves both values equal and so
    // does not reset the list, while new levels raise the version and do.
    const bool sectionsChange = next.loading != m_state.loading || next.version != m_state.version;
    m_state = next;
    // The rows are updated before the signal, so a listener to stateChanged finds them in step
    // with the state.
    if (sectionsChange)
        m_sections.setResult(m_state.search, m_state.loading);
    emit stateChanged();
}

QCoro::Task<> SearchCubit::getSearch() {
    // Inside a coroutine the exception reaches whoever awaits the task, not the line that calls
    // it.
    if (!m_business)
        throw StateError(QStringLiteral("the search has no business repository"));
    const LatestRequest::Ticket ticket = m_searchRequest.start();
    // The text as typed (untrimmed) and the applied filter, as they are now.
    const QString text = m_searchText;
    const SearchFilterState filter = m_state.searchFilter;
    try {
        Search result =
            co_await m_business->readSearch(filter.filterFreePrice(), filter.isVip(), filter.levelId(), text);
        // A newer search, or a newer text waiting to be searched, makes this answer stale.
        if (!ticket.isLatest() || text != m_searchText)
            co_return;
        SearchState s = m_state;
        s.search = std::move(result);
        // Text made of spaces alone counts as searched, because it is compared untrimmed.
        s.searched = !text.isEmpty();
        s.searchPageStatus = SearchPageStatus::filled;
        // Equality of SearchState ignores the hits themselves, so without a new version
        // emitState() could take the answer for no change and drop it.
        s.version = m_nextVersion++;
        emitState(s);
    } catch (...) {
        // A stale failure leaves the page status alone but is still thrown to its awaiter.
        if (ticket.isLatest() && text == m_searchText) {
            SearchState s = m_state;
            s.searchPageStatus = SearchPageStatus::error;
            emitState(s);
        }
        throw;
    }
}

QCoro::Task<> SearchCubit::getEducationalLevels() {
    if (!m_business)
        throw StateError(QStringLiteral("the search has no business repository"));
    // The levels have their own request counter, so a newer search does not discard them.
    const LatestRequest::Ticket ticket = m_levelsRequest.start();
    QList<EducationalLevel> levels = co_await m_business->readEducationalLevels();
    if (!ticket.isLatest())
        co_return;
    SearchState s = m_state;
    s.educationalLevels = std::move(levels);
    s.version = m_nextVersion++;
    emitState(s);
}

QCoro::Task<> SearchCubit::withLoading(QCoro::Task<> work) {
    // The work was started by the caller before this body runs, and its failure is held back until
    // the flag has been dealt with. With overlapping runs, an older one leaves the flag up for the
    // newest.
    const LatestRequest::Ticket ticket = m_loadingRequest.start();
    SearchState s = m_state;
    s.loading = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await std::move(work);
    } catch (...) {
        failure = std::current_exception();
    }
    if (ticket.isLatest()) {
        // Copied again because the work has stored its results in m_state; reusing the earlier
        // copy would undo them.
        s = m_state;
        s.loading = false;
        emitState(s);
    }
    if (failure)
        std::rethrow_exception(failure);
}

namespace {
// Both tasks are already running; waits for both and passes on the first failure.
QCoro::Task<> both(QCoro::Task<> a, QCoro::Task<> b) {
    // First means argument order, not time: if both fail, the failure of a is passed on even when
    // b failed earlier. The second task is awaited even after the first has failed.
    std::exception_ptr failure;
    try {
        co_await std::move(a);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await std::move(b);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}
} // namespace

QCoro::Task<> SearchCubit::init(QString text) {
    // The text must be set first, since getSearch() reads it as soon as it is called.
    setSearchText(text);
    co_await withLoading(both(getSearch(), getEducationalLevels()));
}

QCoro::Task<> SearchCubit::searched() {
    try {
        co_await withLoading(getSearch());
    } catch (...) {
        // The page shows the error state; the client has told the student.
    }
}

QCoro::Task<> SearchCubit::refresh() {
    // Runs without raising the loading flag, so the current hits stay visible instead of giving
    // way to skeleton rows.
    if (m_state.loading)
        co_return;
    co_await getSearch();
}

QCoro::Task<> SearchCubit::retry() {
    const QPointer<SearchCubit> self(this);
    // A failure here leaves the coroutine, so the search below runs only after both loads
    // succeeded.
    co_await withLoading(both(getSearch(), getEducationalLevels()));
    if (self)
        co_await getSearch();
}

QCoro::Task<> SearchCubit::filterApplied() {
    SearchState s = m_state;
    s.searchFilter = s.searchTempFillter;
    // The applied filter must be in m_state before getSearch() is called, because the request
    // copies it at its start.
    emitState(s);
    co_await withLoading(getSearch());
}

void SearchCubit::onInit(const QString& text) {
    runDetached(init(text), QStringLiteral("search"));
}
void SearchCubit::onSearched() {
    runDetached(searched(), QStringLiteral("search"));
}
void SearchCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("search refresh"));
}
void SearchCubit::onRetry() {
    runDetached(retry(), QStringLiteral("search retry"));
}
void SearchCubit::onFilterBtmsShown() {
    SearchState s = m_state;
    // Editing starts from the applied filter, which discards changes left over from a sheet that
    // was closed without applying.
    s.searchTempFillter = s.searchFilter;
    emitState(s);
}
void SearchCubit::onFilterAcessTypeChanged(int accessType) {
    SearchState s = m_state;
    s.searchTempFillter.accessType = accessType;
    emitState(s);
}
void SearchCubit::onFilterLevelChanged(int levelId) {
    SearchState s = m_state;
    s.searchTempFillter.selectedLevelId = levelId;
    emitState(s);
}
void SearchCubit::onFilterApplied() {
    // The lambda captures nothing and takes its data as parameters, which live in the coroutine
    // frame after the lambda object is gone. The finish signal is sent on failure too, provided
    // the cubit still exists.
    auto run = [](QPointer<SearchCubit> self, QCoro::Task<> applied) -> QCoro::Task<> {
        std::exception_ptr failure;
        try {
            co_await std::move(applied);
        } catch (...) {
            failure = std::current_exception();
        }
        if (self)
            emit self->filterApplyFinished();
        if (failure)
            std::rethrow_exception(failure);
    };
    runDetached(run(this, filterApplied()), QStringLiteral("search filter"));
}

} // namespace nivaro::search
