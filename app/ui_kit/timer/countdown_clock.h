#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace nivaro {

// The countdown behind the ui kit's Timer. It counts against a monotonic clock, not by adding up
// one-second ticks: a busy or sleeping event loop delays the display, never the time it shows.
// Every new `seconds` (or a new `syncKey` with the same seconds) starts the count over from that
// value, and each count that reaches zero signals `done` once.
class CountdownClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int seconds READ seconds WRITE setSeconds NOTIFY secondsChanged)
    Q_PROPERTY(int syncKey READ syncKey WRITE setSyncKey NOTIFY syncKeyChanged)
    Q_PROPERTY(int remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(bool running READ running NOTIFY remainingChanged)
public:
    using Clock = std::function<qint64()>; // milliseconds, never going back

    explicit CountdownClock(QObject* parent = nullptr);

    int seconds() const { return m_seconds; }
    void setSeconds(int seconds);
    int syncKey() const { return m_syncKey; }
    void setSyncKey(int key);
    int remaining() const { return m_remaining; }
    bool running() const { return m_remaining > 0; }

    // Tests: a clock of their own and a way to look at it now.
    void setClock(Clock clock);
    void update();

signals:
    void secondsChanged();
    void syncKeyChanged();
    void remainingChanged();
    void done();

private:
    void restart();

    Clock m_clock;
    QElapsedTimer m_elapsed;
    QTimer m_tick;
    int m_seconds = 0;
    int m_syncKey = 0;
    int m_remaining = 0;
    qint64 m_deadline = 0;
    bool m_fired = true; // nothing to count yet
};

} // namespace nivaro
