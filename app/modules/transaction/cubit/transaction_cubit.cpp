/*
 * Loads the wallet's transactions with the user's access token and publishes them as one state
 * value. init() wraps getTransactions() in the loading flag, while refresh() calls it without the
 * flag and keeps the page as it is. Changes pass through emitState(), which stays silent when
 * nothing differs.
 */
#include "modules/transaction/cubit/transaction_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"

#include <QPointer>

namespace nivaro {

// Gives an empty list both before the first answer and for an answer without transactions.
QVariantList TransactionState::transactionList() const {
    QVariantList out;
    if (transaction)
        for (const OnlineTransaction& t : transaction->transactions)
            out << QVariant::fromValue(t);
    return out;
}

TransactionCubit::TransactionCubit(QObject* parent)
    : TransactionCubit(ContextExtentions::instance()->businessRepo(),
                       ContextExtentions::instance()->userRepo(), parent) {}

TransactionCubit::TransactionCubit(const BusinessRepository* business, UserRepository* user, QObject* parent)
    : QObject(parent), m_business(business), m_user(user) {}

void TransactionCubit::emitState(const TransactionState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

QCoro::Task<> TransactionCubit::init() {
    // The cubit may be destroyed during the wait; then its members must not be touched, and the
    // failure is dropped with it.
    QPointer<TransactionCubit> self(this);
    TransactionState s = m_state;
    s.loading = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await getTransactions();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Copied again because getTransactions() has written its result to m_state; the earlier copy
    // would erase it.
    s = m_state;
    s.loading = false;
    emitState(s);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> TransactionCubit::getTransactions() {
    if (!m_business || !m_user)
        throw StateError(QStringLiteral("TransactionCubit has no repositories"));
    // Taken before the token is read, so the newest call wins whatever order the tokens arrive in.
    // A failed token read also ends in the handler below.
    const LatestRequest::Ticket ticket = m_request.start();
    try {
        const QString token = co_await m_user->readAccessToken();
        Transaction transaction = co_await m_business->readTransactions(token);
        if (!ticket.isLatest())
            co_return;
        TransactionState s = m_state;
        // Each tab is judged by its own list, so one can be empty while the other is filled.
        s.onlineTransactionPageSatus =
            transaction.transactions.isEmpty() ? TransactionPageStatus::empty : TransactionPageStatus::filled;
        s.scoreTransactionPageSatus = transaction.scoresTransactions.isEmpty()
                                          ? TransactionPageStatus::empty
                                          : TransactionPageStatus::filled;
        s.transaction = std::move(transaction);
        s.transactionVersion = m_nextVersion++;
        emitState(s);
    } catch (...) {
        // An earlier answer is kept in the state; only the two statuses change, and an overtaken
        // request changes nothing.
        if (ticket.isLatest()) {
            TransactionState s = m_state;
            s.onlineTransactionPageSatus = TransactionPageStatus::error;
            s.scoreTransactionPageSatus = TransactionPageStatus::error;
            emitState(s);
        }
        throw;
    }
}

QCoro::Task<> TransactionCubit::refresh() {
    if (m_state.loading)
        co_return;
    co_await getTransactions();
}

void TransactionCubit::onInit() {
    runDetached(init(), QStringLiteral("transactions load"));
}
void TransactionCubit::onRetry() {
    runDetached(init(), QStringLiteral("transactions retry"));
}
void TransactionCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("transactions refresh"));
}

} // namespace nivaro
