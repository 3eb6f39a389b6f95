/*
 * Provides a sleep that ends early with its owner, and the exit-time drain that aborts running
 * replies of registered managers and pumps events so their coroutines can finish.
 */
#include "base/lifetime.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace nivaro {

QCoro::Task<bool> sleepWhileAlive(const QObject* owner, int ms, Qt::TimerType type) {
    // A null owner counts as already gone.
    if (!owner)
        co_return false;
    QTimer timer;
    timer.setTimerType(type);
    timer.setSingleShot(true);
    timer.start(ms);
    const bool slept = co_await signalOrGone(&timer, &QTimer::timeout, owner);
    co_return slept;
}

namespace {
QList<QPointer<QNetworkAccessManager>>& awaitedManagers() {
    static QList<QPointer<QNetworkAccessManager>> managers;
    return managers;
}
} // namespace

void awaitedNetwork(QNetworkAccessManager* manager) {
    awaitedManagers().removeIf([](const auto& m) { return m.isNull(); });
    awaitedManagers().append(manager);
}

void endAbandonedCoroutines() {
    // A coroutine that ends may leave another waiting on it: a few rounds settle the chains.
    for (int round = 0; round < 8; ++round) {
        // Collected before aborting, because abort() emits finished at once and the resulting
        // handlers may change the child list being walked.
        QList<QPointer<QNetworkReply>> running;
        for (const auto& manager : std::as_const(awaitedManagers()))
            if (manager)
                for (QNetworkReply* reply : manager->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly))
                    if (reply->isRunning())
                        running << reply;
        for (const QPointer<QNetworkReply>& reply : std::as_const(running))
            if (reply)
                reply->abort();
        QCoreApplication::sendPostedEvents();
        // Requested by type because the general pass can hold deferred deletions back while no
        // event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace nivaro
