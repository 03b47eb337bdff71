#pragma once

#include "customers/customerrow.h"
#include "customers/customersheet.h"

#include <QList>
#include <QString>

namespace vonu::WorkbookModule {

// The customer workbooks through the module `vonu_workbook`, loaded on first use (see
// customercardsheet.h, customerlistsheet.h and workbookreader.h for what each does). Each
// throws Failure as those do, and with a Thai message when the module is missing.
QList<CustomerSheet::CellLeftOut> writeCustomerCard(const QString &path, const CustomerCardValues &values);
QList<CustomerSheet::CellLeftOut> writeCustomerList(const QString &path, const QList<CustomerRow> &rows);
SheetGrid readSheet(const QString &path, int rows, int columns, RowsLeftOut *leftOut = nullptr);

} // namespace vonu::WorkbookModule
