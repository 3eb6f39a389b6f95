#include "ui_kit/tomb/tomb_counter.h"
#include "ui_kit/window/window_frame.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace nivaro;

class TstWindowAndTomb : public QObject {
    Q_OBJECT
private slots:
    void readyGeometry_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("full hd with a bottom task bar")
            << QRect(0, 0, 1920, 1040) << QRect(1520, 240, 400, 800);
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 2560, 1400) << QRect(4080, 600, 400, 800);
        // A 1366 x 768 laptop screen is shorter than the window: it fits, shorter, below the task bar.
        QTest::newRow("laptop, task bar on top") << QRect(0, 40, 1366, 728) << QRect(966, 40, 400, 728);
        QTest::newRow("laptop, task bar at the bottom") << QRect(0, 0, 1366, 696) << QRect(966, 0, 400, 696);
        QTest::newRow("screen above the primary") << QRect(0, -768, 1366, 728) << QRect(966, -768, 400, 728);
        QTest::newRow("narrower than the window") << QRect(100, 0, 360, 640) << QRect(100, 0, 360, 640);
    }
    void readyGeometry() {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(WindowFrame::readyGeometry(available), expected);
    }

    void readyActionRunsOnceWhenWindowExists() {
        WindowFrame* frame = WindowFrame::instance();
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
        frame->init();
        QCOMPARE(ready.count(), 1);

        int exitCode = -1;
        frame->exitProcess = [&exitCode](int code) { exitCode = code; };
        frame->close();
        QCOMPARE(exitCode, 0);
        frame->attach(nullptr);
    }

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
