#pragma once

#include "customers/customersheet.h"

#include <QString>

namespace vonu {

// Reads the range A1 to (`columns`, `rows`) of a workbook, .xlsx or legacy .xls, told apart by
// the file's first bytes. Throws Failure with the reason (a file that is missing, not a workbook,
// damaged or protected).
SheetGrid ReadWorkbookSheet(const QString &path, int rows, int columns);

} // namespace vonu
