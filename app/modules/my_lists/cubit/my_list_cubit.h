#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/record_list_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;
class UserRepository;

// One status enum for the five lists of the student's own content (their values are the same).
namespace MyListPageSatus {
Q_NAMESPACE
QML_ELEMENT
// QML reads only capitalised enumerators, hence the aliases.
enum Value { empty, filled, error, Empty = empty, Filled = filled, Error = error };
Q_ENUM_NS(Value)
} // namespace MyListPageSatus
namespace MyCoursesPageSatus = MyListPageSatus;
namespace MyExamsPageSatus = MyListPageSatus;
namespace MyBookletsPageSatus = MyListPageSatus;
namespace MyHomeworksPageSatus = MyListPageSatus;
namespace MyQuizPageSatus = MyListPageSatus;

struct MyListState {
    Q_GADGET
    QML_VALUE_TYPE(myListState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool refreshing MEMBER refreshing CONSTANT)
    Q_PROPERTY(nivaro::MyListPageSatus::Value pageStatus MEMBER pageStatus CONSTANT)
    Q_PROPERTY(int itemsVersion MEMBER itemsVersion CONSTANT)
public:
    bool loading = false;
    // A pull-to-refresh is on its way; its spinner waits for this.
    bool refreshing = false;
    // The first load starts at creation, so this start value is never shown.
    MyListPageSatus::Value pageStatus = MyListPageSatus::empty;
    int itemsVersion = 0; // which answer the list holds
    bool operator==(const MyListState&) const = default;
};
using MyCoursesState = MyListState;
using MyExamsState = MyListState;
using MyBookletsState = MyListState;
using MyHomeworksState = MyListState;
using MyQuizzesState = MyListState;

// The shared state holder of the five lists: each reads the access token and its own call. A
// refresh is ignored while the first load or a retry runs; of overlapping loads (a retry while a
// refresh is on its way) the newest wins.
class MyListCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one of the five lists")
    Q_PROPERTY(nivaro::MyListState state READ state NOTIFY stateChanged)
    Q_PROPERTY(nivaro::RecordListModel* items READ itemModel CONSTANT)
public:
    MyListCubit(const BusinessRepository* business, UserRepository* user, QObject* parent);

    MyListState state() const { return m_state; }
    virtual RecordListModel* itemModel() = 0;

    QCoro::Task<> init(); // also the retry
    QCoro::Task<> refresh();

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onRefresh();

signals:
    void stateChanged();

protected:
    // The screen's fetch (getMyCourses, getMyExams, ...).
    virtual QCoro::Task<> fetch() = 0;

    // Reads the token, asks `call` with it and keeps the items in `list` while this is the newest
    // request; emits empty or filled, or error (and passes the failure on).
    template <class T, class Call> QCoro::Task<> fetchInto(RecordList<T>* list, Call call) {
        const LatestRequest::Ticket ticket = m_request.start();
        try {
            const QString token = co_await readToken();
            QList<T> items = co_await call(token);
            if (!ticket.isLatest())
                co_return;
            const bool none = items.isEmpty();
            list->reset(std::move(items));
            keep(none ? MyListPageSatus::empty : MyListPageSatus::filled);
        } catch (...) {
            if (ticket.isLatest())
                keep(MyListPageSatus::error);
            throw;
        }
    }

    const BusinessRepository* business() const;

private:
    QCoro::Task<QString> readToken();
    QCoro::Task<> load(bool withLoading);
    void keep(MyListPageSatus::Value status);
    void emitState(const MyListState& next);

    const BusinessRepository* m_business = nullptr;
    UserRepository* m_user = nullptr;
    MyListState m_state;
    int m_nextVersion = 1;
    LatestRequest m_request;
    LatestRequest m_loads; // which load owns the busy flags
};

} // namespace nivaro
