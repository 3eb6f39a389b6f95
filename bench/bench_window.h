#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQuickView>
#include <QTimer>

#include <chrono>
#include <unistd.h>

// What the screen benchmarks share: resident memory, waiting for a frame, letting work settle.
namespace nivaro::bench {

// Resident memory of this process in MiB; -1 when it cannot be read.
inline double rssMiB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

// Waits for the next swapped frame (or gives up after a second).
inline bool nextFrame(QQuickView& view) {
    QEventLoop loop;
    bool swapped = false;
    auto c = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    view.update();
    loop.exec();
    QObject::disconnect(c);
    return swapped;
}

// Lets pending network replies and picture decodes finish for a while.
inline void settle(std::chrono::milliseconds time) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < time.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace nivaro::bench
