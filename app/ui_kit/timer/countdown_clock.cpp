#include "ui_kit/timer/countdown_clock.h"

namespace nivaro {

CountdownClock::CountdownClock(QObject* parent) : QObject(parent) {
    m_elapsed.start();
    m_clock = [this] { return m_elapsed.elapsed(); };
    // A few looks per second keep the display within a fraction of a second of the clock.
    m_tick.setInterval(200);
    connect(&m_tick, &QTimer::timeout, this, &CountdownClock::update);
}

void CountdownClock::setClock(Clock clock) {
    m_clock = std::move(clock);
    restart();
}

void CountdownClock::setSeconds(int seconds) {
    seconds = std::max(seconds, 0);
    if (seconds == m_seconds)
        return;
    m_seconds = seconds;
    emit secondsChanged();
    restart();
}

void CountdownClock::setSyncKey(int key) {
    if (key == m_syncKey)
        return;
    m_syncKey = key;
    emit syncKeyChanged();
    restart();
}

void CountdownClock::restart() {
    m_deadline = m_clock() + qint64(m_seconds) * 1000;
    // A count that starts at zero never reaches it.
    m_fired = m_seconds == 0;
    if (m_seconds > 0)
        m_tick.start();
    update();
}

void CountdownClock::update() {
    const qint64 left = std::max<qint64>(m_deadline - m_clock(), 0);
    // Whole seconds, rounded up: "1" until the very end, then 0.
    const int remaining = int((left + 999) / 1000);
    if (remaining != m_remaining) {
        m_remaining = remaining;
        emit remainingChanged();
    }
    if (remaining == 0) {
        m_tick.stop();
        if (!m_fired) {
            m_fired = true;
            emit done();
        }
    }
}

} // namespace nivaro
