/*
 * Turns numbers, sizes and dates into display text and back, and checks mobile numbers. Dates pass
 * through QDate in both directions, so a day that does not exist in its calendar ends as an empty
 * string instead of rolling over to another day. The conversions hold no state, and callers
 * recognise unreadable dates by the empty result.
 */
#include "tool_kit/formatting/convertor.h"

#include <QCalendar>
#include <QDate>
#include <QRegularExpression>
#include <algorithm>

namespace nivaro {

// Groups from the right by working on the reversed text: "1234567" becomes "7654321", then
// "765,432,1", and reversed again "1,234,567". Going through UCS-4 keeps a character outside the
// basic plane in one piece when the order is turned.
QString Convertor::charInjector(const QString& text) {
    QList<uint> points = text.toUcs4();
    std::reverse(points.begin(), points.end());
    QList<uint> out;
    out.reserve(points.size() + points.size() / 3);
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (i != 0 && i % 3 == 0)
            out << uint(',');
        out << points.at(i);
    }
    std::reverse(out.begin(), out.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(out.constData()), out.size());
}

// Existing commas go first, so text that is already grouped can be passed again and comes out the
// same.
QString Convertor::priceToText(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return charInjector(plain);
}

// Units are steps of 1024 and the lower bound belongs to the larger unit: 1023 gives "1023 B",
// 1024 gives "1.00 KB" and 1536 gives "1.50 KB".
QString Convertor::byteToText(qint64 bytes) {
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = 1024 * 1024;
    constexpr qint64 gb = 1024 * 1024 * 1024;
    if (bytes < kb)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < mb)
        return QString::number(double(bytes) / kb, 'f', 2) + QStringLiteral(" KB");
    if (bytes >= gb)
        return QString::number(double(bytes) / gb, 'f', 2) + QStringLiteral(" GB");
    return QString::number(double(bytes) / mb, 'f', 2) + QStringLiteral(" MB");
}

// Expects year-month-day, optionally followed by a space and a time: "2024-03-20 10:30" gives
// "1403/01/01 10:30".
QString Convertor::gregorianToJalali(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char(' '));
    const QStringList date = pieces.constFirst().split(QLatin1Char('-'));
    if (date.size() < 3)
        return {};
    bool okYear = false, okMonth = false, okDay = false;
    const int year = date.at(0).toInt(&okYear);
    const int month = date.at(1).toInt(&okMonth);
    const int day = date.at(2).toInt(&okDay);
    if (!okYear || !okMonth || !okDay)
        return {};
    // A day that does not exist (month 13, 30 February) cannot be read either.
    const QDate gregorian(year, month, day);
    if (!gregorian.isValid())
        return {};
    const QCalendar::YearMonthDay jalali = QCalendar(QCalendar::System::Jalali).partsFromDate(gregorian);
    if (!jalali.isValid())
        return {};
    QString out = QStringLiteral("%1/%2/%3")
                      .arg(jalali.year)
                      .arg(jalali.month, 2, 10, QLatin1Char('0'))
                      .arg(jalali.day, 2, 10, QLatin1Char('0'));
    // The time is carried over unread; with more than one space in the text, everything after the
    // date is dropped.
    if (pieces.size() == 2)
        out += QLatin1Char(' ') + pieces.at(1);
    return out;
}

// Parts that name no Jalali day give an invalid QDate, which dateText turns into an empty string.
QDate Convertor::jalaliDate(int year, int month, int day) {
    return QCalendar(QCalendar::System::Jalali).dateFromParts(year, month, day);
}

QString Convertor::dateText(const QDate& date) {
    if (!date.isValid())
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// The day is the one on the user's clock: 22:30 UTC at an offset of +03:30 is 02:00 on the
// following day.
QString Convertor::localDateText(const QDateTime& moment) {
    return dateText(moment.toLocalTime().date());
}

// Accepts "/" or "-" between the parts and surrounding spaces, and needs exactly three parts.
// "1403/01/01 10:30" gives "2024-03-20 10:30".
QString Convertor::jalaliToGregorian(const QString& text) {
    const QStringList pieces = text.trimmed().split(QLatin1Char(' '));
    QString datePart = pieces.constFirst();
    datePart.replace(QLatin1Char('-'), QLatin1Char('/'));
    const QStringList date = datePart.split(QLatin1Char('/'));
    if (date.size() != 3)
        return {};
    bool okYear = false, okMonth = false, okDay = false;
    const int year = date.at(0).toInt(&okYear);
    const int month = date.at(1).toInt(&okMonth);
    const int day = date.at(2).toInt(&okDay);
    if (!okYear || !okMonth || !okDay)
        return {};
    QString out = dateText(jalaliDate(year, month, day));
    // The check for empty keeps an unreadable date from coming back as a lone time.
    if (!out.isEmpty() && pieces.size() == 2)
        out += QLatin1Char(' ') + pieces.at(1);
    return out;
}

// A prefix (98, +98, 0098 or 0) is required, then 9, one of 0, 1, 2, 3 or 9, and eight more
// digits: 09123456789 matches, 9123456789 does not. The pattern is static so that it is built
// once.
bool Validator::mobileNumber(const QString& number) {
    static const QRegularExpression pattern(QStringLiteral("^(?:(?:98|\\+98|0098|0)9[01239][0-9]{8})+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(number).hasMatch();
}

} // namespace nivaro
