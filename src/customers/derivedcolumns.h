#pragma once

#include "customerrow.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vonu {

// The columns of a customer that follow from its other columns and are never typed. Every path
// that writes a customer (the customer window's save, the ID-card store, the import) composes
// them here, so they cannot fall behind what was changed.

// The derived columns by name: the Bangkok flag, the three address lines, the name line, C_age
// and month_birth.
const QStringList &DerivedCustomerColumns();

// Writes every derived column of `row` from its other columns: the Bangkok flag and the address
// lines as ComposeAddressLines does, Spare2 the name line (NameLine of prefix, name, surname and
// sex), and C_age and month_birth from birthday (its age on `today`, the Thai month name), 0 and
// empty when birthday is Null or not a date.
void ComposeDerivedColumns(CustomerRow &row, const QDate &today);

// city_call from the province (CityCallFor), then Full_address1, Full_address2 and Spare3 from
// the address parts and that flag.
void ComposeAddressLines(CustomerRow &row);

// C_age and month_birth of a birth date: its age in whole years on `today` (never negative) and
// the Thai name of its month.
struct AgeColumns
{
    int age;
    QString month;
};
AgeColumns AgeColumnsOf(const QDate &birthday, const QDate &today);

} // namespace vonu
