/*
 * Turns a customer window's typed values into what Save stores. ReadWrittenDay reads the three
 * written date forms into a day, month and year without checking that the day exists.
 * ParseTypedDate builds a QDate from that through WrittenDate, and MissingDayText explains a day
 * past its month's end. ReadDateBox and ReadBirthdayBox turn a box's text into a Result, refusing
 * text that is not a date, a date out of range or a future birthday. ComposeForSave runs those
 * reads, writes birthday, user5 and user4 into the row, and only then recomputes the derived
 * columns from it.
 */
#include "customersave.h"

#include "derivedcolumns.h"
#include "thaiaddress.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/thaitext.h"

#include <QRegularExpression>

#include <algorithm>

namespace vonu {

namespace {

// Gives the month number for a full or abbreviated Thai month name, or 0 for any other word;
// callers treat 0 as "no month" by testing month > 0.
int thaiMonth(const QString &word)
{
    for (int month = 1; month <= 12; ++month)
        if (word == ThaiMonthName(month) || word == ThaiMonthAbbr(month))
            return month;
    return 0;
}

} // namespace

std::optional<WrittenDay> ReadWrittenDay(const QString &text)
{
    const QString t = text.trimmed();
    if (t.contains(u'/')) {
        const QStringList parts = t.split(u'/');
        // The year is written in full: "1/1/85" is not year 85 nor 1985, it is no date.
        if (parts.size() != 3 || parts.at(2).trimmed().size() < 4)
            return std::nullopt;
        bool dayOk = false, monthOk = false, yearOk = false;
        // Day and month are not range-checked here, so "31/02/1980" still gives {31, 2, 1980};
        // only a part that toInt cannot read rejects the text.
        const WrittenDay written{parts.at(0).toInt(&dayOk), parts.at(1).toInt(&monthOk), parts.at(2).toInt(&yearOk)};
        return dayOk && monthOk && yearOk ? std::optional(written) : std::nullopt;
    }
    // Needs exactly four, two and two digits; the captures are reordered into day, month, year,
    // and toInt cannot fail on them.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    if (const QRegularExpressionMatch m = iso.match(t); m.hasMatch())
        return WrittenDay{m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()};
    // simplified collapses runs of blanks, so "15  พ.ย.  2530" still splits into three words;
    // value() yields an empty string past the end, whose toInt fails, so fewer than three words
    // give nothing, and more than three give month 0.
    const QStringList words = t.simplified().split(u' ');
    bool dayOk = false;
    bool yearOk = false;
    const int day = words.value(0).toInt(&dayOk);
    const int year = words.value(2).toInt(&yearOk);
    const int month = words.size() == 3 ? thaiMonth(words.at(1)) : 0;
    return dayOk && yearOk && month > 0 ? std::optional(WrittenDay{day, month, year}) : std::nullopt;
}

// Invalid both when no form matches and when WrittenDate rejects the day, as for "31/02/1980".
QDate ParseTypedDate(const QString &text)
{
    const std::optional<WrittenDay> written = ReadWrittenDay(text);
    return written ? WrittenDate(written->day, written->month, written->year) : QDate();
}

std::optional<QString> MissingDayText(const QString &text)
{
    const std::optional<WrittenDay> written = ReadWrittenDay(text);
    // A day of 0 or less, or a month outside 1 to 12, is a different fault from a missing day, so
    // no message is made for it.
    if (!written || written->month < 1 || written->month > 12 || written->day < 1)
        return std::nullopt;
    // The month's first day gives its length and tells whether the year is usable; for
    // "29/02/2532" it is valid with 28 days, and 29 > 28 makes the message.
    const QDate first = WrittenDate(1, written->month, written->year);
    if (!first.isValid() || written->day <= first.daysInMonth())
        return std::nullopt;
    return QStringLiteral(" ไม่มีวันนี้ในปฏิทิน (") + ThaiMonthName(written->month) + u' ' + QString::number(written->year)
           + QStringLiteral(" มี ") + QString::number(first.daysInMonth()) + QStringLiteral(" วัน)");
}

Result<QDate> ReadDateBox(const QString &text, const QString &caption, const QString &code)
{
    // A blank box is no date rather than a refusal; the invalid QDate returned is stored as Null
    // by ComposeForSave.
    if (text.trimmed().isEmpty())
        return QDate();
    const QDate d = ParseTypedDate(text);
    // Unreadable text is refused with the box's caption before the range check, so an out-of-range
    // refusal always concerns a real date.
    if (!d.isValid())
        return Refusal{caption + DateTextRefusalSuffix, code};
    if (!IsStorableDate(d))
        return DateRangeRefusal();
    return d;
}

Refusal FutureBirthdayRefusal(const QDate &birthday)
{
    return {QStringLiteral("วันเกิด ") + ShortDate(birthday) + QStringLiteral(" (ค.ศ.) อยู่หลังวันนี้ ตรวจวันเกิดแล้วใส่ใหม่"),
            QStringLiteral("birthday")};
}

Result<QDate> ReadBirthdayBox(const QString &text, const QDate &today)
{
    const Result<QDate> birthday = ReadDateBox(text, QStringLiteral("วันเกิด"), QStringLiteral("birthday"));
    // Only a readable birthday is compared with today; an empty box (invalid date) and any refusal
    // pass through unchanged.
    if (birthday && birthday->isValid() && *birthday > today)
        return FutureBirthdayRefusal(*birthday);
    return birthday;
}

AddressParts AddressPartsOf(const CustomerRow &row)
{
    return {row.text(u"C_address"), row.text(u"C_moo"),      row.text(u"C_soi"), row.text(u"C_road"),   row.text(u"C_tumbol"),
            row.text(u"C_Ampor"),   row.text(u"C_Province"), row.text(u"zip"),   row.text(u"city_call")};
}

int CustomerAge(const QDate &birthday, const QDate &today)
{
    // CalcAge's result is clamped at 0, so a birthday after today gives age 0.
    return std::max(0, int(CalcAge(birthday, today)));
}

Result<CustomerRow> ComposeForSave(CustomerRow row, const QString &birthdayText, const QString &user5Text,
                                   const QString &user4Caption, const QString &user5Caption, const QDate &today)
{
    // A typed date that is not one would be stored as no date at all, and the typing lost.
    const Result<QDate> birthday = ReadBirthdayBox(birthdayText, today);
    // Checks run birthday, then user5, then user4, and the first refusal is returned; the caller's
    // row is untouched because `row` is taken by value.
    if (!birthday)
        return birthday.refusal();
    const Result<QDate> user5 = ReadDateBox(user5Text, user5Caption, QStringLiteral("user5"));
    if (!user5)
        return user5.refusal();

    // An empty box's invalid date is written as Null rather than as text.
    row.set(u"birthday", birthday->isValid() ? QVariant(IsoDate(*birthday)) : QVariant());
    row.set(u"user5", user5->isValid() ? QVariant(IsoDate(*user5)) : QVariant());

    // user4 arrives as the text typed into its box; it becomes Null when blank or a double when
    // StorableNumber reads it.
    const QString user4 = row.text(u"user4").trimmed();
    if (user4.isEmpty())
        row.set(u"user4", QVariant());
    else if (const std::optional<double> number = StorableNumber(user4))
        row.set(u"user4", *number);
    else
        return Refusal{user4Caption + QStringLiteral(" ต้องเป็นตัวเลข"), QStringLiteral("user4")};
    // Derived columns come last so that C_age and month_birth follow the birthday just written.
    ComposeDerivedColumns(row, today);
    return row;
}

} // namespace vonu
