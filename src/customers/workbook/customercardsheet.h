#pragma once

#include "customers/customersheet.h"

#include <QString>

namespace vonu {

// Writes the one-page customer card at `path` (A1:J39): the hire-purchase form's labels and
// coloured writing fields, the receipt table, and the customer's own values; the ID number is a
// text cell, so leading zeros stay. Throws Failure when the workbook cannot be written.
void WriteCustomerCardWorkbook(const QString &path, const CustomerCardValues &values);

} // namespace vonu
