// The controls' arithmetic: the time text, the ten-second steps, the seek bar's range and value,
// the speaker icon and the speed range.
#include "modules/video/player/video_controls_rules.h"

#include <QTest>

using namespace nivaro;

// Checks the arithmetic behind the player's controls as plain function calls, with no player or
// window involved. The tests come in pairs: the slot ending in _data fills a table, and the slot
// of the same base name runs once for each row and fetches its columns by name. The column names
// and types in both halves must agree, or the fetch stops the test at run time. Rows share no
// state, so they can be added or reordered freely. Positions and durations are in milliseconds
// throughout.
class TestVideoRules : public QObject {
    Q_OBJECT

private slots:
    // Both sides are cut to whole seconds, not rounded: 4999 becomes 00:04, and 249'999 is 249 s,
    // or 04:09. Each side chooses its own form, so at exactly 3'600'000 the duration gains an
    // hours field while the position beside it stays 00:00.
    void timeText_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << qint64(0) << "00:00 / 00:00";
        QTest::newRow("fractions dropped") << qint64(4999) << qint64(249'999) << "00:04 / 04:09";
        QTest::newRow("59:59") << qint64(61'000) << qint64(3'599'000) << "01:01 / 59:59";
        QTest::newRow("one hour") << qint64(0) << qint64(3'600'000) << "00:00 / 01:00:00";
        // 3'723'000 ms is 3723 s: one hour (3600), two minutes (120) and three seconds.
        QTest::newRow("hours, minutes, seconds")
            << qint64(3'723'000) << qint64(36'000'000) << "01:02:03 / 10:00:00";
        QTest::newRow("negative as zero") << qint64(-500) << qint64(10'000) << "00:00 / 00:10";
    }
    void timeText() {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(QString, text);
        const QString made = VideoControlsRules::timeText(position, duration);
        QCOMPARE(made, text);
        // Written in Latin digits and neutral signs only, so it reads left to right in Persian too.
        for (const QChar c : made)
            QVERIFY2(c.isDigit() ? c.unicode() < 128 : QStringLiteral(":/ ").contains(c), qPrintable(made));
    }

    // A step is 10'000 ms, held between zero and the duration. From 4'000 a step back would land
    // on -6'000 and is expected at 0; from 55'500 a step forward would reach 65'500 and is
    // expected at 60'000.
    void steps_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("back");
        QTest::addColumn<qint64>("forward");
        QTest::newRow("middle") << qint64(30'000) << qint64(60'000) << qint64(20'000) << qint64(40'000);
        QTest::newRow("00:04 back to the start")
            << qint64(4'000) << qint64(60'000) << qint64(0) << qint64(14'000);
        QTest::newRow("10 s before the end")
            << qint64(50'000) << qint64(60'000) << qint64(40'000) << qint64(60'000);
        QTest::newRow("closer than 10 s")
            << qint64(55'500) << qint64(60'000) << qint64(45'500) << qint64(60'000);
        // With the duration still 0 the forward step is held at 0 too, instead of asking for
        // 10'000 in a video of unknown length.
        QTest::newRow("no duration yet") << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    }
    void steps() {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(qint64, back);
        QFETCH(qint64, forward);
        QCOMPARE(VideoControlsRules::backTarget(position), back);
        QCOMPARE(VideoControlsRules::forwardTarget(position, duration), forward);
    }

    // The bar counts whole seconds, so 61'500 gives a maximum of 61 and 12'900 a value of 12. A
    // video of 800 ms would give 0, but the maximum expected is 1, so the bar keeps a range.
    void seekBar_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::newRow("under a second") << qint64(300) << qint64(800) << 1 << 0;
        QTest::newRow("nothing known") << qint64(0) << qint64(0) << 1 << 0;
        QTest::newRow("whole seconds") << qint64(12'900) << qint64(61'500) << 61 << 12;
        QTest::newRow("position past the end") << qint64(70'000) << qint64(61'500) << 61 << 61;
        QTest::newRow("negative position") << qint64(-2'000) << qint64(61'500) << 61 << 0;
    }
    void seekBar() {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QCOMPARE(VideoControlsRules::seekBarMaximum(duration), maximum);
        QCOMPARE(VideoControlsRules::seekBarValue(position, duration), value);
    }

    // The step from Low to Loud lies above 0.3 and no higher than 0.5, and only 0 is listed as
    // Muted.
    void volumeIcon_data() {
        QTest::addColumn<double>("volume");
        QTest::addColumn<int>("icon");
        QTest::newRow("0") << 0.0 << int(VolumeIcon::Muted);
        QTest::newRow("0.3") << 0.3 << int(VolumeIcon::Low);
        QTest::newRow("0.5") << 0.5 << int(VolumeIcon::Loud);
        QTest::newRow("50") << 50.0 << int(VolumeIcon::Loud);
        QTest::newRow("100") << 100.0 << int(VolumeIcon::Loud);
    }
    void volumeIcon() {
        QFETCH(double, volume);
        QFETCH(int, icon);
        QCOMPARE(int(VideoControlsRules::volumeIcon(volume)), icon);
        // Each speaker has its own picture.
        const QString path = VideoControlsRules::volumeIconPath(volume);
        // Compares two equalities, so it catches both a picture shared by different icons and
        // different pictures for one icon.
        for (double other : {0.0, 0.3, 60.0})
            QCOMPARE(VideoControlsRules::volumeIconPath(other) == path,
                     VideoControlsRules::volumeIcon(other) == VideoControlsRules::volumeIcon(volume));
    }

    // Speeds outside 0.5 to 2.0 go to the nearer end, but zero and NaN fall back to normal speed.
    // NaN needs its own case because its comparisons are false, so a plain range clamp could let
    // it through.
    void rates_data() {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("kept");
        QTest::newRow("offered") << 1.25 << 1.25;
        QTest::newRow("too slow") << 0.1 << 0.5;
        QTest::newRow("too fast") << 4.0 << 2.0;
        QTest::newRow("zero") << 0.0 << 1.0;
        QTest::newRow("not a number") << qQNaN() << 1.0;
    }
    void rates() {
        QFETCH(double, asked);
        QFETCH(double, kept);
        QCOMPARE(VideoControlsRules::clampRate(asked), kept);
        // A speed offered in the menu must pass the clamp unchanged, or choosing it would set
        // another one.
        for (const QVariant& r : VideoControlsRules::playbackRates())
            QCOMPARE(VideoControlsRules::clampRate(r.toDouble()), r.toDouble());
    }
};

QTEST_GUILESS_MAIN(TestVideoRules)
#include "tst_video_rules.moc"
