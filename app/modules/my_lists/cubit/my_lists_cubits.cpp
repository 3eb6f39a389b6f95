/*
 * Connects each of the five list screens to its repository read. The QML constructor takes both
 * repositories from the application context and delegates to the constructor that accepts them
 * directly. When the base class calls fetch(), the class's getter passes fetchInto() a lambda
 * around the repository call; fetchInto() obtains the token, awaits the lambda and resets m_items,
 * which the view sees through itemModel().
 */
#include "modules/my_lists/cubit/my_lists_cubits.h"

#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"

namespace nivaro {

// The repository pointers are fetched once, here. A null one does not stop construction; it shows
// as a StateError from business() or readToken() when a load runs.
MyCoursesCubit::MyCoursesCubit(QObject* parent)
    : MyCoursesCubit(ContextExtentions::instance()->businessRepo(), ContextExtentions::instance()->userRepo(),
                     parent) {}
MyCoursesCubit::MyCoursesCubit(const BusinessRepository* business, UserRepository* user, QObject* parent)
    : MyListCubit(business, user, parent) {}
QCoro::Task<> MyCoursesCubit::getMyCourses() {
    // A missing repository throws here, before fetchInto() takes its ticket, so the failure
    // reaches load() with the page status unchanged.
    const BusinessRepository* repo = business();
    co_await fetchInto(&m_items, [repo](QString token) { return repo->readMyCourse(std::move(token)); });
}

MyExamsCubit::MyExamsCubit(QObject* parent)
    : MyExamsCubit(ContextExtentions::instance()->businessRepo(), ContextExtentions::instance()->userRepo(),
                   parent) {}
MyExamsCubit::MyExamsCubit(const BusinessRepository* business, UserRepository* user, QObject* parent)
    : MyListCubit(business, user, parent) {}
QCoro::Task<> MyExamsCubit::getMyExams() {
    const BusinessRepository* repo = business();
    // fetchInto() takes the lambda by value into its coroutine frame, so the captured pointer
    // survives the wait for the token; the repository itself must outlive the request.
    co_await fetchInto(&m_items, [repo](QString token) { return repo->readMyExams(std::move(token)); });
}

MyBookletsCubit::MyBookletsCubit(QObject* parent)
    : MyBookletsCubit(ContextExtentions::instance()->businessRepo(),
                      ContextExtentions::instance()->userRepo(), parent) {}
MyBookletsCubit::MyBookletsCubit(const BusinessRepository* business, UserRepository* user, QObject* parent)
    : MyListCubit(business, user, parent) {}
QCoro::Task<> MyBookletsCubit::getMyBooklet() {
    const BusinessRepository* repo = business();
    co_await fetchInto(&m_items, [repo](QString token) { return repo->readMyBooklet(std::move(token)); });
}

MyHomeworksCubit::MyHomeworksCubit(QObject* parent)
    : MyHomeworksCubit(ContextExtentions::instance()->businessRepo(),
                       ContextExtentions::instance()->userRepo(), parent) {}
MyHomeworksCubit::MyHomeworksCubit(const BusinessRepository* business, UserRepository* user, QObject* parent)
    : MyListCubit(business, user, parent) {}
QCoro::Task<> MyHomeworksCubit::getMyHomework() {
    const BusinessRepository* repo = business();
    // Awaited rather than detached, so that load() keeps its busy flag raised until the answer is
    // stored or dropped, or the read has failed.
    co_await fetchInto(&m_items, [repo](QString token) { return repo->readMyHomework(std::move(token)); });
}

MyQuizzesCubit::MyQuizzesCubit(QObject* parent)
    : MyQuizzesCubit(ContextExtentions::instance()->businessRepo(), ContextExtentions::instance()->userRepo(),
                     parent) {}
MyQuizzesCubit::MyQuizzesCubit(const BusinessRepository* business, UserRepository* user, QObject* parent)
    : MyListCubit(business, user, parent) {}
QCoro::Task<> MyQuizzesCubit::getMyBooklet() {
    const BusinessRepository* repo = business();
    // The request is the quiz one, whatever the method's name says.
    co_await fetchInto(&m_items, [repo](QString token) { return repo->readMyQuiz(std::move(token)); });
}

} // namespace nivaro
