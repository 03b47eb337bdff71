// Writes every customer report of a demo data folder to PDF, for a person to look at
// (scripts/report-preview turns the first pages into pictures).
// Usage: vonu_customer_report_sample DEMO_FOLDER OUTPUT_FOLDER
#include "customers/store/historystore.h"

#include "common/database.h"
#include "common/report/reportengine.h"
#include "common/sqlquery.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

using namespace vonu;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Wrong use exits with 2, a database that will not open with 1, and success with 0.
    if (argc != 3) {
        std::fprintf(stderr, "usage: vonu_customer_report_sample DEMO_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // A non-zero result from openDatabases means the folder's databases could not be opened.
    if (Database::openDatabases(data.filePath("koo.mdb"), data.filePath("QXcustomer.mdb")))
        return 1;
    // Failures thrown by the SQL helpers, the history store or the engine are caught below,
    // printed and turned into exit code 1.
    try {
        // A history for customer 1: two spendings and a service.
        execSql(Database::loan(), "DELETE FROM spending WHERE c_code = '1'");
        execSql(Database::loan(), "DELETE FROM service WHERE c_code = '1'");
        execSql(Database::loan(),
                "INSERT INTO spending (description, tt_price, s_date, s_group, s_group2, employee, c_code)"
                " VALUES ('ค่าธรรมเนียมโอน', 100, '2024-01-05', 'ค่าธรรมเนียม', '', 'admin', '1'),"
                " ('ค่าอากรแสตมป์', 50, '2024-02-10', 'ค่าธรรมเนียม', '', 'admin', '1')");
        execSql(Database::loan(),
                "INSERT INTO service (description, tt_price, s_date, s_group, s_group2, employee, c_code)"
                " VALUES ('ตรวจสภาพรถ', 30, '2024-03-01', 'บริการ', 'รถยนต์', 'clerk', '1')");
        // This comes after the deletes and inserts, so it works on this run's rows for customer
        // "1".
        HistoryStore(Database::loan()).refill(QStringLiteral("1"));
        report::ReportEngine engine;
        // Caption u-1 belongs to formula u, so u = 1 sets formula 1 to "u1c = 'อาชีพ'" and u = 5
        // uses the fifth caption.
        const char *captions[] = {"อาชีพ", "ที่ทำงาน", "ชื่อเล่น", "รายได้", "วันเริ่มงาน"};
        for (int u = 1; u <= 5; ++u)
            engine.setFormula(u, QStringLiteral("u%1c = '%2'").arg(u).arg(QString::fromUtf8(captions[u - 1])));
        // Each name is both the .rpt file read from the demo folder and the base name of the PDF
        // written to the output folder. The same engine prints them in turn, keeping the formulas
        // set above.
        for (const char *name : {"customer", "customer1", "customer2", "customer3", "customer4", "label2", "label3", "barcode39",
                                 "envelop", "CSV", "Hist"}) {
            const QString file = QString::fromLatin1(name);
            engine.setReportFile(data.filePath(file + QStringLiteral(".rpt")));
            engine.setOutput(report::ReportEngine::Output::Pdf, out.filePath(file + QStringLiteral(".pdf")));
            engine.print();
            // Each PDF path is printed only after print has returned, one per line on stdout.
            std::printf("%s\n", qPrintable(out.filePath(file + QStringLiteral(".pdf"))));
        }
    } catch (const Failure &f) {
        std::fprintf(stderr, "%s\n", qPrintable(f.message()));
        return 1;
    }
    Database::closeAll();
    return 0;
}
