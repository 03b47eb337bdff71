#pragma once

#include "customerrow.h"
#include "thaiaddress.h"

#include "common/failure.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vonu {

// A date as a user types it or a sheet holds it as text: the short form (dd/MM/yyyy, also
// d/M/yyyy), the stored ISO form (yyyy-MM-dd), or day, Thai month name or its abbreviation and
// year ("15 พฤศจิกายน 2530", "15 พ.ย. 2530"). A year of 2400 or more is a Buddhist-era year, 543
// more than the common era's (2530 is 1987; the last storable day is 31/12/10542). Invalid when
// the text is none of these.
QDate ParseTypedDate(const QString &text);

// The day, month and year written in one of those forms, whether or not that day exists.
struct WrittenDay
{
    int day = 0;
    int month = 0;
    int year = 0; // as written, Buddhist era or not
};
std::optional<WrittenDay> ReadWrittenDay(const QString &text);
// For text written in one of those forms with a day its month does not have ("29/02/2532"):
// what follows the text's name in a message, " ไม่มีวันนี้ในปฏิทิน (กุมภาพันธ์ 2532 มี 28 วัน)".
// Nothing for any other text.
std::optional<QString> MissingDayText(const QString &text);

// A date box's text as a date; an invalid date when the box is empty. Refused: text that is not a
// date (`caption` + DateTextRefusalSuffix, code `code`), a date outside the years 1 to 9999
// (DateRangeRefusal).
Result<QDate> ReadDateBox(const QString &text, const QString &caption, const QString &code);

// The birthday box's text as a date, as ReadDateBox reads it ("วันเกิด"); a birthday after
// `today` is refused too (FutureBirthdayRefusal).
Result<QDate> ReadBirthdayBox(const QString &text, const QDate &today);
// "วันเกิด <date> อยู่หลังวันนี้ …" (code "birthday").
Refusal FutureBirthdayRefusal(const QDate &birthday);

// The address parts and Bangkok flag of a row.
AddressParts AddressPartsOf(const CustomerRow &row);

// What Save writes for the row the record boxes hold (texts of the bound boxes, user4 and C_age
// as typed): birthday and user5 from the unbound date boxes as ISO dates, or Null when the box is
// empty; user4 as a number, Null when empty; then every derived column (ComposeDerivedColumns:
// the address and name lines, and C_age and month_birth from the birthday, 0 and empty without
// one).
// Refused: a date box holding text that is not a date ("31/02/1980"; "วันเกิด" or `user5Caption`
// + DateTextRefusalSuffix, code "birthday" or "user5"), a birthday after `today`
// (FutureBirthdayRefusal), user4 that is not a number ("`user4Caption` ต้องเป็นตัวเลข"), a date
// outside the years 1 to 9999 (DateRangeRefusal).
Result<CustomerRow> ComposeForSave(CustomerRow row, const QString &birthdayText, const QString &user5Text,
                                   const QString &user4Caption, const QString &user5Caption, const QDate &today);

// What follows a date box's caption when its text is not a date.
inline const QString DateTextRefusalSuffix = QStringLiteral(" ต้องเป็นวันที่ วว/ดด/ปปปป (ปี ค.ศ. หรือ พ.ศ.)");

// Age in whole years on `today`, never negative (a birth date in the future gives 0).
int CustomerAge(const QDate &birthday, const QDate &today);

} // namespace vonu
