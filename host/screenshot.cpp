/*
 * A one-shot timer grabs the window from the event loop, and the outcome of the save becomes the
 * exit code of the process.
 */
#include "screenshot.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

void scheduleScreenshot(QQuickWindow* window, const QString& file, int delayMs) {
    // The window is the timer's context object, so destroying it first cancels the shot.
    QTimer::singleShot(delayMs, window, [window, file] {
        const QImage image = window->grabWindow();
        const bool ok = !image.isNull() && image.save(file, "PNG");
        if (!ok)
            std::fprintf(stderr, "nivaro: could not save the screenshot to %s\n", qPrintable(file));
        QCoreApplication::exit(ok ? 0 : 1);
    });
}
