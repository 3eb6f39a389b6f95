/*
 * Checks how the date picker limits days, validates ranges, lays out Jalali months, steps between
 * months and reads times. The slots share one DatePickerRules object and pass it dates as text.
 * The current day comes from a replaceable function, which init() sets before each test function
 * and data row, so results do not depend on the day the tests run. That fixed day, 2024-03-20, is
 * also 1 Farvardin 1403, which the month test relies on.
 */
#include "ui_kit/controls/date_picker_rules.h"

#include <QTest>

using namespace nivaro;

// The picker's day rules, with today fixed.
class TstDatePickerRules : public QObject {
    Q_OBJECT
    DatePickerRules m_rules{nullptr};

private slots:
    // The hook is static, so it applies to any DatePickerRules object and not just to m_rules.
    void init() {
        DatePickerRules::today = [] { return QDate(2024, 3, 20); };
    }

    void initialDay_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("expected");
        QTest::newRow("inside") << "2024-05-05"
                                << "2024-01-01"
                                << "2024-12-31"
                                << "2024-05-05";
        // A day outside the limits is moved to the nearer limit, not replaced by today.
        QTest::newRow("before first") << "2023-05-05"
                                      << "2024-01-01"
                                      << "2024-12-31"
                                      << "2024-01-01";
        QTest::newRow("after last") << "2025-05-05"
                                    << "2024-01-01"
                                    << "2024-12-31"
                                    << "2024-12-31";
        // Today is used when no day is given, and here it lies within the limits.
        QTest::newRow("empty is today") << ""
                                        << "2024-01-01"
                                        << "2024-12-31"
                                        << "2024-03-20";
        QTest::newRow("unreadable is today") << "20-03-2024"
                                             << "2024-01-01"
                                             << "2024-12-31"
                                             << "2024-03-20";
        // Only the date part counts, so a time late in the day does not push the result to the
        // next day.
        QTest::newRow("with a time") << "2024-05-05 23:59:59"
                                     << "2024-01-01"
                                     << "2024-12-31"
                                     << "2024-05-05";
        // The date is taken as written. The Z does not lead to a shift into the local zone.
        QTest::newRow("T time") << "2024-05-05T00:00:00Z"
                                << "2024-01-01"
                                << "2024-12-31"
                                << "2024-05-05";
        // The limits contradict each other, with first on 1 June and last on 1 April. The lower
        // limit has the final say, so the result lies after last.
        QTest::newRow("first wins when last is earlier") << "2024-05-05"
                                                         << "2024-06-01"
                                                         << "2024-04-01"
                                                         << "2024-06-01";
    }
    void initialDay() {
        QFETCH(QString, initial);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, expected);
        QCOMPARE(m_rules.initialDate(initial, first, last), expected);
    }

    void usableAndEnd_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("endAfter");
        QTest::newRow("end after start stays") << "2024-04-01"
                                               << "2024-04-10"
                                               << "2024-04-10";
        // A range of one day is valid: start and end may be equal.
        QTest::newRow("same day stays") << "2024-04-10"
                                        << "2024-04-10"
                                        << "2024-04-10";
        // An end that has fallen before the start is cleared, not moved up to the start.
        QTest::newRow("start past end clears") << "2024-04-11"
                                               << "2024-04-10"
                                               << "";
        QTest::newRow("no end stays empty") << "2024-04-11"
                                            << ""
                                            << "";
    }
    void usableAndEnd() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, endAfter);
        QCOMPARE(m_rules.endAfterStart(start, end), endAfter);
        // The two methods must agree: a range is usable exactly when its end is kept. With no end
        // there is no range to judge, so the second check is skipped.
        if (!end.isEmpty())
            QCOMPARE(m_rules.isRangeUsable(start, end), !endAfter.isEmpty());
    }

    // Jalali months start on their own weekday after the right number of blanks, carry their
    // Gregorian dates, and 1403 ends on 30 Esfand.
    void jalaliMonth() {
        // The third argument selects the Jalali calendar, while the limits stay Gregorian text.
        // The first limit is set one day after 1 Farvardin, so the month's first day falls outside
        // it.
        const QVariantList farvardin = m_rules.monthCells(1403, 1, true, "2024-03-21", "2024-12-31");
        // 1 Farvardin 1403 = Wednesday 2024-03-20; weeks start on Saturday: four blanks.
        int blanks = 0;
        // Blank cells give 0 for "day", so counting stops at the first real day.
        while (farvardin.at(blanks).toMap().value("day").toInt() == 0)
            ++blanks;
        QCOMPARE(blanks, 4);
        // After the blanks come exactly 31 day cells. The list is not padded to a full last week.
        QCOMPARE(farvardin.size() - blanks, 31);
        const QVariantMap first = farvardin.at(blanks).toMap();
        QCOMPARE(first.value("date").toString(), QStringLiteral("2024-03-20"));
        QCOMPARE(first.value("enabled").toBool(), false); // before the first day
        QCOMPARE(first.value("today").toBool(), true);
        // The second day is 2024-03-21, equal to the first limit, which is itself selectable.
        QCOMPARE(farvardin.at(blanks + 1).toMap().value("enabled").toBool(), true);

        const QVariantList esfand = m_rules.monthCells(1403, 12, true, "2024-01-01", "2030-01-01");
        QCOMPARE(esfand.constLast().toMap().value("day").toInt(), 30);
        QCOMPARE(esfand.constLast().toMap().value("date").toString(), QStringLiteral("2025-03-20"));
        // 1402 is a common year, so the same month ends a day earlier than in 1403.
        QCOMPARE(m_rules.monthCells(1402, 12, true, "2020-01-01", "2030-01-01")
                     .constLast()
                     .toMap()
                     .value("day")
                     .toInt(),
                 29);
    }

    void monthNavigation_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("toYear");
        QTest::addColumn<int>("toMonth");
        QTest::newRow("forward over the year") << 1402 << 12 << 1 << 1403 << 1;
        QTest::newRow("back over the year") << 1403 << 1 << -1 << 1402 << 12;
        QTest::newRow("inside the year") << 2024 << 3 << 2 << 2024 << 5;
    }
    void monthNavigation() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, delta);
        QFETCH(int, toYear);
        QFETCH(int, toMonth);
        // The last argument says whether the year is Jalali. The rows use 1402 and 1403 against
        // 2024, so comparing with 2000 is enough to tell them apart.
        const YearMonth to = m_rules.shiftMonth(year, month, delta, year < 2000);
        QCOMPARE(to.year, toYear);
        QCOMPARE(to.month, toMonth);
    }

    void times_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full") << "08:05:09"
                              << "08:05:09";
        QTest::newRow("no seconds") << "23:59"
                                    << "23:59:00";
    }
    void times() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The text is split into three numbers and put together again. This checks that the zeros
        // in "08:05:09" return, and that missing seconds read as 0.
        QCOMPARE(m_rules.timeText(m_rules.hourOf(text), m_rules.minuteOf(text), m_rules.secondOf(text)),
                 expected);
    }
};

QTEST_GUILESS_MAIN(TstDatePickerRules)
#include "tst_date_picker_rules.moc"
