#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// The operations of the self-drawn window frame: the action that sizes, places and shows the
// window once it exists, the drag, resize, minimise, maximise/restore and close of the title bar.
// The window's place, size and maximised state are remembered across starts (a desktop window;
// the first start is the phone-sized window at the bottom-right).
class WindowFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool maximized READ maximized NOTIFY maximizedChanged)
    Q_PROPERTY(int titleBarHeight READ titleBarHeightValue CONSTANT)
    Q_PROPERTY(int resizeMargin READ resizeMarginValue CONSTANT)
public:
    static constexpr int titleBarHeight = 30;
    static constexpr int resizeMargin = 5;
    static constexpr QSize readySize{400, 800};
    // Every screen still fits at this size.
    static constexpr QSize minimumSize{360, 600};

    // What is remembered of the window: its size and place when not maximised, and whether it was.
    struct Placement {
        QRect normal;
        bool maximized = false;
        bool operator==(const Placement&) const = default;
    };

    static WindowFrame* instance();
    static WindowFrame* create(QQmlEngine*, QJSEngine*);

    // Where the ready action puts a window of `size` on a screen whose usable area is `available`:
    // its bottom-right corner, shrunk to fit when the area is smaller.
    static QRect readyGeometry(const QRect& available, const QSize& size = readySize);
    // Where a remembered window goes on the screens present (their usable areas, the primary
    // first): on the screen it overlaps most (the primary when none), shrunk to fit it and moved
    // wholly onto it, so the title bar is always within reach.
    static QRect placeOnScreens(const QRect& remembered, const QList<QRect>& available);
    // What a drag of `edges` by (dx, dy) makes of `from`; the opposite edges stay, and the window
    // keeps the minimum size.
    static QRect resized(const QRect& from, Qt::Edges edges, int dx, int dy);

    // The file the placement is kept in (the application's configuration folder unless set).
    QString placementFile() const;
    void setPlacementFile(const QString& path);
    std::optional<Placement> readPlacement() const;
    // Writes the placement now (also done shortly after every move or resize, and on close).
    void savePlacement();
    // For tests: a fresh start, as in a new process (the ready action may run again).
    void resetForTests();

    // Registers the ready action; it runs when the window is attached (at once if it already is).
    void init();
    void attach(QWindow* window);
    QWindow* window() const { return m_window; }
    bool readyActionRan() const { return m_ran; }

    bool maximized() const;
    int titleBarHeightValue() const { return titleBarHeight; }
    int resizeMarginValue() const { return resizeMargin; }
    Q_INVOKABLE void startSystemMove();
    // Starts a resize by the window system; false when it cannot (no window manager answers),
    // and the frame then resizes by itself with resizeFrom().
    Q_INVOKABLE bool startSystemResize(int edges);
    Q_INVOKABLE QRect geometry() const;
    Q_INVOKABLE void resizeFrom(int edges, const QRect& from, qreal dx, qreal dy);
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void toggleMaximize();
    // Ends the process with 0 at once, without waiting for running work.
    Q_INVOKABLE void close();

    // What close() does; replaceable so that tests can observe it without ending.
    std::function<void(int)> exitProcess;

signals:
    void maximizedChanged();
    void windowReady();

private:
    explicit WindowFrame(QObject* parent = nullptr);
    void runReadyAction();
    void noteGeometry();

    QPointer<QWindow> m_window;
    bool m_registered = false;
    bool m_ran = false;
    QString m_placementFile;
    Placement m_placement;
    QTimer m_saveSoon;
};

} // namespace nivaro
