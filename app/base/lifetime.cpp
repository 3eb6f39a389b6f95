#include "base/lifetime.h"

namespace nivaro {

QCoro::Task<bool> sleepWhileAlive(const QObject* owner, int ms, Qt::TimerType type) {
    if (!owner)
        co_return false;
    QTimer timer;
    timer.setTimerType(type);
    timer.setSingleShot(true);
    timer.start(ms);
    const bool slept = co_await signalOrGone(&timer, &QTimer::timeout, owner);
    co_return slept;
}

} // namespace nivaro
