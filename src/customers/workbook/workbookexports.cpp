// The workbook writers and the sheet reader as a module the program loads on the first export
// or import: libxlsxwriter, freexl and libzip (with the libraries they pull in) then stay out of
// start-up. Failures pass to the caller as the Failure the functions throw.
#include "customercardsheet.h"
#include "customerlistsheet.h"
#include "workbookreader.h"

extern "C" {

Q_DECL_EXPORT void vonu_write_customer_card(const QString &path, const vonu::CustomerCardValues &values,
                                             QList<vonu::CustomerSheet::CellLeftOut> *leftOut)
{
    *leftOut = vonu::WriteCustomerCardWorkbook(path, values);
}

Q_DECL_EXPORT void vonu_write_customer_list(const QString &path, const QList<vonu::CustomerRow> &rows,
                                             QList<vonu::CustomerSheet::CellLeftOut> *leftOut)
{
    *leftOut = vonu::WriteCustomerListWorkbook(path, rows);
}

Q_DECL_EXPORT void vonu_read_workbook_sheet(const QString &path, int rows, int columns, vonu::SheetGrid *grid,
                                             vonu::RowsLeftOut *leftOut)
{
    *grid = vonu::ReadWorkbookSheet(path, rows, columns, leftOut);
}

} // extern "C"
