#pragma once

#include "customers/customerrow.h"
#include "customers/customersheet.h"

#include <QList>
#include <QString>

namespace vonu {

// Writes the customer list workbook at `path`: the header row in its fills, then one row per
// customer in the given order, each table column but ID in its own sheet column as text, number
// or date (dates in the Thai long form with the Buddhist-era year); an empty field leaves its
// cell empty. A text longer than a cell holds is left out and the export goes on; returns the
// cells left out. Throws Failure when the workbook cannot be written (the old file then stays).
QList<CustomerSheet::CellLeftOut> WriteCustomerListWorkbook(const QString &path, const QList<CustomerRow> &rows);

} // namespace vonu
