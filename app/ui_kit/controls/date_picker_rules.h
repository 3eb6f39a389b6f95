#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QTime>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// A month of the calendar shown.
struct YearMonth {
    Q_GADGET
    QML_VALUE_TYPE(yearMonth)
    Q_PROPERTY(int year MEMBER year CONSTANT)
    Q_PROPERTY(int month MEMBER month CONSTANT)
public:
    int year = 0;
    int month = 0;
};

// The rules behind the date and time pickers. Dates go in and out as Gregorian "yyyy-MM-dd" and
// times as "HH:mm:ss"; the calendar shown is Jalali or Gregorian. Days are handled as calendar
// days (year, month, day), never as moments, so no time zone can move a chosen day.
class DatePickerRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit DatePickerRules(QObject* parent);
    static DatePickerRules* create(QQmlEngine*, QJSEngine*);

    // Today's local date; replaceable in tests.
    static std::function<QDate()> today;

    // A Gregorian text (a time after a space or "T" is ignored); text that cannot be read is today.
    static QDate parseDate(const QString& text);
    // The initial day of a calendar: `initial` moved into [first, last] (first wins when last < first).
    static QDate clampedInitial(const QString& initial, const QString& first, const QString& last);
    // The box opens a calendar only when last is not before first.
    static bool rangeUsable(const QString& first, const QString& last);
    // After a new start date: the end date that stays ("" when the start passed it).
    static QString endAfterStartChange(const QString& start, const QString& end);
    // A time text read as a time of day; unreadable or empty is now.
    static QTime parseTime(const QString& text);

    Q_INVOKABLE QString todayText() const;
    Q_INVOKABLE QString initialDate(const QString& initial, const QString& first, const QString& last) const;
    Q_INVOKABLE bool isRangeUsable(const QString& first, const QString& last) const {
        return rangeUsable(first, last);
    }
    Q_INVOKABLE QString endAfterStart(const QString& start, const QString& end) const {
        return endAfterStartChange(start, end);
    }
    // {year, month} of a Gregorian day in the shown calendar.
    Q_INVOKABLE nivaro::YearMonth monthOf(const QString& date, bool jalali) const;
    // {year, month} `delta` months away, in the shown calendar.
    Q_INVOKABLE nivaro::YearMonth shiftMonth(int year, int month, int delta, bool jalali) const;
    // The month's title: "فروردین 1403" or "March 2024".
    Q_INVOKABLE QString monthTitle(int year, int month, bool jalali) const;
    // Week-day initials in order, starting Saturday (Jalali) or Sunday (Gregorian).
    Q_INVOKABLE QStringList weekDays(bool jalali) const;
    // The cells of a month, a week per row: blanks ({day: 0}) before the first day, then
    // {day, date ("yyyy-MM-dd" Gregorian), enabled (inside [first, last]), today}.
    Q_INVOKABLE QVariantList monthCells(int year, int month, bool jalali, const QString& first,
                                        const QString& last) const;
    Q_INVOKABLE int hourOf(const QString& time) const { return parseTime(time).hour(); }
    Q_INVOKABLE int minuteOf(const QString& time) const { return parseTime(time).minute(); }
    Q_INVOKABLE int secondOf(const QString& time) const { return parseTime(time).second(); }
    Q_INVOKABLE QString timeText(int hour, int minute, int second) const;
};

} // namespace nivaro
