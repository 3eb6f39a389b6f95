// The countdown behind the ui kit's Timer: it reads a monotonic clock, so time the event loop
// spent elsewhere still counts; a reset from the service starts it over and it fires again.
#include "ui_kit/timer/countdown_clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace nivaro;

class TstCountdownClock : public QObject {
    Q_OBJECT

private slots:
    // Remaining seconds after the clock moved, however few looks the display had in between.
    void countsFromTheClock_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("fired");
        QTest::newRow("just started") << 10 << qint64(0) << 10 << 0;
        QTest::newRow("a fraction counts as a whole second") << 10 << qint64(400) << 10 << 0;
        QTest::newRow("one second") << 10 << qint64(1000) << 9 << 0;
        QTest::newRow("a blocked loop of 3.5 s in one look") << 10 << qint64(3500) << 7 << 0;
        QTest::newRow("past the end in one look") << 3 << qint64(9000) << 0 << 1;
        QTest::newRow("exactly at the end") << 3 << qint64(3000) << 0 << 1;
    }
    void countsFromTheClock() {
        QFETCH(int, seconds);
        QFETCH(qint64, elapsedMs);
        QFETCH(int, remaining);
        QFETCH(int, fired);
        qint64 now = 1000000;
        CountdownClock clock;
        clock.setClock([&] { return now; });
        QSignalSpy done(&clock, &CountdownClock::done);
        clock.setSeconds(seconds);
        now += elapsedMs;
        clock.update();
        QCOMPARE(clock.remaining(), remaining);
        QCOMPARE(done.count(), fired);
    }

    // Zero fires once; the service's next value (even the same one, with a new key) starts a new
    // count that fires again; a new value mid-count continues from it.
    void firesOncePerCountAndAgainAfterAReset() {
        qint64 now = 0;
        CountdownClock clock;
        clock.setClock([&] { return now; });
        QSignalSpy done(&clock, &CountdownClock::done);
        clock.setSeconds(5);
        now += 2000;
        clock.update();
        clock.setSeconds(8); // the poll says 8 seconds are left
        QCOMPARE(clock.remaining(), 8);
        now += 8000;
        clock.update();
        clock.update();
        QCOMPARE(done.count(), 1);
        now += 5000;
        clock.update();
        QCOMPARE(done.count(), 1);

        clock.setSyncKey(1); // the poll reset it to the same 8 seconds
        QCOMPARE(clock.remaining(), 8);
        now += 8000;
        clock.update();
        QCOMPARE(done.count(), 2);
    }

    // On the real clock the display follows by itself.
    void runsOnItsOwn() {
        CountdownClock clock;
        QSignalSpy done(&clock, &CountdownClock::done);
        clock.setSeconds(1);
        QVERIFY(clock.running());
        QVERIFY(done.wait(3000));
        QCOMPARE(clock.remaining(), 0);
        QCOMPARE(done.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TstCountdownClock)
#include "tst_countdown_clock.moc"
