/*
 * Keeps the loan database's Printer_tb table, one row per report with its printer settings. It
 * adds rows for the program's reports that lack one, reads every row into ReportPrinter values
 * keyed by rowid, and writes edited values back. saveReportPrinters commits with a check built on
 * holdsOrGone, which compares each row again with what the save wrote, so a lost commit answer is
 * settled by the rows themselves.
 */
#include "printerstore.h"

#include "common/report/reportfiles.h"
#include "common/sqlquery.h"
#include "common/storedflag.h"

#include <QSet>

#include <algorithm>

namespace vonu::PrinterStore {

namespace {

QString text(const SqlQuery &row, const char *column)
{
    const QVariant v = row.value(QLatin1StringView(column));
    return v.isNull() ? QString() : v.toString();
}

bool flag(const SqlQuery &row, const char *column)
{
    return StoredFlag(row.value(QLatin1StringView(column)));
}

// Empty text stands for "keep the column" in the update below.
QVariant keepIfEmpty(const QString &value)
{
    // Bound into COALESCE(?, column), a null leaves the stored value, so an empty field never
    // blanks a column.
    return value.isEmpty() ? QVariant() : QVariant(value);
}

// Whether the row of `p` holds what saveReportPrinters wrote into it (a text left empty kept its
// column), or is gone (the save left it alone).
bool holdsOrGone(const QSqlDatabase &db, const ReportPrinter &p)
{
    SqlQuery row(db, "SELECT * FROM Printer_tb WHERE rowid = ?", {p.key});
    if (!row.next())
        return true;
    const auto holds = [&row](const char *column, const QString &written) {
        // Both sides are trimmed, so padding in the stored text is not a difference; an empty
        // written value passes because the save kept whatever the column held.
        return written.isEmpty() || text(row, column).trimmed() == written.trimmed();
    };
    return holds("report_name", p.reportName) && holds("Printer_name", p.printerName) && holds("Printer_index", p.printerIndex)
        && holds("OffsetLeft", p.offsetLeft) && holds("Interes_cal", p.templateNumber)
        && holds("recv_style", p.paperWidth.isEmpty() ? QString() : QString::number(p.paperWidth.toInt()))
        && flag(row, "Preview") == p.preview && flag(row, "Recv_cfg") == p.copy;
}

} // namespace

QStringList programReports()
{
    QStringList names;
    for (const QString &file : report::shippedReportNames())
        names << file.chopped(4);
    return names;
}

int addMissingReports(const QSqlDatabase &loan)
{
    Transaction transaction(loan);
    QSet<QString> named;
    SqlQuery rows(loan, "SELECT report_name FROM Printer_tb");
    while (rows.next())
        named.insert(rows.value(QStringLiteral("report_name")).toString());
    // The read is finished before the inserts below run on the same connection.
    rows.finish();
    int added = 0;
    for (const QString &name : programReports()) {
        if (named.contains(name))
            continue;
        execSql(loan,
                "INSERT INTO Printer_tb (report_name, Printer_name, Printer_index, OffsetLeft, Preview, Recv_cfg,"
                " Interes_cal, recv_style) VALUES (?, '', '-1', '0', 0, 0, '', 5)",
                {name});
        ++added;
    }
    transaction.commitHousekeeping();
    return added;
}

QList<ReportPrinter> reportPrinters(const QSqlDatabase &loan)
{
    // Rows are sorted by report name, with rowid breaking ties between rows that share a name.
    SqlQuery rows(loan, "SELECT rowid, * FROM Printer_tb ORDER BY report_name, rowid");
    QList<ReportPrinter> printers;
    while (rows.next()) {
        ReportPrinter p;
        p.key = rows.record().value(0).toLongLong();
        p.reportName = text(rows, "report_name");
        p.printerName = text(rows, "Printer_name");
        p.printerIndex = text(rows, "Printer_index");
        p.offsetLeft = text(rows, "OffsetLeft");
        p.templateNumber = text(rows, "Interes_cal");
        p.preview = flag(rows, "Preview");
        p.copy = flag(rows, "Recv_cfg");
        p.paperWidth = text(rows, "recv_style").trimmed();
        printers.append(p);
    }
    return printers;
}

void saveReportPrinters(const QSqlDatabase &loan, const QList<ReportPrinter> &rows)
{
    Transaction transaction(loan);
    for (const ReportPrinter &p : rows) {
        // An empty width binds null so that COALESCE keeps recv_style; any other text goes through
        // toInt, so a non-number such as "abc" writes 0.
        const QVariant width = p.paperWidth.isEmpty() ? QVariant() : QVariant(p.paperWidth.toInt());
        execSql(loan,
                "UPDATE Printer_tb SET report_name = COALESCE(?, report_name), Printer_name = COALESCE(?, Printer_name),"
                " Printer_index = COALESCE(?, Printer_index), OffsetLeft = COALESCE(?, OffsetLeft),"
                " Interes_cal = COALESCE(?, Interes_cal), Preview = ?, Recv_cfg = ?,"
                " recv_style = COALESCE(?, recv_style) WHERE rowid = ?",
                {keepIfEmpty(p.reportName), keepIfEmpty(p.printerName), keepIfEmpty(p.printerIndex), keepIfEmpty(p.offsetLeft),
                 keepIfEmpty(p.templateNumber), p.preview ? 1 : 0, p.copy ? 1 : 0, width, p.key});
    }
    transaction.commit({QStringLiteral("เครื่องพิมพ์ของรายงาน %1 รายการ").arg(rows.size()), {},
                        [rows](const QSqlDatabase &look) -> std::optional<bool> {
                            return std::all_of(rows.cbegin(), rows.cend(),
                                               [&look](const ReportPrinter &p) { return holdsOrGone(look, p); });
                        }});
}

} // namespace vonu::PrinterStore
