/*
 * Gives C++ and QML the same start-up context and turns the window's first swapped frame into a
 * one-time flag, loading the bundled fonts just before announcing it.
 */
#include "main/startup_context.h"

#include "ui_kit/theme/fonts.h"

#include <QJSEngine>
#include <QQuickWindow>

namespace nivaro {

StartupContext* StartupContext::instance() {
    static auto* the = new StartupContext();
    return the;
}

StartupContext* StartupContext::create(QQmlEngine*, QJSEngine*) {
    auto* the = instance();
    // Keeps the QML engine from deleting an object that C++ still reaches through instance().
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

void StartupContext::watchFirstFrame(QObject* object) {
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window || m_firstFrameShown)
        return;
    // Queued: the frame may be swapped on the render thread.
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            // Two watches begun before the first frame both deliver; the second stops here.
            if (m_firstFrameShown)
                return;
            m_firstFrameShown = true;
            loadBundledFonts();
            emit firstFrameShownChanged();
        },
        Qt::ConnectionType(Qt::SingleShotConnection | Qt::QueuedConnection));
}

} // namespace nivaro
