#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWindow>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// The operations of the self-drawn window frame: the action that sizes, places and shows the
// window once it exists, the drag, minimise, maximise/restore and close of the title bar.
class WindowFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool maximized READ maximized NOTIFY maximizedChanged)
    Q_PROPERTY(int titleBarHeight READ titleBarHeightValue CONSTANT)
public:
    static constexpr int titleBarHeight = 30;
    static constexpr QSize readySize{400, 800};

    static WindowFrame* instance();
    static WindowFrame* create(QQmlEngine*, QJSEngine*);

    // Where the ready action puts a window of `size` on a screen whose usable area is `available`:
    // its bottom-right corner, shrunk to fit when the area is smaller.
    static QRect readyGeometry(const QRect& available, const QSize& size = readySize);

    // Registers the ready action; it runs when the window is attached (at once if it already is).
    void init();
    void attach(QWindow* window);
    QWindow* window() const { return m_window; }
    bool readyActionRan() const { return m_ran; }

    bool maximized() const;
    int titleBarHeightValue() const { return titleBarHeight; }
    Q_INVOKABLE void startSystemMove();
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

    QPointer<QWindow> m_window;
    bool m_registered = false;
    bool m_ran = false;
};

} // namespace nivaro
