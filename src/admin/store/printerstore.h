#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vonu {

// One row of Printer_tb: where a report is printed.
struct ReportPrinter
{
    qint64 key = 0;         // the row it was read from
    QString reportName;     // report_name
    QString printerName;    // Printer_name
    QString printerIndex;   // Printer_index: position in the printer list, "-1" for none
    QString offsetLeft;     // OffsetLeft
    QString templateNumber; // Interes_cal
    bool preview = false;   // Preview
    bool copy = false;      // Recv_cfg: print a copy as well
    QString paperWidth;     // recv_style as its digits: 2 = 85 mm, 3 = 64 mm, 4 = 58 mm, 5 = A4
};

// The report printers of the printer-settings window. The window never adds or deletes rows; the
// set-up and the window's opening add the program's reports that have none.
namespace PrinterStore {

// The reports a printer can be chosen for: the shipped report definitions, by file name without
// ".rpt", in name order.
QStringList programReports();

// Adds a row (no printer, no preview, A4) for each program report that no row names, in one
// transaction. Returns how many were added.
int addMissingReports(const QSqlDatabase &loan);

// Every row, in report_name order.
QList<ReportPrinter> reportPrinters(const QSqlDatabase &loan);

// Writes each row back into the row it was read from (by key), in one transaction: texts only
// when not empty (an emptied box keeps the column), the tick boxes always, the paper width when
// it holds a code. A row that no longer exists is left alone.
void saveReportPrinters(const QSqlDatabase &loan, const QList<ReportPrinter> &rows);

} // namespace PrinterStore
} // namespace vonu
