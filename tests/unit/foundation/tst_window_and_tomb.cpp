/*
 * Checks where the main window is placed, how it is resized, that its start-up action runs once,
 * and the tap gesture of TombCounter. The geometry rules are static functions from rectangles to
 * rectangles, so they are tested with made-up screens. The start-up test drives the shared
 * WindowFrame with a real window through attach(), init() and close(), and has to restore that
 * shared object at the end. The gesture tests replace the counter's clock to get a fixed time.
 */
#include "ui_kit/tomb/tomb_counter.h"
#include "ui_kit/window/window_frame.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace nivaro;

class TstWindowAndTomb : public QObject {
    Q_OBJECT
private slots:
    void readyGeometry_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // The window is 400 x 800 and sits in the bottom right corner of the available area: x =
        // 1920 - 400 = 1520 and y = 1040 - 800 = 240.
        QTest::newRow("full hd with a bottom task bar")
            << QRect(0, 0, 1920, 1040) << QRect(1520, 240, 400, 800);
        // The screen's own offset counts too: x = 1920 + 2560 - 400 = 4080 and y = 1400 - 800 =
        // 600.
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 2560, 1400) << QRect(4080, 600, 400, 800);
        // A 1366 x 768 laptop screen is shorter than the window: it fits, shorter, below the task bar.
        QTest::newRow("laptop, task bar on top") << QRect(0, 40, 1366, 728) << QRect(966, 40, 400, 728);
        QTest::newRow("laptop, task bar at the bottom") << QRect(0, 0, 1366, 696) << QRect(966, 0, 400, 696);
        // Coordinates may be negative. The height is cut to the available 728, so the window
        // starts at the top of that area, y = -768.
        QTest::newRow("screen above the primary") << QRect(0, -768, 1366, 728) << QRect(966, -768, 400, 728);
        // With only 360 x 640 available, both sides shrink and the window fills the area, even at
        // x = 100.
        QTest::newRow("narrower than the window") << QRect(100, 0, 360, 640) << QRect(100, 0, 360, 640);
    }
    void readyGeometry() {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(WindowFrame::readyGeometry(available), expected);
    }

    // A remembered window comes back on the screens present, whole, never below the minimum.
    void placeOnScreens_data() {
        QTest::addColumn<QRect>("remembered");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("expected");
        const QRect hd(0, 0, 1920, 1040);
        const QRect right(1920, 0, 2560, 1400);
        QTest::newRow("where it was")
            << QRect(100, 50, 900, 700) << QList<QRect>{hd} << QRect(100, 50, 900, 700);
        QTest::newRow("on the second screen")
            << QRect(2000, 100, 800, 900) << QList<QRect>{hd, right} << QRect(2000, 100, 800, 900);
        // The size is kept and the window is moved left until it fits: x = 1920 - 800 = 1120. The
        // y of 100 stays, as 100 + 900 is within 1040.
        QTest::newRow("second screen gone: onto the primary, moved in")
            << QRect(2000, 100, 800, 900) << QList<QRect>{hd} << QRect(1120, 100, 800, 900);
        // 120 of the 400 pixels lie on the left screen and 280 on the right one, so the right one
        // is chosen and x moves to its left border, 1920.
        QTest::newRow("mostly on the right one")
            << QRect(1800, 10, 400, 800) << QList<QRect>{hd, right} << QRect(1920, 10, 400, 800);
        QTest::newRow("larger than the screen now") << QRect(0, 0, 2560, 1400) << QList<QRect>{hd} << hd;
        QTest::newRow("title bar above the screen")
            << QRect(300, -200, 500, 700) << QList<QRect>{hd} << QRect(300, 0, 500, 700);
        // The minimum is 360 x 600. The window grows from its top left corner, which stays at (10,
        // 10).
        QTest::newRow("smaller than the minimum")
            << QRect(10, 10, 100, 100) << QList<QRect>{hd} << QRect(10, 10, 360, 600);
    }
    void placeOnScreens() {
        QFETCH(QRect, remembered);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, expected);
        QCOMPARE(WindowFrame::placeOnScreens(remembered, screens), expected);
    }

    // Dragging an edge moves only that edge; the opposite one stays when the minimum is reached.
    void resizedByEdges_data() {
        QTest::addColumn<int>("edges");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("expected");
        // The rows start from the rectangle (1000, 200, 400, 800) used in resizedByEdges(). Moving
        // the left edge by -100 gives x = 900 and width 500, and the right side stays at 1400.
        QTest::newRow("left, outwards") << int(Qt::LeftEdge) << QPoint(-100, 0) << QRect(900, 200, 500, 800);
        QTest::newRow("right, outwards")
            << int(Qt::RightEdge) << QPoint(100, 0) << QRect(1000, 200, 500, 800);
        QTest::newRow("top-left corner")
            << int(Qt::LeftEdge | Qt::TopEdge) << QPoint(-50, -20) << QRect(950, 180, 450, 820);
        // 800 - 500 would leave a height of 300, so it stops at the minimum of 600 while the top
        // stays at 200.
        QTest::newRow("bottom, past the minimum")
            << int(Qt::BottomEdge) << QPoint(0, -500) << QRect(1000, 200, 400, 600);
        // The width would become 100 and is held at 360. The right side must stay at 1400, so x is
        // 1400 - 360 = 1040 and not 1300.
        QTest::newRow("left, past the minimum")
            << int(Qt::LeftEdge) << QPoint(300, 0) << QRect(1040, 200, 360, 800);
    }
    void resizedByEdges() {
        QFETCH(int, edges);
        QFETCH(QPoint, delta);
        QFETCH(QRect, expected);
        QCOMPARE(WindowFrame::resized(QRect(1000, 200, 400, 800), Qt::Edges(edges), delta.x(), delta.y()),
                 expected);
    }

    void readyActionRunsOnceWhenWindowExists() {
        WindowFrame* frame = WindowFrame::instance();
        QTemporaryDir config;
        // A fresh temporary directory holds no placement yet, so the first init() uses the ready
        // geometry, and close() writes here instead of to the user's own file.
        frame->setPlacementFile(config.filePath(QStringLiteral("window.json")));
        QWindow window;
        window.setFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setGeometry(10, 10, 1280, 720);
        frame->attach(&window);
        QVERIFY(!window.isVisible()); // hidden until start-up registers the action
        QSignalSpy ready(frame, &WindowFrame::windowReady);
        frame->init();
        QCOMPARE(ready.count(), 1);
        QVERIFY(window.isVisible());
        const QRect available = window.screen()->availableGeometry();
        QCOMPARE(window.geometry(), WindowFrame::readyGeometry(available));
        QVERIFY(available.contains(window.geometry()));
        // A second init() must not repeat the action, so the signal count stays at 1.
        frame->init();
        QCOMPARE(ready.count(), 1);

        int exitCode = -1;
        // Replaces the real exit, so close() only records its code and the test goes on. Starting
        // from -1 shows that the function was called at all.
        frame->exitProcess = [&exitCode](int code) { exitCode = code; };
        window.setGeometry(200, 0, 560, 600);
        frame->close();
        QCOMPARE(exitCode, 0);
        // Closing keeps the place for the next start, which puts the window there.
        const auto kept = frame->readPlacement();
        QVERIFY(kept);
        QCOMPARE(kept->normal, QRect(200, 0, 560, 600));
        QVERIFY(!kept->maximized);
        // Hiding the window and resetting the frame imitates a new start, so that init() acts
        // again and now finds the stored placement.
        window.hide();
        frame->resetForTests();
        frame->init();
        QCOMPARE(window.geometry(), QRect(200, 0, 560, 600));
        // The window and the temporary directory are local while the WindowFrame outlives them, so
        // it must let go of both before this function returns.
        frame->attach(nullptr);
        frame->resetForTests();
        frame->setPlacementFile(QString());
    }

    // A value below 10 is taken as it is, and a two-digit value becomes the difference of its
    // digits. Results under 2 are raised to 2: 59 gives |5 - 9| = 4, while 23 gives 1 and so 2.
    void tombNumbers_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("0 -> 2") << 0 << 2;
        QTest::newRow("1 -> 2") << 1 << 2;
        QTest::newRow("7") << 7 << 7;
        QTest::newRow("10 -> |1-0| = 1 -> 2") << 10 << 2;
        QTest::newRow("19 -> 8") << 19 << 8;
        QTest::newRow("23 -> 1 -> 2") << 23 << 2;
        QTest::newRow("59 -> 4") << 59 << 4;
        QTest::newRow("33 -> 0 -> 2") << 33 << 2;
    }
    void tombNumbers() {
        QFETCH(int, value);
        QFETCH(int, expected);
        QCOMPARE(TombCounter::expectedNumber(value), expected);
    }

    void tombGesture() {
        TombCounter tomb;
        tomb.clock = [] { return QTime(19, 5); }; // hour 19 -> 8 taps, minute 5 -> 5 right clicks
        QSignalSpy fired(&tomb, &TombCounter::triggered);
        // Both counts have to match. The five right clicks are already right, so the gesture waits
        // only for the eighth primary tap, which also clears the primary count.
        for (int i = 0; i < 5; ++i)
            tomb.secondaryTap();
        for (int i = 0; i < 7; ++i)
            tomb.primaryTap();
        QCOMPARE(fired.count(), 0);
        tomb.primaryTap();
        QCOMPARE(fired.count(), 1);
        QCOMPARE(tomb.primaryTaps(), 0);

        // A wrong count keeps growing until a long press.
        for (int i = 0; i < 9; ++i)
            tomb.primaryTap();
        // The primary count passed 8 while there were no right clicks yet and now stands at 9, so
        // the fifth right click completes nothing. The signal count of 1 below is still from the
        // first gesture.
        for (int i = 0; i < 5; ++i)
            tomb.secondaryTap();
        QCOMPARE(fired.count(), 1);
        tomb.longPress();
        QCOMPARE(tomb.primaryTaps(), 0);
        QCOMPARE(tomb.secondaryTaps(), 0);
    }
};

QTEST_MAIN(TstWindowAndTomb)
#include "tst_window_and_tomb.moc"
