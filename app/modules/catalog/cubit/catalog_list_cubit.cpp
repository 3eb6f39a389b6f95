#include "modules/catalog/cubit/catalog_list_cubit.h"

#include "domains/business_repository/business_repository.h"
#include "navigation/context_extentions.h"
#include "base/error_reporter.h"
#include "base/errors.h"

#include <QPointer>
#include <QVariantMap>

namespace nivaro {

namespace {
QString allText() { return QStringLiteral("همه"); }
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

void CatalogListCubit::emitState(const CatalogListState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

void CatalogListCubit::requireRepository() const {
    if (!m_business)
        throw StateError(QStringLiteral("the list has no business repository"));
}

QVariantList CatalogListCubit::choices(std::initializer_list<int> values) const {
    QVariantList out;
    for (int v : values)
        out << choice(v, accessTypeLabel(v));
    return out;
}

QVariantList CatalogListCubit::chips() const {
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
    if (!accessTypes().isEmpty())
        out << chip(QStringLiteral("نوع"), accessTypeLabel(f.accessType));
    out << chip(QStringLiteral("پایه"), textOf(m_state.educationalLevels, f.selectedLevelId));
    if (hasLessonFilter())
        out << chip(QStringLiteral("درس"), textOf(m_state.lessons, f.selectedlessonId));
    return out;
}

QCoro::Task<> CatalogListCubit::getEducationalLevels() {
    requireRepository();
    QPointer<CatalogListCubit> self(this);
    QList<EducationalLevel> levels = co_await m_business->readEducationalLevels();
    if (!self)
        co_return;
    CatalogListState s = m_state;
    s.educationalLevels = std::move(levels);
    emitState(s);
}

QCoro::Task<> CatalogListCubit::getItems() {
    requireRepository();
    QPointer<CatalogListCubit> self(this);
    const QString search = m_searchText;
    try {
        const qsizetype count = co_await fetchItems(m_state.filter, search);
        if (!self)
            co_return;
        CatalogListState s = m_state;
        s.searched = !search.isEmpty();
        s.pageStatus = count == 0 ? CoursesPageStatus::empty : CoursesPageStatus::filled;
        s.itemsVersion = m_nextVersion++;
        emitState(s);
    } catch (...) {
        if (self) {
            CatalogListState s = m_state;
            s.pageStatus = CoursesPageStatus::error;
            emitState(s);
        }
        throw;
    }
}

QCoro::Task<> CatalogListCubit::getLessons() {
    requireRepository();
    QPointer<CatalogListCubit> self(this);
    const int level = m_state.tempFilter.selectedLevelId;
    QList<Lesson> lessons = co_await m_business->readLessons(level);
    if (!self || m_state.tempFilter.selectedLevelId != level)
        co_return; // the level changed meanwhile: these choices are stale
    CatalogListState s = m_state;
    s.lessons = std::move(lessons);
    emitState(s);
}

QCoro::Task<> CatalogListCubit::load(bool withLoading, bool mayOpenSheet) {
    QPointer<CatalogListCubit> self(this);
    if (withLoading) {
        CatalogListState s = m_state;
        s.loading = true;
        emitState(s);
    }
    // Both requests start before either is awaited; a section's page has no level choices.
    std::optional<QCoro::Task<>> levels;
    if (hasFilters())
        levels.emplace(getEducationalLevels());
    QCoro::Task<> items = getItems();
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
    if (!self)
        co_return;
    CatalogListState s = m_state;
    if (mayOpenSheet && !failure && hasFilters())
        s.openFilterBtms = m_state.openFilterBtms + 1;
    if (withLoading)
        s.loading = false;
    emitState(s);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> CatalogListCubit::init() { return load(true, true); }
QCoro::Task<> CatalogListCubit::retry() { return load(true, false); }
QCoro::Task<> CatalogListCubit::refresh() { return load(false, false); }

QCoro::Task<> CatalogListCubit::filterLevelChanged(int levelId) {
    CatalogListState s = m_state;
    s.tempFilter.selectedLevelId = levelId;
    s.tempFilter.selectedlessonId = -1;
    if (levelId == -1 || !hasLessonFilter())
        s.lessons.clear();
    emitState(s);
    if (levelId != -1 && hasLessonFilter())
        co_await getLessons();
}

QCoro::Task<bool> CatalogListCubit::filterApplied() {
    QPointer<CatalogListCubit> self(this);
    CatalogListState s = m_state;
    s.loading = true;
    s.filter = s.tempFilter;
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await getItems();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    s = m_state;
    s.loading = false;
    emitState(s);
    if (failure)
        ErrorReporter::instance().report(QStringLiteral("list filter"), failure);
    co_return !failure;
}

void CatalogListCubit::onInit() { runDetached(init(), QStringLiteral("list load")); }
void CatalogListCubit::onRetry() { runDetached(retry(), QStringLiteral("list retry")); }
void CatalogListCubit::onRefresh() { runDetached(refresh(), QStringLiteral("list refresh")); }
void CatalogListCubit::onSearch() { runDetached(refresh(), QStringLiteral("list search")); }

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
    auto run = [](QPointer<CatalogListCubit> self) -> QCoro::Task<> {
        const bool ok = co_await self->filterApplied();
        if (self)
            emit self->filterApplyFinished(ok);
    };
    runDetached(run(this), QStringLiteral("list filter"));
}

// The five lists.

namespace {
const BusinessRepository* appBusiness() { return ContextExtentions::instance()->businessRepo(); }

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

QVariantList CoursesCubit::accessTypes() const { return choices({CourseAccessType::all, CourseAccessType::paid}); }
QString CoursesCubit::accessTypeLabel(int type) const { return priceLabel(type); }

std::optional<bool> CoursesCubit::filterFreePrice(int accessType) {
    if (accessType == CourseAccessType::paid)
        return false;
    if (accessType == CourseAccessType::free)
        return true;
    return std::nullopt;
}

QCoro::Task<qsizetype> CoursesCubit::fetchItems(CatalogFilterState f, QString search) {
    QPointer<CoursesCubit> self(this);
    QList<Course> items = co_await m_business->readCourses(filterFreePrice(f.accessType), idOrNone(f.selectedlessonId),
                                                           idOrNone(f.selectedLevelId), search);
    const qsizetype n = items.size();
    if (self)
        m_items.reset(std::move(items));
    co_return n;
}

ExamGroupsCubit::ExamGroupsCubit(QObject* parent) : ExamGroupsCubit(appBusiness(), parent) {}
ExamGroupsCubit::ExamGroupsCubit(const BusinessRepository* business, QObject* parent)
    : CatalogListCubit(business, parent) {}

QVariantList ExamGroupsCubit::accessTypes() const {
    return choices({CourseAccessType::all, CourseAccessType::paid, CourseAccessType::free});
}
QString ExamGroupsCubit::accessTypeLabel(int type) const { return priceLabel(type); }

QCoro::Task<qsizetype> ExamGroupsCubit::fetchItems(CatalogFilterState f, QString search) {
    QPointer<ExamGroupsCubit> self(this);
    QList<ExamGroup> items =
        co_await m_business->readExamGroups(CoursesCubit::filterFreePrice(f.accessType), idOrNone(f.selectedlessonId),
                                            idOrNone(f.selectedLevelId), search);
    const qsizetype n = items.size();
    if (self)
        m_items.reset(std::move(items));
    co_return n;
}

QuestionGroupsCubit::QuestionGroupsCubit(QObject* parent) : QuestionGroupsCubit(appBusiness(), parent) {}
QuestionGroupsCubit::QuestionGroupsCubit(const BusinessRepository* business, QObject* parent)
    : CatalogListCubit(business, parent) {}

QCoro::Task<qsizetype> QuestionGroupsCubit::fetchItems(CatalogFilterState f, QString search) {
    QPointer<QuestionGroupsCubit> self(this);
    QList<QuestionGroup> items =
        co_await m_business->readQuestionGroups(idOrNone(f.selectedlessonId), idOrNone(f.selectedLevelId), search);
    const qsizetype n = items.size();
    if (self)
        m_items.reset(std::move(items));
    co_return n;
}

BookletGroupsCubit::BookletGroupsCubit(QObject* parent) : BookletGroupsCubit(appBusiness(), parent) {}
BookletGroupsCubit::BookletGroupsCubit(const BusinessRepository* business, QObject* parent)
    : CatalogListCubit(business, parent) {}

QCoro::Task<qsizetype> BookletGroupsCubit::fetchItems(CatalogFilterState f, QString search) {
    QPointer<BookletGroupsCubit> self(this);
    // The booklet list has no lesson box: its lesson stays -1.
    QList<BookletGroup> items = co_await m_business->readBookletGroups(std::nullopt, idOrNone(f.selectedLevelId), search);
    const qsizetype n = items.size();
    if (self)
        m_items.reset(std::move(items));
    co_return n;
}

VideosCubit::VideosCubit(QObject* parent) : VideosCubit(appBusiness(), parent) {}
VideosCubit::VideosCubit(const BusinessRepository* business, QObject* parent) : CatalogListCubit(business, parent) {}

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

std::optional<bool> VideosCubit::isVip(int accessType) {
    if (accessType == VideoAccessType::vip)
        return true;
    if (accessType == VideoAccessType::free)
        return false;
    return std::nullopt;
}

QCoro::Task<qsizetype> VideosCubit::fetchItems(CatalogFilterState f, QString search) {
    QPointer<VideosCubit> self(this);
    QList<Video> items = co_await m_business->readVideos(isVip(f.accessType), idOrNone(f.selectedlessonId),
                                                         idOrNone(f.selectedLevelId), search);
    const qsizetype n = items.size();
    if (self)
        m_items.reset(std::move(items));
    co_return n;
}

} // namespace nivaro
