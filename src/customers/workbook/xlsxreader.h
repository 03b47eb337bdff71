#pragma once

#include "customers/customersheet.h"

#include <QString>

namespace vonu {

// Reads the cells of rows 1..`rows` and columns A..(`columns`) of the active sheet of an .xlsx
// workbook: shared and inline strings as text, General numbers as doubles, other numbers as the
// ShownNumber their format shows, cells whose number format shows a date as dates, Booleans as
// "TRUE"/"FALSE", a formula's last result as it was saved (none: an empty cell). Rows further down
// that hold something are counted into `leftOut` when it is given.
// Throws Failure with the reason when the file is not a readable workbook.
SheetGrid ReadXlsxSheet(const QString &path, int rows, int columns, RowsLeftOut *leftOut = nullptr);

} // namespace vonu
