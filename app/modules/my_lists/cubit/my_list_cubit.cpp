/*
 * Runs the loading cycle shared by the list screens: init() and refresh() go through load(), which
 * raises a busy flag, awaits the subclass's fetch() and then lowers the flags. fetchInto() records
 * its outcome through keep(), so the status and item version change before the flags drop. Busy
 * flags and list contents are guarded by separate request counters.
 */
#include "modules/my_lists/cubit/my_list_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/user_repository/user_repository.h"

namespace nivaro {

MyListCubit::MyListCubit(const BusinessRepository* business, UserRepository* user, QObject* parent)
    : QObject(parent), m_business(business), m_user(user) {}

const BusinessRepository* MyListCubit::business() const {
    if (!m_business)
        throw StateError(QStringLiteral("%1 has no business repository").arg(metaObject()->className()));
    return m_business;
}

QCoro::Task<QString> MyListCubit::readToken() {
    if (!m_user)
        throw StateError(QStringLiteral("%1 has no user repository").arg(metaObject()->className()));
    co_return co_await m_user->readAccessToken();
}

void MyListCubit::emitState(const MyListState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

void MyListCubit::keep(MyListPageSatus::Value status) {
    MyListState s = m_state;
    s.pageStatus = status;
    // A new version makes the state unequal even when the status repeats, so filled with version 1
    // followed by filled with version 2 still emits stateChanged.
    s.itemsVersion = m_nextVersion++;
    emitState(s);
}

QCoro::Task<> MyListCubit::load(bool withLoading) {
    const LatestRequest::Ticket ticket = m_loads.start();
    MyListState s = m_state;
    (withLoading ? s.loading : s.refreshing) = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await fetch();
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer load owns the flags now; a failure is still passed on (its notice is shown).
    if (ticket.isLatest()) {
        // Copied afresh because keep() may have changed m_state during the await; the copy made
        // before it would undo the new status and version.
        s = m_state;
        s.loading = false;
        // Both flags drop, because a retry that overtook a refresh finds refreshing still set and
        // the older load no longer clears it.
        s.refreshing = false;
        emitState(s);
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> MyListCubit::init() {
    return load(true);
}

QCoro::Task<> MyListCubit::refresh() {
    if (m_state.loading || m_state.refreshing)
        co_return;
    co_await load(false);
}

void MyListCubit::onInit() {
    runDetached(init(), QStringLiteral("%1 load").arg(metaObject()->className()));
}
void MyListCubit::onRetry() {
    runDetached(init(), QStringLiteral("%1 retry").arg(metaObject()->className()));
}
void MyListCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("%1 refresh").arg(metaObject()->className()));
}

} // namespace nivaro
