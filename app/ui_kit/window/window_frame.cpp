#include "ui_kit/window/window_frame.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

Q_LOGGING_CATEGORY(lcWindow, "nivaro.window")

namespace nivaro {

WindowFrame::WindowFrame(QObject* parent) : QObject(parent) {
    exitProcess = [](int code) { QCoreApplication::exit(code); };
}

WindowFrame* WindowFrame::instance() {
    static auto* the = new WindowFrame();
    return the;
}

WindowFrame* WindowFrame::create(QQmlEngine*, QJSEngine*) {
    auto* the = instance();
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

QRect WindowFrame::readyGeometry(const QRect& available, const QSize& size) {
    // Never larger than the usable area (a 768-high laptop screen with a task bar is shorter than
    // 800), and never above or left of it: the title bar must stay within reach.
    const QSize fitted = size.boundedTo(available.size());
    const int x = std::max(available.left(), available.right() + 1 - fitted.width());
    const int y = std::max(available.top(), available.bottom() + 1 - fitted.height());
    return QRect(QPoint(x, y), fitted);
}

void WindowFrame::init() {
    m_registered = true;
    if (m_window)
        runReadyAction();
}

void WindowFrame::attach(QWindow* window) {
    m_window = window;
    if (!window)
        return;
    connect(window, &QWindow::windowStateChanged, this, &WindowFrame::maximizedChanged);
    if (m_registered)
        runReadyAction();
}

void WindowFrame::runReadyAction() {
    if (m_ran || !m_window)
        return;
    m_ran = true;
    QScreen* screen = m_window->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    m_window->setGeometry(readyGeometry(available));
    m_window->show();
    qCDebug(lcWindow) << "window ready at" << m_window->geometry();
    emit windowReady();
}

bool WindowFrame::maximized() const {
    return m_window && (m_window->windowStates() & Qt::WindowMaximized);
}

void WindowFrame::startSystemMove() {
    if (m_window)
        m_window->startSystemMove();
}

void WindowFrame::minimize() {
    if (m_window)
        m_window->showMinimized();
}

void WindowFrame::toggleMaximize() {
    if (!m_window)
        return;
    if (maximized())
        m_window->showNormal();
    else
        m_window->showMaximized();
    emit maximizedChanged();
}

void WindowFrame::close() {
    qCInfo(lcWindow) << "closed from the title bar";
    exitProcess(0);
}

} // namespace nivaro
