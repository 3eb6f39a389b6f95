/*
 * Turns date and time texts into what a calendar view shows: a clamped starting day, a month and
 * year in the chosen calendar, titles, week-day headings and a flat list of day cells. Texts come
 * in through parseDate() and parseTime(), which fall back to the current day or time instead of
 * failing, so a blank bound acts as today. monthOf() finds the month to show, shiftMonth() pages
 * from it, and monthCells() lays it out in the same column order as weekDays(). The QML singleton
 * holds no picker state, so each call passes its own bounds and calendar.
 */
#include "ui_kit/controls/date_picker_rules.h"

#include "tool_kit/formatting/convertor.h"

#include <QCalendar>
#include <QDateTime>
#include <QJSEngine>
#include <QLocale>
#include <QRegularExpression>

namespace nivaro {

namespace {
DatePickerRules* g_instance = nullptr;

QCalendar calendarOf(bool jalali) {
    return jalali ? QCalendar(QCalendar::System::Jalali) : QCalendar(QCalendar::System::Gregorian);
}

// Indexed by month - 1, so callers must check for 1 to 12 first.
const char* const kJalaliMonths[] = {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
                                     "مهر",     "آبان",     "آذر",   "دی",  "بهمن",  "اسفند"};
} // namespace

std::function<QDate()> DatePickerRules::today = [] {
    return QDateTime::currentDateTime().toLocalTime().date();
};

DatePickerRules::DatePickerRules(QObject* parent) : QObject(parent) {}

DatePickerRules* DatePickerRules::create(QQmlEngine*, QJSEngine*) {
    if (!g_instance)
        g_instance = new DatePickerRules(nullptr);
    // Keeps the QML engine from deleting the object, since g_instance would then dangle at the
    // next create().
    QJSEngine::setObjectOwnership(g_instance, QJSEngine::CppOwnership);
    return g_instance;
}

QDate DatePickerRules::parseDate(const QString& text) {
    QString datePart = text.trimmed();
    // Cuts at the first space or T, so "2024-03-20T10:00" is read as "2024-03-20".
    const qsizetype cut = datePart.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    if (cut >= 0)
        datePart = datePart.left(cut);
    const QDate date = QDate::fromString(datePart, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date : today();
}

QDate DatePickerRules::clampedInitial(const QString& initial, const QString& first, const QString& last) {
    const QDate from = parseDate(first);
    const QDate to = parseDate(last);
    QDate day = parseDate(initial);
    if (day > to)
        day = to;
    // Tested after the upper bound so that it has the final say: with first 2024-05-10 and last
    // 2024-05-01, an initial 2024-05-05 drops to 05-01 and then rises to 05-10.
    if (day < from)
        day = from;
    return day;
}

bool DatePickerRules::rangeUsable(const QString& first, const QString& last) {
    return parseDate(last) >= parseDate(first);
}

QString DatePickerRules::endAfterStartChange(const QString& start, const QString& end) {
    if (end.trimmed().isEmpty())
        return {};
    // An end on the same day as the start stays, and the text comes back exactly as given,
    // including a time part.
    return parseDate(end) < parseDate(start) ? QString() : end;
}

QTime DatePickerRules::parseTime(const QString& text) {
    const QString t = text.trimmed();
    QTime time = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(t, QStringLiteral("HH:mm"));
    if (!time.isValid())
        time = QTime::currentTime();
    // Rebuilt from whole seconds, which drops the milliseconds that currentTime() carries.
    return QTime(time.hour(), time.minute(), time.second());
}

QString DatePickerRules::todayText() const {
    return Convertor::dateText(today());
}

QString DatePickerRules::initialDate(const QString& initial, const QString& first,
                                     const QString& last) const {
    return Convertor::dateText(clampedInitial(initial, first, last));
}

YearMonth DatePickerRules::monthOf(const QString& date, bool jalali) const {
    const QCalendar::YearMonthDay ymd = calendarOf(jalali).partsFromDate(parseDate(date));
    YearMonth out;
    out.year = ymd.year;
    out.month = ymd.month;
    return out;
}

YearMonth DatePickerRules::shiftMonth(int year, int month, int delta, bool jalali) const {
    const int months = calendarOf(jalali).maximumMonthsInYear();
    // Counts months from year 0 with a zero-based month, so a step across a year end needs no
    // special case: January 2024 with delta -1 gives 2024 * 12 + 0 - 1 = 24287, which splits into
    // year 2023 and month 11 + 1 = 12.
    const int index = year * months + (month - 1) + delta;
    YearMonth out;
    out.year = index / months;
    out.month = index % months + 1;
    return out;
}

QString DatePickerRules::monthTitle(int year, int month, bool jalali) const {
    if (month < 1 || month > 12)
        return {};
    if (jalali)
        return QString::fromUtf8(kJalaliMonths[month - 1]) + QLatin1Char(' ') + QString::number(year);
    return QLocale(QLocale::English).standaloneMonthName(month) + QLatin1Char(' ') + QString::number(year);
}

QStringList DatePickerRules::weekDays(bool jalali) const {
    if (jalali)
        return {QStringLiteral("ش"), QStringLiteral("ی"), QStringLiteral("د"), QStringLiteral("س"),
                QStringLiteral("چ"), QStringLiteral("پ"), QStringLiteral("ج")};
    return {QStringLiteral("Su"), QStringLiteral("Mo"), QStringLiteral("Tu"), QStringLiteral("We"),
            QStringLiteral("Th"), QStringLiteral("Fr"), QStringLiteral("Sa")};
}

QVariantList DatePickerRules::monthCells(int year, int month, bool jalali, const QString& first,
                                         const QString& last) const {
    const QCalendar calendar = calendarOf(jalali);
    const QDate firstDay = calendar.dateFromParts(year, month, 1);
    // A year and month that do not exist in the chosen calendar give an empty list, without even
    // the blanks.
    if (!firstDay.isValid())
        return {};
    const QDate from = parseDate(first);
    const QDate to = parseDate(last);
    const QDate now = today();
    // dayOfWeek: Monday 1 ... Sunday 7. Weeks start on Saturday (Jalali) or Sunday.
    const int weekStart = jalali ? 6 : 7;
    // Days from the start of the week to the 1st; the + 7 keeps the remainder from going negative.
    // 1 March 2024 is a Friday (5), so a Sunday start gives (5 - 7 + 7) % 7 = 5 blanks.
    const int blanks = (firstDay.dayOfWeek() - weekStart + 7) % 7;
    QVariantList cells;
    for (int i = 0; i < blanks; ++i)
        cells << QVariantMap{{QStringLiteral("day"), 0}};
    // daysInMonth() takes the month before the year, the reverse of dateFromParts().
    const int days = calendar.daysInMonth(month, year);
    for (int d = 1; d <= days; ++d) {
        const QDate day = calendar.dateFromParts(year, month, d);
        cells << QVariantMap{{QStringLiteral("day"), d},
                             {QStringLiteral("date"), Convertor::dateText(day)},
                             {QStringLiteral("enabled"), day >= from && day <= to},
                             {QStringLiteral("today"), day == now}};
    }
    return cells;
}

QString DatePickerRules::timeText(int hour, int minute, int second) const {
    // Parts outside the clock's range make an invalid QTime, which gives an empty text.
    return QTime(hour, minute, second).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace nivaro
