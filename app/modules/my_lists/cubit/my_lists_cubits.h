/*
 * Declares five concrete list holders that differ in record type and repository call. Status, busy
 * flags and the handling of overlapping loads live in MyListCubit, whose load() calls the virtual
 * fetch() and through it the class's named getter. Each object owns its records in m_items and
 * offers them to QML as a model and to C++ as a list. Loads that should show as busy start through
 * init() or refresh(); a getter called directly fills the list without raising a flag.
 */
#pragma once

#include "domains/business_repository/models/catalog_items.h"
#include "modules/my_lists/cubit/my_list_cubit.h"

#include <QList>

namespace nivaro {

// The student's purchased courses.
class MyCoursesCubit : public MyListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    // The default argument makes this the default constructor too, which QML needs to create the
    // element.
    explicit MyCoursesCubit(QObject* parent = nullptr);
    MyCoursesCubit(const BusinessRepository* business, UserRepository* user, QObject* parent = nullptr);
    // The base class declares items CONSTANT, so the address must stay the same for the object's
    // whole life; a load resets the contents and does not replace the model.
    RecordListModel* itemModel() override { return &m_items; }
    // Returned by reference, so a caller that needs these records beyond the next load has to copy
    // them.
    const QList<Course>& myCourses() const { return m_items.items(); }
    QCoro::Task<> getMyCourses();

protected:
    QCoro::Task<> fetch() override { return getMyCourses(); }

private:
    // fetchInto() holds a plain pointer to this member across its awaits, so the object must
    // outlive a running load.
    RecordList<Course> m_items;
};

// The student's exam groups.
class MyExamsCubit : public MyListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit MyExamsCubit(QObject* parent = nullptr);
    MyExamsCubit(const BusinessRepository* business, UserRepository* user, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }
    const QList<ExamGroup>& myExams() const { return m_items.items(); }
    QCoro::Task<> getMyExams();

protected:
    // Returns the getter's task as it is, without a coroutine of its own, so load() awaits the
    // getter directly.
    QCoro::Task<> fetch() override { return getMyExams(); }

private:
    // The element type has to fit what readMyExams() delivers, because fetchInto() deduces its
    // record type from this member.
    RecordList<ExamGroup> m_items;
};

// The courses with booklets for the student.
class MyBookletsCubit : public MyListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit MyBookletsCubit(QObject* parent = nullptr);
    MyBookletsCubit(const BusinessRepository* business, UserRepository* user, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }
    const QList<Course>& myBookletCourses() const { return m_items.items(); }
    QCoro::Task<> getMyBooklet();

protected:
    QCoro::Task<> fetch() override { return getMyBooklet(); }

private:
    RecordList<Course> m_items;
};

// The courses with homework for the student.
class MyHomeworksCubit : public MyListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit MyHomeworksCubit(QObject* parent = nullptr);
    MyHomeworksCubit(const BusinessRepository* business, UserRepository* user, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }
    const QList<Course>& myHomeworks() const { return m_items.items(); }
    QCoro::Task<> getMyHomework();

protected:
    QCoro::Task<> fetch() override { return getMyHomework(); }

private:
    RecordList<Course> m_items;
};

// The courses with quizzes for the student (its fetch keeps the booklets' name).
class MyQuizzesCubit : public MyListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit MyQuizzesCubit(QObject* parent = nullptr);
    MyQuizzesCubit(const BusinessRepository* business, UserRepository* user, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }
    const QList<Course>& myQuizCourses() const { return m_items.items(); }
    // Not virtual and unrelated to the method of the same name in MyBookletsCubit; the base class
    // reaches it through fetch() below.
    QCoro::Task<> getMyBooklet();

protected:
    QCoro::Task<> fetch() override { return getMyBooklet(); }

private:
    RecordList<Course> m_items;
};

} // namespace nivaro
