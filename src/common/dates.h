#pragma once

#include "failure.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

namespace vonu {

// "Today" and "now" for every rule that uses them; tests replace the source.
class Clock
{
public:
    static QDate today();
    static QDateTime now();
    // Replaces the time source; an empty function restores the system clock.
    static void setNowSource(std::function<QDateTime()> source);
};

// Age in whole years: days from `birth` to `today` (or Clock::today()) divided by 365, truncated.
std::int16_t CalcAge(const QDate &birth, const QDate &today = Clock::today());

// A query date "5/Jan/2014"; "" for an invalid (empty) date.
QString SqlDate(const QDate &date);

// The system's short date form, shown in boxes and labels: "05/01/2014" (day/month/Christian year).
QString ShortDate(const QDate &date);
// Reads a short date back; an invalid date when the text is not one.
QDate ParseShortDate(const QString &text);

// The date of a day, month and year as a person types or writes them: a year of 2400 or more
// counts in the Buddhist era (minus 543). Made from the parts, so 29 February of a Buddhist leap
// year (2531) is a date. Invalid when there is no such day.
QDate WrittenDate(int day, int month, int year);

// Dates are stored in the years 1 to 9999 only (the storage form has four digits).
bool IsStorableDate(const QDate &date);
// The refusal of a date outside those years: "วันที่ต้องอยู่ระหว่างปี ค.ศ. 1 ถึง 9999" (code "date").
Refusal DateRangeRefusal();

// Storage forms: "2014-11-15" and "2014-11-15 13:05:00"; "" for an invalid date. A valid date
// outside the storable years throws Failure with the refusal's message, so it is never stored empty.
QString IsoDate(const QDate &date);
QString IsoDateTime(const QDateTime &dateTime);
// Reads a stored date or date-time (ISO form, or the short form); invalid when neither.
QDate ParseStoredDate(const QString &text);
QDateTime ParseStoredDateTime(const QString &text);

} // namespace vonu
