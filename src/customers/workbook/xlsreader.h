#pragma once

#include "customers/customersheet.h"

#include <QString>

namespace vonu {

// Reads the cells of rows 1..`rows` and columns A..(`columns`) of the first sheet of a legacy
// .xls workbook (freexl): text, numbers as ReadXlsxSheet gives them (their number format applied),
// and dates as dates. Rows further down that hold something are counted into `leftOut` when it
// is given. Throws Failure with the reason when the file cannot be read.
SheetGrid ReadXlsSheet(const QString &path, int rows, int columns, RowsLeftOut *leftOut = nullptr);

} // namespace vonu
