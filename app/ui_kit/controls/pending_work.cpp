/*
 * Wraps a coroutine in an object that QML can wait on. start() runs the task detached inside
 * watched(), which reports the outcome to end(); end() then runs the stored callbacks, signals
 * finished() and schedules the object's deletion. Callbacks given to then() before the end are
 * queued, and later ones run at once.
 */
#include "ui_kit/controls/pending_work.h"

#include "base/error_reporter.h"

#include <QJSEngine>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

namespace nivaro {

namespace {

// The parameters are taken by value so that they live in the coroutine's frame across the
// suspension. The QPointer turns null if the object is destroyed before the task ends, and the
// outcome then skips it.
QCoro::Task<> watched(QCoro::Task<> task, QPointer<PendingWork> work,
                      std::function<void(PendingWork*, bool, const QString&)> end) {
    // Held until end() has run, so the waiting callbacks hear of the failure before it is thrown
    // on.
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (work)
        end(work, failure != nullptr, failure ? describeFailure(failure) : QString());
    if (failure)
        std::rethrow_exception(failure); // to the error reporter, through runDetached
}

} // namespace

PendingWork::PendingWork(QObject* parent) : QObject(parent) {}

PendingWork* PendingWork::start(QCoro::Task<> task, const QString& what) {
    auto* work = new PendingWork();
    // Ours, not the JavaScript engine's: the collector must not take it while the work runs.
    QJSEngine::setObjectOwnership(work, QJSEngine::CppOwnership);
    runDetached(watched(std::move(task), QPointer<PendingWork>(work),
                        [](PendingWork* w, bool failed, const QString& text) { w->end(failed, text); }),
                what);
    return work;
}

void PendingWork::then(const QJSValue& onDone, const QJSValue& onFailed) {
    if (m_done)
        settle(onDone, onFailed);
    else
        m_waiting.append({onDone, onFailed});
}

void PendingWork::end(bool failed, const QString& text) {
    if (m_done)
        return;
    // Set before the callbacks run, so a then() made from inside one settles at once instead of
    // joining a list already taken.
    m_done = true;
    m_failed = failed;
    m_failure = text;
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto& [onDone, onFailed] : waiting)
        settle(onDone, onFailed);
    emit finished();
    // A moment for a then() made in the same turn of the event loop.
    QTimer::singleShot(0, this, &QObject::deleteLater);
}

void PendingWork::settle(const QJSValue& onDone, const QJSValue& onFailed) {
    if (!m_failed) {
        if (onDone.isCallable())
            onDone.call();
    } else if (onFailed.isCallable()) {
        onFailed.call({QJSValue(m_failure)});
    }
}

} // namespace nivaro
