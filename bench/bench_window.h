#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <unistd.h>

#include "ui_kit/controls/network_images.h"
#include "ui_kit/images/tint_image_provider.h"

// What the screen benchmarks share: resident memory, waiting for a frame, letting work settle.
namespace nivaro::bench {

// The screen benchmarks' process: offscreen unless told otherwise, Qt's plain control style, and
// a picture cache of its own (kept for the object's life), set before the application exists.
class BenchProcess {
public:
    BenchProcess() {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
            qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
        qputenv("XDG_CACHE_HOME", m_home.filePath(QStringLiteral("cache")).toUtf8());
    }

    // The process's own temporary folder (its picture cache lies under "cache").
    const QTemporaryDir& home() const { return m_home; }

private:
    QTemporaryDir m_home;
};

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

// The window the screen benchmarks measure in: 430 x 900, the engine set up as the client sets it
// (its QML modules, tinted icons, pictures through the disk cache), and an empty holder mirrored
// right to left as in Persian, shown for one frame. Pages are put under the returned holder.
inline QQuickItem* showPageWindow(QQuickView& view, const QColor& background) {
    view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
    view.engine()->addImageProvider(QStringLiteral("tint"), new nivaro::TintImageProvider());
    // The engine does not own its network factory; the benchmark's process keeps this one.
    static nivaro::CachedNetworkFactory pictureNetwork;
    view.engine()->setNetworkAccessManagerFactory(&pictureNetwork);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(background);
    view.resize(430, 900);
    auto* holder = new QQmlComponent(view.engine(), &view);
    holder->setData(
        "import QtQuick\nItem { LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true }",
        QUrl(QStringLiteral("qrc:/bench/Holder.qml")));
    auto* top = qobject_cast<QQuickItem*>(holder->create());
    view.setContent(QUrl(), holder, top);
    view.show();
    nextFrame(view);
    return top;
}

} // namespace nivaro::bench
