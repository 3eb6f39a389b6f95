/*
 * Holds the state of a course list: loading levels and courses together, searching, and editing a
 * filter that takes effect only when applied. The slots start coroutines detached, and these
 * publish their results through emitState(), which signals only real changes. Because the object
 * can be destroyed while a request is pending, the coroutines that touch it after an await hold a
 * QPointer to it and test that first. Search text and filter are read when a fetch starts, so
 * later edits do not alter a request already sent.
 */
#include "modules/catalog/cubit/courses_cubit.h"

#include "domains/business_repository/business_repository.h"
#include "main/context_extentions.h"
#include "main/error_reporter.h"
#include "main/errors.h"

#include <QPointer>
#include <QVariantMap>

namespace nivaro {

// Unlike the chips, this list has no "all" entry: it holds the loaded levels alone and is empty
// until they arrive.
QVariantList CoursesState::levelList() const {
    QVariantList out;
    for (const EducationalLevel& l : educationalLevels)
        out << QVariantMap{{QStringLiteral("value"), l.value}, {QStringLiteral("text"), l.text}};
    return out;
}

QVariantList CoursesState::lessonList() const {
    QVariantList out;
    for (const Lesson& l : lessons)
        out << QVariantMap{{QStringLiteral("value"), l.value}, {QStringLiteral("text"), l.text}};
    return out;
}

CoursesCubit::CoursesCubit(QObject* parent) : CoursesCubit(ContextExtentions::instance()->businessRepo(), parent) {}

CoursesCubit::CoursesCubit(const BusinessRepository* business, QObject* parent)
    : QObject(parent), m_business(business) {}

void CoursesCubit::setSearchText(const QString& text) {
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

void CoursesCubit::emitState(const CoursesState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

// Translates the filter's "all" values into fields that are left unset. Paid with level 7 and
// lesson -1 gives filterFreePrice = false and levelId = 7, with lessonId untouched.
CoursesRequest CoursesCubit::requestFor(const CoursesFilterState& filter) {
    CoursesRequest r;
    if (filter.accessType == CourseAccessType::paid)
        r.filterFreePrice = false;
    else if (filter.accessType == CourseAccessType::free)
        r.filterFreePrice = true;
    if (filter.selectedLevelId != -1)
        r.levelId = filter.selectedLevelId;
    if (filter.selectedlessonId != -1)
        r.lessonId = filter.selectedlessonId;
    return r;
}

QString CoursesCubit::accessTypeLabel(CourseAccessType::Value type) {
    switch (type) {
    case CourseAccessType::paid:
        return QStringLiteral("قابل خرید");
    case CourseAccessType::free:
        return QStringLiteral("رایگان");
    case CourseAccessType::all:
        break;
    }
    // Reached for `all` and also for a number outside the enum, which onFilterAcessTypeChanged()
    // can store because it casts without a range check.
    return QStringLiteral("همه");
}

// The free type is left out of the choices, although requestFor() and accessTypeLabel() both
// handle it.
QVariantList CoursesCubit::accessTypes() const {
    QVariantList out;
    for (CourseAccessType::Value t : {CourseAccessType::all, CourseAccessType::paid})
        out << QVariantMap{{QStringLiteral("value"), int(t)}, {QStringLiteral("text"), accessTypeLabel(t)}};
    return out;
}

QVariantList CoursesCubit::chips() const {
    const QString all = QStringLiteral("همه");
    // Falls back to the "all" text when the id is missing from the list, so a chip always has
    // something to show.
    auto textOf = [&](const auto& list, int id) {
        if (id == -1)
            return all;
        for (const auto& item : list)
            if (item.value == id)
                return item.text;
        return all;
    };
    // The chips describe the applied filter, not tempFilter, so choosing another type in the sheet
    // does not change the type chip until it is applied.
    const CoursesFilterState& f = m_state.filter;
    return {
        QVariantMap{{QStringLiteral("label"), QStringLiteral("نوع")}, {QStringLiteral("value"), accessTypeLabel(f.accessType)}},
        QVariantMap{{QStringLiteral("label"), QStringLiteral("پایه")},
                    {QStringLiteral("value"), textOf(m_state.educationalLevels, f.selectedLevelId)}},
        QVariantMap{{QStringLiteral("label"), QStringLiteral("درس")},
                    {QStringLiteral("value"), textOf(m_state.lessons, f.selectedlessonId)}},
    };
}

QCoro::Task<> CoursesCubit::getEducationalLevels() {
    // Thrown inside the coroutine, so it surfaces at the co_await of the task; load() then treats
    // it like a failed request.
    if (!m_business)
        throw StateError(QStringLiteral("CoursesCubit has no business repository"));
    QPointer<CoursesCubit> self(this);
    QList<EducationalLevel> levels = co_await m_business->readEducationalLevels();
    if (!self)
        co_return;
    // Copied after the await on purpose: a copy from before it would undo whatever other
    // coroutines had published in the meantime.
    CoursesState s = m_state;
    s.educationalLevels = std::move(levels);
    emitState(s);
}

QCoro::Task<> CoursesCubit::getCourses() {
    if (!m_business)
        throw StateError(QStringLiteral("CoursesCubit has no business repository"));
    QPointer<CoursesCubit> self(this);
    const QString search = m_searchText;
    const CoursesRequest r = requestFor(m_state.filter);
    try {
        QList<Course> items = co_await m_business->readCourses(r.filterFreePrice, r.lessonId, r.levelId, search);
        if (!self)
            co_return;
        CoursesState s = m_state;
        s.searched = !search.isEmpty();
        s.pageStatus = items.isEmpty() ? CoursesPageStatus::empty : CoursesPageStatus::filled;
        // Gives each successful answer its own number, so the state can differ even when the
        // status is the same as before.
        s.coursesVersion = m_nextVersion++;
        // Comes after the isEmpty() test, because the move hands the items over, and before
        // emitState(), so that listeners find the model already filled.
        m_courses.reset(std::move(items));
        emitState(s);
    } catch (...) {
        // With the object gone there is no state to mark, yet the exception still travels on to
        // the awaiting coroutine.
        if (self) {
            CoursesState s = m_state;
            s.pageStatus = CoursesPageStatus::error;
            emitState(s);
        }
        throw;
    }
}

QCoro::Task<> CoursesCubit::getLessons() {
    if (!m_business)
        throw StateError(QStringLiteral("CoursesCubit has no business repository"));
    QPointer<CoursesCubit> self(this);
    const int level = m_state.tempFilter.selectedLevelId;
    QList<Lesson> lessons = co_await m_business->readLessons(level);
    // The pointer test has to stand first, since the second half reads m_state through the object.
    if (!self || m_state.tempFilter.selectedLevelId != level)
        co_return; // the level changed meanwhile: these choices are stale
    CoursesState s = m_state;
    s.lessons = std::move(lessons);
    emitState(s);
}

QCoro::Task<> CoursesCubit::load(bool withLoading, bool mayOpenSheet) {
    QPointer<CoursesCubit> self(this);
    if (withLoading) {
        CoursesState s = m_state;
        s.loading = true;
        emitState(s);
    }
    // Both requests start before either is awaited.
    QCoro::Task<> levels = getEducationalLevels();
    // The task starts running on creation, so the course request does not wait for the levels to
    // arrive.
    QCoro::Task<> items = getCourses();
    std::exception_ptr failure;
    try {
        co_await std::move(levels);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await std::move(items);
    } catch (...) {
        // The first failure wins: if levels and courses both fail, the caller gets the one from
        // the levels.
        if (!failure)
            failure = std::current_exception();
    }
    // A load whose object has gone ends quietly, and a failure it collected is dropped as well.
    if (!self)
        co_return;
    CoursesState s = m_state;
    // Opening the sheet and ending the loading go out in one state change. Only init() allows the
    // opening, and only if both requests succeeded.
    if (mayOpenSheet && !failure)
        s.openFilterBtms = m_state.openFilterBtms + 1;
    if (withLoading)
        s.loading = false;
    emitState(s);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> CoursesCubit::init() { return load(true, true); }
QCoro::Task<> CoursesCubit::retry() { return load(true, false); }
QCoro::Task<> CoursesCubit::refresh() { return load(false, false); }

QCoro::Task<> CoursesCubit::filterLevelChanged(int levelId) {
    CoursesState s = m_state;
    s.tempFilter.selectedLevelId = levelId;
    s.tempFilter.selectedlessonId = -1;
    if (levelId == -1)
        s.lessons.clear();
    // Published first because getLessons() takes its level from m_state.tempFilter; with the old
    // level still there it would ask for the wrong lessons.
    emitState(s);
    if (levelId != -1)
        co_await getLessons();
}

QCoro::Task<bool> CoursesCubit::filterApplied() {
    QPointer<CoursesCubit> self(this);
    CoursesState s = m_state;
    s.loading = true;
    // getCourses() builds its request from `filter`, so the edited copy has to be committed before
    // the call. It is not rolled back on failure.
    s.filter = s.tempFilter;
    emitState(s);
    bool ok = true;
    std::exception_ptr failure;
    try {
        co_await getCourses();
    } catch (...) {
        ok = false;
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    // Taken anew, since getCourses() has meanwhile published the status and version that the older
    // copy lacks.
    s = m_state;
    s.loading = false;
    emitState(s);
    if (failure)
        ErrorReporter::instance().report(QStringLiteral("courses filter"), failure);
    co_return ok;
}

void CoursesCubit::onInit() { runDetached(init(), QStringLiteral("courses load")); }
void CoursesCubit::onRetry() { runDetached(retry(), QStringLiteral("courses retry")); }
void CoursesCubit::onRefresh() { runDetached(refresh(), QStringLiteral("courses refresh")); }
void CoursesCubit::onSearch() { runDetached(refresh(), QStringLiteral("courses search")); }

void CoursesCubit::onFilterBtmsShown() {
    CoursesState s = m_state;
    // Reopening the sheet begins from what is applied, so abandoned edits do not come back.
    s.tempFilter = s.filter;
    emitState(s);
}

void CoursesCubit::onFilterAcessTypeChanged(int value) {
    CoursesState s = m_state;
    s.tempFilter.accessType = CourseAccessType::Value(value);
    emitState(s);
}

void CoursesCubit::onFilterLevelChanged(int levelId) {
    runDetached(filterLevelChanged(levelId), QStringLiteral("lessons"));
}

void CoursesCubit::onFilterLessonChanged(int lessonId) {
    // Touches only the editing copy; the course list stays as it is until filterApplied() runs.
    CoursesState s = m_state;
    s.tempFilter.selectedlessonId = lessonId;
    emitState(s);
}

void CoursesCubit::onFilterApplied() {
    // Without captures, the coroutine depends only on its own copy of the pointer and not on the
    // lambda object, which is gone once onFilterApplied() returns. The signal is skipped if the
    // object died during the fetch.
    auto run = [](QPointer<CoursesCubit> self) -> QCoro::Task<> {
        const bool ok = co_await self->filterApplied();
        if (self)
            emit self->filterApplyFinished(ok);
    };
    runDetached(run(this), QStringLiteral("courses filter"));
}

} // namespace nivaro
