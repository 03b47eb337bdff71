#pragma once

#include "customers/customersheet.h"

#include <QList>
#include <QString>

namespace vonu {

// Writes the one-page customer card at `path` (A1:J39): the hire-purchase form's labels and
// coloured writing fields, the receipt table, and the customer's own values; the ID number is a
// text cell, so leading zeros stay. A value longer than a cell holds is left out (its cell stays
// blank) and the card goes on; returns the values left out. Throws Failure when the workbook
// cannot be written (the old file then stays).
QList<CustomerSheet::CellLeftOut> WriteCustomerCardWorkbook(const QString &path, const CustomerCardValues &values);

} // namespace vonu
