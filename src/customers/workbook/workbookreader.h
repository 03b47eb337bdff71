#pragma once

#include "customers/customersheet.h"

#include <QString>

namespace vonu {

// Reads the range A1 to (`columns`, `rows`) of a workbook, .xlsx or legacy .xls, told apart by
// the file's first bytes. Throws Failure with the reason (a file that is missing, not a workbook,
// damaged or protected). Rows further down that hold something are counted into `leftOut` when it
// is given.
SheetGrid ReadWorkbookSheet(const QString &path, int rows, int columns, RowsLeftOut *leftOut = nullptr);

} // namespace vonu
