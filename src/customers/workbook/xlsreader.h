#pragma once

#include "customers/customersheet.h"

#include <QString>

namespace vonu {

// Reads the cells of rows 1..`rows` and columns A..(`columns`) of the first sheet of a legacy
// .xls workbook (freexl): text, numbers, and dates as dates. Throws Failure with the reason when
// the file cannot be read.
SheetGrid ReadXlsSheet(const QString &path, int rows, int columns);

} // namespace vonu
