/*
 * Declares the data behind a course list page and the object that QML binds to. CoursesCubit
 * publishes one CoursesState value for loading, page status, both filters and the filter choices,
 * while the rows live apart in a RecordList reached through the courses property. A
 * CoursesFilterState is turned into a CoursesRequest, which is the form that lists optional
 * restrictions. Because the rows are not part of the state, coursesVersion stands in for them when
 * two states are compared. The awaitable methods serve C++ callers, and the invokable ones give
 * QML an entry without a task to handle.
 */
#pragma once

#include "domains/business_repository/models/catalog_items.h"
#include "domains/business_repository/models/record_list_model.h"
#include "domains/business_repository/models/reference_records.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;

namespace CoursesPageStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value { empty, filled, error };
Q_ENUM_NS(Value)
} // namespace CoursesPageStatus

namespace CourseAccessType {
Q_NAMESPACE
QML_ELEMENT
enum Value { all, paid, free };
// The enumerators count from 0, so all is 0, paid is 1 and free is 2. Inserting one in between
// would change the numbers that code passing plain integers works with.
Q_ENUM_NS(Value)
} // namespace CourseAccessType

struct CoursesFilterState {
    Q_GADGET
    QML_VALUE_TYPE(coursesFilterState)
    Q_PROPERTY(nivaro::CourseAccessType::Value accessType MEMBER accessType CONSTANT)
    Q_PROPERTY(int selectedLevelId MEMBER selectedLevelId CONSTANT)
    Q_PROPERTY(int selectedlessonId MEMBER selectedlessonId CONSTANT)
public:
    // A fresh filter holds all and -1 for both ids, so two untouched filters compare equal.
    CourseAccessType::Value accessType = CourseAccessType::all;
    int selectedLevelId = -1;
    int selectedlessonId = -1;
    bool operator==(const CoursesFilterState&) const = default;
};

// What a filter asks of the course list.
struct CoursesRequest {
    // Three cases fit in here: no value, true and false. Test has_value() first, because an
    // optional holding false is not the same as an empty one.
    std::optional<bool> filterFreePrice;
    std::optional<int> lessonId;
    std::optional<int> levelId;
    bool operator==(const CoursesRequest&) const = default;
};

struct CoursesState {
    Q_GADGET
    QML_VALUE_TYPE(coursesState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool searched MEMBER searched CONSTANT)
    Q_PROPERTY(nivaro::CoursesPageStatus::Value pageStatus MEMBER pageStatus CONSTANT)
    Q_PROPERTY(nivaro::CoursesFilterState filter MEMBER filter CONSTANT)
    Q_PROPERTY(nivaro::CoursesFilterState tempFilter MEMBER tempFilter CONSTANT)
    Q_PROPERTY(QVariantList educationalLevels READ levelList CONSTANT)
    Q_PROPERTY(QVariantList lessons READ lessonList CONSTANT)
    Q_PROPERTY(int openFilterBtms MEMBER openFilterBtms CONSTANT)
public:
    bool loading = false;
    bool searched = false;
    // Starts as filled, so a state that nobody has touched reports neither an empty list nor an
    // error.
    CoursesPageStatus::Value pageStatus = CoursesPageStatus::filled;
    CoursesFilterState filter;
    // Held beside the applied filter, and both take part in the comparison, so a change to either
    // one makes two states differ.
    CoursesFilterState tempFilter;
    QList<EducationalLevel> educationalLevels;
    QList<Lesson> lessons;
    // A counter rather than a flag: going from 1 to 2 is a visible change, whereas setting a flag
    // that is already true would not be.
    int openFilterBtms = 0; // a new value: the filter sheet opens by itself
    // Two answers can leave all other fields alike, for example the same levels and lessons with
    // different courses. A new number here still makes the states unequal.
    int coursesVersion = 0; // which answer the list holds

    QVariantList levelList() const;
    QVariantList lessonList() const;
    // Written by hand, so a field added to the struct must be added here too, or a change in it
    // alone goes unseen. The list sizes come first because they are cheap: with 3 levels against 4
    // the && chain stops before any QVariantList is built. Lists of equal size are compared
    // through levelList() and lessonList(), so only what those two put out counts.
    bool operator==(const CoursesState& o) const {
        return loading == o.loading && searched == o.searched && pageStatus == o.pageStatus && filter == o.filter &&
               tempFilter == o.tempFilter && educationalLevels.size() == o.educationalLevels.size() &&
               lessons.size() == o.lessons.size() && levelList() == o.levelList() &&
               lessonList() == o.lessonList() && openFilterBtms == o.openFilterBtms &&
               coursesVersion == o.coursesVersion;
    }
};

// The courses list: the levels and the courses loaded together, search, the filter sheet's
// editing copy and the applied filter.
class CoursesCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::CoursesState state READ state NOTIFY stateChanged)
    Q_PROPERTY(nivaro::RecordListModel* courses READ courses CONSTANT)
    // The search box's text, as typed.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The chips of the applied filter: [{label, value}].
    Q_PROPERTY(QVariantList chips READ chips NOTIFY stateChanged)
    Q_PROPERTY(QVariantList accessTypes READ accessTypes CONSTANT)
public:
    explicit CoursesCubit(QObject* parent = nullptr);
    CoursesCubit(const BusinessRepository* business, QObject* parent = nullptr);

    CoursesState state() const { return m_state; }
    // The address of a member: the model object stays the same for the cubit's whole life, which
    // is what the CONSTANT property promises. Only its rows change.
    RecordListModel* courses() { return &m_courses; }
    const QList<Course>& courseItems() const { return m_courses.items(); }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QVariantList chips() const;
    QVariantList accessTypes() const; // [{value, text}] offered by the sheet: all and paid

    // Static, so the result can depend on nothing of the cubit's own: pass the filter that is
    // meant, applied or edited.
    static CoursesRequest requestFor(const CoursesFilterState& filter);
    static QString accessTypeLabel(CourseAccessType::Value type);

    QCoro::Task<> init();
    QCoro::Task<> retry();
    QCoro::Task<> refresh(); // also the search
    QCoro::Task<> getEducationalLevels();
    QCoro::Task<> getCourses();
    QCoro::Task<> getLessons();
    QCoro::Task<> filterLevelChanged(int levelId);
    // True when the fetch succeeded (the sheet then closes).
    QCoro::Task<bool> filterApplied();

    // These return void, so QML learns the outcome from the properties and signals, not from the
    // call.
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

private:
    QCoro::Task<> load(bool withLoading, bool mayOpenSheet);
    void emitState(const CoursesState& next);
    const BusinessRepository* m_business = nullptr;
    CoursesState m_state;
    RecordList<Course> m_courses;
    QString m_searchText;
    // Starts above the initial coursesVersion of 0, so the first number taken from here already
    // differs from that of an untouched state.
    int m_nextVersion = 1;
};

} // namespace nivaro
