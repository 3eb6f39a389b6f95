/*
 * Declares the transactions page's state value and the QObject that QML reads it through. The
 * Q_INVOKABLE slots start the coroutines, which replace the whole state and emit stateChanged, so
 * QML sees complete snapshots rather than single field changes.
 */
#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/activity_records.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;
class UserRepository;

namespace TransactionPageStatus {
Q_NAMESPACE
QML_ELEMENT
// QML reads only capitalised enumerators, hence the aliases.
enum Value { empty, error, filled, Empty = empty, Error = error, Filled = filled };
Q_ENUM_NS(Value)
} // namespace TransactionPageStatus

struct TransactionState {
    Q_GADGET
    QML_VALUE_TYPE(transactionState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(nivaro::TransactionPageStatus::Value onlineTransactionPageSatus MEMBER
                   onlineTransactionPageSatus CONSTANT)
    Q_PROPERTY(nivaro::TransactionPageStatus::Value scoreTransactionPageSatus MEMBER scoreTransactionPageSatus
                   CONSTANT)
    Q_PROPERTY(qint64 balance READ balance CONSTANT)
    Q_PROPERTY(QVariantList transactions READ transactionList CONSTANT)
public:
    bool loading = false;
    // These two statuses hold until the first load ends, after which each follows its own list or
    // both show the error.
    TransactionPageStatus::Value onlineTransactionPageSatus = TransactionPageStatus::filled;
    TransactionPageStatus::Value scoreTransactionPageSatus = TransactionPageStatus::empty;
    std::optional<Transaction> transaction;
    int transactionVersion = 0; // which answer `transaction` came from

    // Zero also stands for no answer yet, so it does not prove an empty wallet.
    qint64 balance() const { return transaction ? transaction->balance : 0; }
    QVariantList transactionList() const;

    // The transaction itself is not compared. Code that changes it must also change
    // transactionVersion, or emitState() sees two equal states and drops the update.
    bool operator==(const TransactionState& o) const {
        return loading == o.loading && onlineTransactionPageSatus == o.onlineTransactionPageSatus &&
               scoreTransactionPageSatus == o.scoreTransactionPageSatus &&
               transactionVersion == o.transactionVersion;
    }
};

// The transactions page's state holder: the wallet's balance and the two tabs' statuses. Of
// overlapping loads the newest wins.
class TransactionCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::TransactionState state READ state NOTIFY stateChanged)
public:
    explicit TransactionCubit(QObject* parent = nullptr);
    TransactionCubit(const BusinessRepository* business, UserRepository* user, QObject* parent = nullptr);

    TransactionState state() const { return m_state; }

    QCoro::Task<> init();
    // Throws on failure after setting the error statuses, so a direct caller must handle the
    // exception; the slots pass their tasks to runDetached() instead.
    QCoro::Task<> getTransactions();
    QCoro::Task<> refresh();

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onRefresh();

signals:
    void stateChanged();

private:
    void emitState(const TransactionState& next);
    // Neither repository is owned or deleted here, so both must outlive the cubit and its running
    // loads.
    const BusinessRepository* m_business = nullptr;
    UserRepository* m_user = nullptr;
    TransactionState m_state;
    // Starts above the state's default version of 0, so the first answer differs from the initial
    // state.
    int m_nextVersion = 1;
    LatestRequest m_request;
};

} // namespace nivaro
