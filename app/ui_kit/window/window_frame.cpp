/*
 * Places and shows one QWindow, then keeps its geometry in a small JSON file for the next start.
 * init() and attach() may come in either order; the later one leads to runReadyAction(), which
 * m_ran holds to a single run until resetForTests(). From then on the window's signals reach
 * noteGeometry(), which updates m_placement and starts m_saveSoon, and that timer calls
 * savePlacement(). close() and the application's aboutToQuit save too.
 */
#include "ui_kit/window/window_frame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

Q_LOGGING_CATEGORY(lcWindow, "nivaro.window")

namespace nivaro {

WindowFrame::WindowFrame(QObject* parent) : QObject(parent) {
    exitProcess = [](int code) { QCoreApplication::exit(code); };
    // Moves and resizes come in bursts; the place is written once the burst is over.
    m_saveSoon.setSingleShot(true);
    m_saveSoon.setInterval(500);
    connect(&m_saveSoon, &QTimer::timeout, this, &WindowFrame::savePlacement);
    // A close by the window system (not the title bar) ends the application this way.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &WindowFrame::savePlacement);
}

WindowFrame* WindowFrame::instance() {
    // Made on first use and not deleted here. First use belongs after the application object
    // exists, since the constructor connects aboutToQuit only then.
    static auto* the = new WindowFrame();
    return the;
}

WindowFrame* WindowFrame::create(QQmlEngine*, QJSEngine*) {
    auto* the = instance();
    // Without this the QML engine would own the singleton and delete it along with itself, while
    // instance() still hands it out.
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

QRect WindowFrame::readyGeometry(const QRect& available, const QSize& size) {
    // Never larger than the usable area (a 768-high laptop screen with a task bar is shorter than
    // 800), and never above or left of it: the title bar must stay within reach.
    const QSize fitted = size.boundedTo(available.size());
    // QRect::right() is left + width - 1, hence the + 1. In an area of 1920 x 1040 at 0,0 a 400 x
    // 800 window gets x = 1919 + 1 - 400 = 1520 and y = 240.
    const int x = std::max(available.left(), available.right() + 1 - fitted.width());
    const int y = std::max(available.top(), available.bottom() + 1 - fitted.height());
    return QRect(QPoint(x, y), fitted);
}

QRect WindowFrame::placeOnScreens(const QRect& remembered, const QList<QRect>& available) {
    if (available.isEmpty())
        return remembered;
    // Index 0 stands when nothing overlaps, and the strict comparison below keeps the earlier
    // screen on a tie.
    qsizetype best = 0;
    qint64 bestArea = 0;
    for (qsizetype i = 0; i < available.size(); ++i) {
        const QRect common = available.at(i).intersected(remembered);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    const QRect screen = available.at(best);
    // The screen's limit comes last and so wins over the minimum size. That keeps the upper bounds
    // below from falling under the lower ones, which std::clamp requires. A 400 wide window
    // remembered at x = 1800 on a 1920 wide screen moves to 1520.
    const QSize size = remembered.size().expandedTo(minimumSize).boundedTo(screen.size());
    const int x = std::clamp(remembered.x(), screen.left(), screen.right() + 1 - size.width());
    const int y = std::clamp(remembered.y(), screen.top(), screen.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

QRect WindowFrame::resized(const QRect& from, Qt::Edges edges, int dx, int dy) {
    // Each edge is limited against its opposite edge in `from`. With left 100 and width 400,
    // right() is 499; dragging the left edge by 100 gives min(200, 500 - 360) = 140, so the width
    // stops at 360.
    QRect r = from;
    if (edges & Qt::LeftEdge)
        r.setLeft(std::min(from.left() + dx, from.right() + 1 - minimumSize.width()));
    if (edges & Qt::RightEdge)
        r.setRight(std::max(from.right() + dx, from.left() + minimumSize.width() - 1));
    if (edges & Qt::TopEdge)
        r.setTop(std::min(from.top() + dy, from.bottom() + 1 - minimumSize.height()));
    if (edges & Qt::BottomEdge)
        r.setBottom(std::max(from.bottom() + dy, from.top() + minimumSize.height() - 1));
    return r;
}

QString WindowFrame::placementFile() const {
    if (!m_placementFile.isEmpty())
        return m_placementFile;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/window.json");
}

void WindowFrame::setPlacementFile(const QString& path) {
    m_placementFile = path;
}

std::optional<WindowFrame::Placement> WindowFrame::readPlacement() const {
    QFile file(placementFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A few numbers; anything larger is not ours.
    const QJsonObject o = QJsonDocument::fromJson(file.read(4096)).object();
    const QRect normal(o.value(QStringLiteral("x")).toInt(), o.value(QStringLiteral("y")).toInt(),
                       o.value(QStringLiteral("width")).toInt(), o.value(QStringLiteral("height")).toInt());
    // Missing or non-numeric values read as 0, so an empty or broken file ends here and the caller
    // falls back to readyGeometry(). x and y pass unchecked, because placeOnScreens() moves the
    // window onto a screen.
    if (normal.width() <= 0 || normal.height() <= 0 || normal.width() > 100000 || normal.height() > 100000)
        return std::nullopt;
    return Placement{normal, o.value(QStringLiteral("maximized")).toBool()};
}

void WindowFrame::savePlacement() {
    m_saveSoon.stop();
    // Before the ready action m_placement is still empty, and writing it would replace the
    // remembered place. A window already destroyed leaves m_window null, so nothing is written
    // then either.
    if (!m_ran || !m_window)
        return;
    const Qt::WindowStates states = m_window->windowStates();
    // A minimised or full-screen window keeps what it was before.
    if (!(states & (Qt::WindowMinimized | Qt::WindowFullScreen))) {
        m_placement.maximized = states.testFlag(Qt::WindowMaximized);
        if (!m_placement.maximized)
            m_placement.normal = m_window->geometry();
    }
    const QString path = placementFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile replaces the old file only in commit(), so a failed write leaves the previous
    // placement as it was.
    QSaveFile file(path);
    const QJsonObject o{{QStringLiteral("x"), m_placement.normal.x()},
                        {QStringLiteral("y"), m_placement.normal.y()},
                        {QStringLiteral("width"), m_placement.normal.width()},
                        {QStringLiteral("height"), m_placement.normal.height()},
                        {QStringLiteral("maximized"), m_placement.maximized}};
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(o).toJson(QJsonDocument::Compact)) < 0 ||
        !file.commit())
        qCWarning(lcWindow) << "the window's place could not be kept:" << file.errorString();
}

// The attached window and the file path stay, so a following init() runs the ready action again on
// the same window.
void WindowFrame::resetForTests() {
    m_saveSoon.stop();
    m_ran = false;
    m_registered = false;
    m_placement = {};
}

void WindowFrame::noteGeometry() {
    if (!m_ran || !m_window)
        return;
    // The size and place to come back to are those of the plain window.
    if (m_window->windowStates() == Qt::WindowNoState)
        m_placement.normal = m_window->geometry();
    // Started for a maximised window too, since savePlacement() reads that state itself. Each
    // start() begins the 500 ms anew: changes at 0, 200 and 400 ms give one write at about 900 ms.
    m_saveSoon.start();
}

void WindowFrame::init() {
    m_registered = true;
    if (m_window)
        runReadyAction();
}

void WindowFrame::attach(QWindow* window) {
    // Dropping the old connections also keeps a window that is attached twice from reporting each
    // change twice.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (!window)
        return;
    connect(window, &QWindow::windowStateChanged, this, &WindowFrame::maximizedChanged);
    connect(window, &QWindow::windowStateChanged, this, &WindowFrame::noteGeometry);
    connect(window, &QWindow::xChanged, this, &WindowFrame::noteGeometry);
    connect(window, &QWindow::yChanged, this, &WindowFrame::noteGeometry);
    connect(window, &QWindow::widthChanged, this, &WindowFrame::noteGeometry);
    connect(window, &QWindow::heightChanged, this, &WindowFrame::noteGeometry);
    if (m_registered)
        runReadyAction();
}

void WindowFrame::runReadyAction() {
    if (m_ran || !m_window)
        return;
    // Set before the window is touched, so that the changes made below pass the guard in
    // noteGeometry() and a nested init() or attach() cannot run this again.
    m_ran = true;
    QScreen* screen = m_window->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // On an area only 560 high the minimum becomes 360 x 560; the full minimum would not let the
    // window fit.
    m_window->setMinimumSize(minimumSize.boundedTo(available.size()));
    if (const std::optional<Placement> kept = readPlacement()) {
        // The primary screen goes first because placeOnScreens() falls back to the first entry.
        QList<QRect> screens;
        if (QScreen* primary = QGuiApplication::primaryScreen())
            screens << primary->availableGeometry();
        for (QScreen* other : QGuiApplication::screens())
            if (other != QGuiApplication::primaryScreen())
                screens << other->availableGeometry();
        m_placement = {placeOnScreens(kept->normal, screens), kept->maximized};
    } else {
        m_placement = {readyGeometry(available), false};
    }
    // The plain geometry is set even when the window opens maximised, so there is a size and place
    // to restore to.
    m_window->setGeometry(m_placement.normal);
    if (m_placement.maximized)
        m_window->showMaximized();
    else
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

bool WindowFrame::startSystemResize(int edges) {
    // A maximised window also answers false; resizeFrom() refuses it as well, so its edges stay
    // put.
    if (!m_window || maximized())
        return false;
    return m_window->startSystemResize(Qt::Edges(edges));
}

QRect WindowFrame::geometry() const {
    return m_window ? m_window->geometry() : QRect();
}

// dx and dy count from `from`, not from the current geometry. A caller that passes the same
// starting rectangle through a drag therefore gathers no rounding errors.
void WindowFrame::resizeFrom(int edges, const QRect& from, qreal dx, qreal dy) {
    if (m_window && !maximized())
        m_window->setGeometry(resized(from, Qt::Edges(edges), qRound(dx), qRound(dy)));
}

void WindowFrame::minimize() {
    if (m_window)
        m_window->showMinimized();
}

void WindowFrame::toggleMaximize() {
    if (!m_window)
        return;
    if (maximized()) {
        m_window->showNormal();
    } else {
        // Takes the plain geometry while it is still in place; once maximised, noteGeometry()
        // leaves it alone.
        if (m_ran && m_window->windowStates() == Qt::WindowNoState)
            m_placement.normal = m_window->geometry();
        m_window->showMaximized();
    }
    emit maximizedChanged();
}

void WindowFrame::close() {
    qCInfo(lcWindow) << "closed from the title bar";
    // Saved before exitProcess, which may be replaced by a function that does not lead to
    // aboutToQuit.
    savePlacement();
    exitProcess(0);
}

} // namespace nivaro
