/*
 * Supplies the program's clock, whose source is a stored function that can be replaced, and
 * converts dates between the forms people type, the query form and the stored ISO form.
 * Conversions for storage throw Failure for a valid date outside the years 1 to 9999. Reading
 * stored text tries the ISO form first, then the day/month/year short form.
 */
#include "dates.h"

#include <QStringList>

namespace vonu {

namespace {
std::function<QDateTime()> &nowSource()
{
    static std::function<QDateTime()> source;
    return source;
}
} // namespace

QDate Clock::today()
{
    return now().date();
}

QDateTime Clock::now()
{
    return nowSource() ? nowSource()() : QDateTime::currentDateTime();
}

void Clock::setNowSource(std::function<QDateTime()> source)
{
    nowSource() = std::move(source);
}

std::int16_t CalcAge(const QDate &birth, const QDate &today)
{
    if (!birth.isValid() || !today.isValid())
        return 0;
    // Leap days are not counted: from 2000-01-01 to 2010-01-01 is 3653 days, and 3653/365 gives
    // 10. A birth 30 days after today gives -30/365, which is 0.
    return std::int16_t(birth.daysTo(today) / 365);
}

QString SqlDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A valid date's month is 1 to 12, so the index stays in range; 5 January 2014 gives
    // "5/Jan/2014", with no leading zero on the day.
    return QString::number(date.day()) + u'/' + QLatin1StringView(months[date.month() - 1]) + u'/' + QString::number(date.year());
}

QString ShortDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate WrittenDate(int day, int month, int year)
{
    // A year of 2557 becomes 2014; 2399 and below are taken as they stand.
    return QDate(year >= 2400 ? year - 543 : year, month, day);
}

QDate ParseShortDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return {};
    // The year is written in full: "1/1/85" is not year 85 nor 1985, it is no date.
    if (parts[2].trimmed().size() < 4)
        return {};
    bool okD = false, okM = false, okY = false;
    // QDate takes year, month, day, so the parts are read in reverse: "05/01/2014" is 5 January
    // 2014. A part that is not a number, or an impossible day such as 31/02/2014, gives an invalid
    // date.
    const QDate d(parts[2].toInt(&okY), parts[1].toInt(&okM), parts[0].toInt(&okD));
    return okD && okM && okY ? d : QDate();
}

bool IsStorableDate(const QDate &date)
{
    // A valid QDate can hold years below 1 or above 9999, which this excludes.
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

Refusal DateRangeRefusal()
{
    return {QStringLiteral("วันที่ต้องอยู่ระหว่างปี ค.ศ. 1 ถึง 9999"), QStringLiteral("date")};
}

namespace {
void checkStorable(const QDate &date)
{
    // Invalid dates pass, so they still become ""; only valid dates out of range throw.
    if (date.isValid() && !IsStorableDate(date))
        throw Failure(DateRangeRefusal().message);
}
} // namespace

QString IsoDate(const QDate &date)
{
    checkStorable(date);
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString IsoDateTime(const QDateTime &dateTime)
{
    checkStorable(dateTime.date());
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QDate ParseStoredDate(const QString &text)
{
    const QString t = text.trimmed();
    // left(10) takes the date of a "yyyy-MM-dd HH:mm:ss" value; failing that, the first word is
    // read as a short date, so "15/11/2014 13:05" gives 15 November 2014.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d.isValid() ? d : ParseShortDate(t.section(u' ', 0, 0));
}

QDateTime ParseStoredDateTime(const QString &text)
{
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (dt.isValid())
        return dt;
    const QDate d = ParseStoredDate(t);
    // A stored date without a time, in either form, is read as midnight of that day.
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

} // namespace vonu
