#pragma once

#include "customerrow.h"
#include "thaiaddress.h"

#include "common/failure.h"

#include <QDate>
#include <QString>

namespace vonu {

// A date as a user types it: the short form (dd/MM/yyyy, also d/M/yyyy) or the stored ISO form.
// Invalid when the text is neither.
QDate ParseTypedDate(const QString &text);

// A date box's text as a date; an invalid date when the box is empty. Refused: text that is not a
// date (`caption` + DateTextRefusalSuffix, code `code`), a date outside the years 1 to 9999
// (DateRangeRefusal).
Result<QDate> ReadDateBox(const QString &text, const QString &caption, const QString &code);

// The address parts and Bangkok flag of a row.
AddressParts AddressPartsOf(const CustomerRow &row);

// What Save writes for the row the record boxes hold (texts of the bound boxes, user4 and C_age
// as typed): birthday and user5 from the unbound date boxes as ISO dates, or Null when the box is
// empty; user4 as a number, Null when empty; then every derived column (ComposeDerivedColumns:
// the address and name lines, and C_age and month_birth from the birthday, 0 and empty without
// one).
// Refused: a date box holding text that is not a date ("31/02/1980"; "วันเกิด" or `user5Caption`
// + DateTextRefusalSuffix, code "birthday" or "user5"), user4 that is not a number
// ("`user4Caption` ต้องเป็นตัวเลข"), a date outside the years 1 to 9999 (DateRangeRefusal).
// Throws Failure when the Bangkok flag cannot be read.
Result<CustomerRow> ComposeForSave(CustomerRow row, const QString &birthdayText, const QString &user5Text,
                                   const QString &user4Caption, const QString &user5Caption, const QDate &today);

// What follows a date box's caption when its text is not a date.
inline const QString DateTextRefusalSuffix = QStringLiteral(" ต้องเป็นวันที่ วว/ดด/ปปปป (ค.ศ.)");

// Age in whole years on `today`, never negative (a birth date in the future gives 0).
int CustomerAge(const QDate &birthday, const QDate &today);

} // namespace vonu
