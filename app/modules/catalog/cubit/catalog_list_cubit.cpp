/*
 * Drives five catalog lists through one base class that owns the state, the requests and the
 * filter sheet, while each subclass supplies its model and fetch. The slots that load data run a
 * coroutine detached: load() or filterApplied() takes a ticket from m_itemsRequest, getItems()
 * fetches, and only the newest ticket may fill the model. Sheet edits go to tempFilter and reach
 * the list when filterApplied() copies them into filter. State changes by copying m_state, editing
 * the copy and passing it to emitState(); after an await the copy must be taken afresh, because
 * other coroutines may have changed m_state meanwhile.
 */
#include "modules/catalog/cubit/catalog_list_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "navigation/context_extentions.h"

#include <QPointer>
#include <QVariantMap>

namespace nivaro {

namespace {
QString allText() {
    return QStringLiteral("همه");
}
// One choice of a select box.
QVariantMap choice(int value, const QString& text) {
    return QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("title"), text}};
}
} // namespace

// The box's choices: "all" (-1) first.
QVariantList CatalogListState::levelList() const {
    QVariantList out{choice(-1, allText())};
    for (const EducationalLevel& l : educationalLevels)
        out << choice(l.value, l.text);
    return out;
}

QVariantList CatalogListState::lessonList() const {
    QVariantList out{choice(-1, allText())};
    for (const Lesson& l : lessons)
        out << choice(l.value, l.text);
    return out;
}

CatalogListCubit::CatalogListCubit(const BusinessRepository* business, QObject* parent)
    : QObject(parent), m_business(business) {}

void CatalogListCubit::setSearchText(const QString& text) {
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

// Equal states are dropped, so bindings are not re-evaluated for nothing. When the plain fields
// match, the comparison builds the level and lesson choice lists of both states, so its cost grows
// with those lists.
void CatalogListCubit::emitState(const CatalogListState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

// Called from inside coroutines, so the StateError is stored in the task and reaches whoever
// awaits it, not the code that merely starts it.
void CatalogListCubit::requireRepository() const {
    if (!m_business)
        throw StateError(QStringLiteral("the list has no business repository"));
}

// The label comes from a virtual method, so one number can read differently in each list: 1 gets
// the "paid" text for courses and "VIP" for videos.
QVariantList CatalogListCubit::choices(std::initializer_list<int> values) const {
    QVariantList out;
    for (int v : values)
        out << choice(v, accessTypeLabel(v));
    return out;
}

QVariantList CatalogListCubit::chips() const {
    // Both -1 and an id that is not in the list give the "all" text, for instance while the levels
    // have not been loaded.
    auto textOf = [](const auto& list, int id) {
        if (id == -1)
            return allText();
        for (const auto& item : list)
            if (item.value == id)
                return item.text;
        return allText();
    };
    auto chip = [](const QString& label, const QString& value) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    };
    const CatalogFilterState& f = m_state.filter;
    QVariantList out;
    // Question groups and booklet groups keep the empty default of accessTypes() and so show no
    // type chip.
    if (!accessTypes().isEmpty())
        out << chip(QStringLiteral("نوع"), accessTypeLabel(f.accessType));
    out << chip(QStringLiteral("پایه"), textOf(m_state.educationalLevels, f.selectedLevelId));
    if (hasLessonFilter())
        out << chip(QStringLiteral("درس"), textOf(m_state.lessons, f.selectedlessonId));
    return out;
}

QCoro::Task<> CatalogListCubit::getEducationalLevels() {
    requireRepository();
    // The levels have their own request counter, so applying a filter, which starts only a new
    // item request, does not discard levels still on their way.
    const LatestRequest::Ticket ticket = m_levelsRequest.start();
    QList<EducationalLevel> levels = co_await m_business->readEducationalLevels();
    if (!ticket.isLatest())
        co_return;
    CatalogListState s = m_state;
    s.educationalLevels = std::move(levels);
    emitState(s);
}

QCoro::Task<> CatalogListCubit::getItems(LatestRequest::Ticket ticket) {
    requireRepository();
    // Copied because the text may change while the fetch runs; `searched` must describe the text
    // that was really sent.
    const QString search = m_searchText;
    try {
        const Keep keep = co_await fetchItems(m_state.filter, search);
        if (!ticket.isLatest())
            co_return;
        // Fills the model before the state is published, so a stateChanged handler already finds
        // the new items there.
        const qsizetype count = keep();
        CatalogListState s = m_state;
        s.searched = !search.isEmpty();
        s.pageStatus = count == 0 ? CoursesPageStatus::empty : CoursesPageStatus::filled;
        // A fresh number makes the state differ even if status and flags stay the same, so
        // emitState() still signals that a new answer has arrived.
        s.itemsVersion = m_nextVersion++;
        emitState(s);
    } catch (...) {
        // An overtaken request must not put the error status over a newer answer, but its
        // exception is passed on either way. The model keeps its earlier items.
        if (ticket.isLatest()) {
            CatalogListState s = m_state;
            s.pageStatus = CoursesPageStatus::error;
            emitState(s);
        }
        throw;
    }
}

QCoro::Task<> CatalogListCubit::getLessons() {
    requireRepository();
    const LatestRequest::Ticket ticket = m_lessonsRequest.start();
    // Remembered for the comparison after the await. Choosing "all" starts no new lesson request,
    // so the ticket of a pending level 3 would still be the newest; only -1 != 3 then drops the
    // late answer.
    const int level = m_state.tempFilter.selectedLevelId;
    QList<Lesson> lessons = co_await m_business->readLessons(level);
    // A newer level, or the sheet reopened on another one: these choices are stale.
    if (!ticket.isLatest() || m_state.tempFilter.selectedLevelId != level)
        co_return;
    CatalogListState s = m_state;
    s.lessons = std::move(lessons);
    emitState(s);
}

// Clears both flags, whichever kind of load is ending: if a retry overtakes a refresh, the refresh
// leaves `refreshing` set, and the retry has to remove it along with its own `loading`.
void CatalogListCubit::endLoading() {
    CatalogListState s = m_state;
    s.loading = false;
    s.refreshing = false;
    emitState(s);
}

QCoro::Task<> CatalogListCubit::load(bool withLoading, bool mayOpenSheet) {
    const LatestRequest::Ticket ticket = m_itemsRequest.start();
    {
        CatalogListState s = m_state;
        (withLoading ? s.loading : s.refreshing) = true;
        emitState(s);
    }
    // Both requests start before either is awaited; a section's page has no level choices.
    std::optional<QCoro::Task<>> levels;
    // QCoro tasks begin running when they are created, so the level request is under way before
    // the item request is made. An exception it meets early waits in the task until the co_await
    // below.
    if (hasFilters())
        levels.emplace(getEducationalLevels());
    QCoro::Task<> items = getItems(ticket);
    // Held back until both tasks have ended, so that failed levels do not keep the items from
    // being shown. If both fail, the level failure is the one rethrown.
    std::exception_ptr failure;
    try {
        if (levels)
            co_await std::move(*levels);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await std::move(items);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // A newer request owns the flags now; a failure is still passed on (its notice is shown).
    if (ticket.isLatest()) {
        if (mayOpenSheet && !failure && hasFilters()) {
            CatalogListState s = m_state;
            // The change of the number is the signal, for instance 0 to 1 after the first
            // successful init(). retry() and refresh() pass false for mayOpenSheet and leave it
            // alone.
            s.openFilterBtms = m_state.openFilterBtms + 1;
            emitState(s);
        }
        endLoading();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> CatalogListCubit::init() {
    return load(true, true);
}
QCoro::Task<> CatalogListCubit::retry() {
    return load(true, false);
}
QCoro::Task<> CatalogListCubit::refresh() {
    return load(false, false);
}

// Lessons belong to a level, so a new level resets the chosen lesson to -1. The old lesson choices
// stay in the state until getLessons() replaces them, except for "all", which empties them at
// once.
QCoro::Task<> CatalogListCubit::filterLevelChanged(int levelId) {
    CatalogListState s = m_state;
    s.tempFilter.selectedLevelId = levelId;
    s.tempFilter.selectedlessonId = -1;
    if (levelId == -1 || !hasLessonFilter())
        s.lessons.clear();
    // Must come before getLessons(), which reads the level to ask for from m_state.tempFilter.
    emitState(s);
    if (levelId != -1 && hasLessonFilter())
        co_await getLessons();
}

QCoro::Task<bool> CatalogListCubit::filterApplied() {
    const LatestRequest::Ticket ticket = m_itemsRequest.start();
    CatalogListState s = m_state;
    s.loading = true;
    // Committed before the fetch because getItems() reads m_state.filter. The filter stays applied
    // when the fetch fails, so a later retry() uses it too.
    s.filter = s.tempFilter;
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await getItems(ticket);
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure ends here as a report and a false result instead of an exception. It is reported
    // even when a newer request has overtaken this one.
    if (failure)
        ErrorReporter::instance().report(QStringLiteral("list filter"), failure);
    // Overtaken by a newer request: the sheet stays, the newer request ends the loading.
    if (!ticket.isLatest())
        co_return false;
    endLoading();
    co_return !failure;
}

void CatalogListCubit::onInit() {
    runDetached(init(), QStringLiteral("list load"));
}
void CatalogListCubit::onRetry() {
    runDetached(retry(), QStringLiteral("list retry"));
}
void CatalogListCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("list refresh"));
}
void CatalogListCubit::onSearch() {
    runDetached(refresh(), QStringLiteral("list search"));
}

// Starts the sheet from the applied filter, which throws away edits from an earlier opening that
// were never applied.
void CatalogListCubit::onFilterBtmsShown() {
    CatalogListState s = m_state;
    s.tempFilter = s.filter;
    emitState(s);
}

void CatalogListCubit::onFilterAcessTypeChanged(int value) {
    CatalogListState s = m_state;
    s.tempFilter.accessType = value;
    emitState(s);
}

void CatalogListCubit::onFilterLevelChanged(int levelId) {
    runDetached(filterLevelChanged(levelId), QStringLiteral("lessons"));
}

void CatalogListCubit::onFilterLessonChanged(int lessonId) {
    CatalogListState s = m_state;
    s.tempFilter.selectedlessonId = lessonId;
    emitState(s);
}

void CatalogListCubit::onFilterApplied() {
    // The holder is passed as a parameter because parameters are copied into the coroutine frame,
    // while captures would die with the lambda object during the suspension. The pointer is tested
    // again after the await, since the holder may be gone by then.
    auto run = [](QPointer<CatalogListCubit> self) -> QCoro::Task<> {
        const bool ok = co_await self->filterApplied();
        if (self)
            emit self->filterApplyFinished(ok);
    };
    runDetached(run(this), QStringLiteral("list filter"));
}

// The five lists.

namespace {
const BusinessRepository* appBusiness() {
    return ContextExtentions::instance()->businessRepo();
}

QString priceLabel(int type) {
    switch (type) {
    case CourseAccessType::paid:
        return QStringLiteral("قابل خرید");
    case CourseAccessType::free:
        return QStringLiteral("رایگان");
    default:
        return allText();
    }
}
} // namespace

CoursesCubit::CoursesCubit(QObject* parent) : CoursesCubit(appBusiness(), parent) {}
CoursesCubit::CoursesCubit(const BusinessRepository* business, QObject* parent)
    : CatalogListCubit(business, parent) {}

QVariantList CoursesCubit::accessTypes() const {
    return choices({CourseAccessType::all, CourseAccessType::paid});
}
QString CoursesCubit::accessTypeLabel(int type) const {
    return priceLabel(type);
}

// Three outcomes: paid asks for free == false, free asks for true, and "all" or an unknown value
// gives nullopt, which sets no price condition.
std::optional<bool> CoursesCubit::filterFreePrice(int accessType) {
    if (accessType == CourseAccessType::paid)
        return false;
    if (accessType == CourseAccessType::free)
        return true;
    return std::nullopt;
}

QCoro::Task<CatalogListCubit::Keep> CoursesCubit::fetchItems(CatalogFilterState f, QString search) {
    RecordList<Course>* list = &m_items;
    // The lesson goes before the level. Both arguments have the same type, so swapping them would
    // compile without a warning.
    QList<Course> items = co_await m_business->readCourses(
        filterFreePrice(f.accessType), idOrNone(f.selectedlessonId), idOrNone(f.selectedLevelId), search);
    co_return keepIn(list, std::move(items));
}

ExamGroupsCubit::ExamGroupsCubit(QObject* parent) : ExamGroupsCubit(appBusiness(), parent) {}
ExamGroupsCubit::ExamGroupsCubit(const BusinessRepository* business, QObject* parent)
    : CatalogListCubit(business, parent) {}

QVariantList ExamGroupsCubit::accessTypes() const {
    return choices({CourseAccessType::all, CourseAccessType::paid, CourseAccessType::free});
}
QString ExamGroupsCubit::accessTypeLabel(int type) const {
    return priceLabel(type);
}

QCoro::Task<CatalogListCubit::Keep> ExamGroupsCubit::fetchItems(CatalogFilterState f, QString search) {
    RecordList<ExamGroup>* list = &m_items;
    QList<ExamGroup> items = co_await m_business->readExamGroups(CoursesCubit::filterFreePrice(f.accessType),
                                                                 idOrNone(f.selectedlessonId),
                                                                 idOrNone(f.selectedLevelId), search);
    co_return keepIn(list, std::move(items));
}

QuestionGroupsCubit::QuestionGroupsCubit(QObject* parent) : QuestionGroupsCubit(appBusiness(), parent) {}
QuestionGroupsCubit::QuestionGroupsCubit(const BusinessRepository* business, QObject* parent)
    : CatalogListCubit(business, parent) {}

// The type in `f` is not used: this list offers no type choices, so only lesson, level and search
// narrow it.
QCoro::Task<CatalogListCubit::Keep> QuestionGroupsCubit::fetchItems(CatalogFilterState f, QString search) {
    RecordList<QuestionGroup>* list = &m_items;
    QList<QuestionGroup> items = co_await m_business->readQuestionGroups(idOrNone(f.selectedlessonId),
                                                                         idOrNone(f.selectedLevelId), search);
    co_return keepIn(list, std::move(items));
}

BookletGroupsCubit::BookletGroupsCubit(QObject* parent) : BookletGroupsCubit(appBusiness(), parent) {}
BookletGroupsCubit::BookletGroupsCubit(const BusinessRepository* business, QObject* parent)
    : CatalogListCubit(business, parent) {}

QCoro::Task<CatalogListCubit::Keep> BookletGroupsCubit::fetchItems(CatalogFilterState f, QString search) {
    RecordList<BookletGroup>* list = &m_items;
    // The booklet list has no lesson box: its lesson stays -1.
    QList<BookletGroup> items =
        co_await m_business->readBookletGroups(std::nullopt, idOrNone(f.selectedLevelId), search);
    co_return keepIn(list, std::move(items));
}

VideosCubit::VideosCubit(QObject* parent) : VideosCubit(appBusiness(), parent) {}
VideosCubit::VideosCubit(const BusinessRepository* business, QObject* parent)
    : CatalogListCubit(business, parent) {}

QVariantList VideosCubit::accessTypes() const {
    return choices({VideoAccessType::all, VideoAccessType::vip, VideoAccessType::free});
}

QString VideosCubit::accessTypeLabel(int type) const {
    switch (type) {
    case VideoAccessType::vip:
        return QStringLiteral("VIP");
    case VideoAccessType::free:
        return QStringLiteral("رایگان");
    default:
        return allText();
    }
}

// The polarity is the reverse of CoursesCubit::filterFreePrice(): value 1 gives true here (VIP)
// but false there (paid), and value 2 gives false here but true there. The two helpers cannot
// stand in for each other.
std::optional<bool> VideosCubit::isVip(int accessType) {
    if (accessType == VideoAccessType::vip)
        return true;
    if (accessType == VideoAccessType::free)
        return false;
    return std::nullopt;
}

// Nothing is written to the model here; the returned step does that when getItems() runs it, so an
// overtaken answer is simply dropped with the step.
QCoro::Task<CatalogListCubit::Keep> VideosCubit::fetchItems(CatalogFilterState f, QString search) {
    RecordList<Video>* list = &m_items;
    QList<Video> items = co_await m_business->readVideos(isVip(f.accessType), idOrNone(f.selectedlessonId),
                                                         idOrNone(f.selectedLevelId), search);
    co_return keepIn(list, std::move(items));
}

} // namespace nivaro
