#pragma once

#include "customers/customersheet.h"

#include <QString>

namespace vonu {

// Reads the cells of rows 1..`rows` and columns A..(`columns`) of the active sheet of an .xlsx
// workbook: shared and inline strings as text, numbers as doubles, cells whose number format
// shows a date as dates, Booleans as "TRUE"/"FALSE", a formula's last result as it was saved.
// Throws Failure with the reason when the file is not a readable workbook.
SheetGrid ReadXlsxSheet(const QString &path, int rows, int columns);

} // namespace vonu
