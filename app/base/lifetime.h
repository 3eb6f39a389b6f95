#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <qcorotask.h>

namespace nivaro {

// Coroutines and the objects they work for.
//
// A coroutine started by an object (a state holder's load, the start-up steps, a poll) can be
// suspended when its object is destroyed: a page closed while its request runs. The rule, kept by
// every such coroutine: take an `Alive` of the object before the first `co_await` and return at
// once after any `co_await` that finds it false. Waits on the object itself use `signalOrGone` and
// `sleepWhileAlive`, which also end when the object goes, so that no coroutine frame is left
// waiting for a signal that can never come (which would leak it).
class Alive {
public:
    explicit Alive(const QObject* object) : m_object(object) {}
    explicit operator bool() const { return !m_object.isNull(); }

private:
    QPointer<const QObject> m_object;
};

namespace detail {

// Resumes the awaiting coroutine on `signal` of `source`, or as soon as `source` or `owner` is
// destroyed. The resumption is posted to the event loop, so the emitter (or the destructor) is
// finished first. Yields true only when the signal came and the owner is still there.
//
// The compiler may copy an awaiter into the coroutine frame, so what the connections reach is a
// shared state; its context object carries every connection and the posted resumption, and goes
// with the last copy: once the frame is destroyed, nothing can resume it.
template <class Source, class Signal> class SignalOrGoneAwaiter {
public:
    SignalOrGoneAwaiter(Source* source, Signal signal, const QObject* owner)
        : m_source(source), m_owner(owner), m_signal(signal), m_state(std::make_shared<State>()) {}

    bool await_ready() const noexcept { return m_source.isNull() || m_owner.isNull(); }

    void await_suspend(std::coroutine_handle<> awaiting) {
        State* state = m_state.get();
        QObject* context = &state->context;
        const QPointer<Source> source = m_source;
        const QPointer<const QObject> owner = m_owner;
        auto finish = [state, context, source, owner, awaiting](bool fired) {
            if (state->finished)
                return;
            state->finished = true;
            state->fired = fired;
            for (const QObject* sender : {static_cast<const QObject*>(source.data()), owner.data()})
                if (sender)
                    QObject::disconnect(sender, nullptr, context, nullptr);
            QTimer::singleShot(0, context, [awaiting] { awaiting.resume(); });
        };
        // A slot without parameters: signals with a private tag argument are taken as they are.
        QObject::connect(m_source.data(), m_signal, context, [finish] { finish(true); });
        QObject::connect(m_source.data(), &QObject::destroyed, context, [finish] { finish(false); });
        if (m_owner.data() != static_cast<const QObject*>(m_source.data()))
            QObject::connect(m_owner.data(), &QObject::destroyed, context, [finish] { finish(false); });
    }

    bool await_resume() const noexcept { return m_state->fired && !m_owner.isNull(); }

private:
    struct State {
        QObject context;
        bool finished = false;
        bool fired = false;
    };
    QPointer<Source> m_source;
    QPointer<const QObject> m_owner;
    Signal m_signal;
    std::shared_ptr<State> m_state;
};

} // namespace detail

// Waits for `signal` of `source`; false when `source` (or `owner`, when given) is destroyed first.
template <class Source, class Signal>
QCoro::Task<bool> signalOrGone(Source* source, Signal signal, const QObject* owner = nullptr) {
    const bool fired =
        co_await detail::SignalOrGoneAwaiter<Source, Signal>(source, signal, owner ? owner : source);
    co_return fired;
}

// Sleeps `ms` milliseconds; false when `owner` was destroyed meanwhile (the coroutine then ends
// straight away instead of sleeping on).
QCoro::Task<bool> sleepWhileAlive(const QObject* owner, int ms, Qt::TimerType type = Qt::CoarseTimer);

// At exit coroutines may still wait: for a network answer, which never comes once the event loop
// has stopped, or for the resumption their object's end posted. Managers whose answers coroutines
// await are registered with `awaitedNetwork`; `endAbandonedCoroutines`, called once the objects are
// gone, aborts their unfinished answers (the coroutines resume with a cancellation) and delivers
// what was posted, until every such coroutine has ended instead of being left suspended.
void awaitedNetwork(QNetworkAccessManager* manager);
void endAbandonedCoroutines();

} // namespace nivaro
