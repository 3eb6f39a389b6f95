#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace nivaro {

// Display conversions shared by cards and forms.
class Convertor {
public:
    // "," between every group of three characters, counted from the right.
    static QString charInjector(const QString& text);
    // Drops existing "," and regroups: "1234567" -> "1,234,567".
    static QString priceToText(const QString& text);
    // "1023 B", "1.00 KB", "1.00 MB", "1.00 GB".
    static QString byteToText(qint64 bytes);
    // "2024-03-20 10:30:00" -> "1403/01/01 10:30:00"; text it cannot read gives "".
    static QString gregorianToJalali(const QString& text);
    // "1403/12/30" (or "1403-12-30", with an optional time after a space) -> "2025-03-20"; a day
    // that does not exist in the Jalali calendar, or text it cannot read, gives "".
    static QString jalaliToGregorian(const QString& text);
    // The Gregorian date of a Jalali day; invalid when that day does not exist.
    static QDate jalaliDate(int year, int month, int day);
    // "yyyy-MM-dd" of a calendar day, read off the date itself: no clock or time zone is involved,
    // so the day chosen is the day reported.
    static QString dateText(const QDate& date);
    // The local calendar day of a moment as "yyyy-MM-dd" (a local midnight stays on its own day).
    static QString localDateText(const QDateTime& moment);
};

// The checks forms share.
class Validator {
public:
    // An Iranian mobile number: 98, +98, 0098 or 0, then 9, one of 0 1 2 3 9, then eight digits.
    static bool mobileNumber(const QString& number);
};

} // namespace nivaro
