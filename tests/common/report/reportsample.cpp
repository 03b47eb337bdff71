// Writes PolicySum.pdf and Log.pdf of a small Thai sample into the folder given, for a person to
// look at (scripts/report-preview turns the first pages into pictures).
#include "app/mainmenureports.h"
#include "common/report/reportengine.h"
#include "common/report/reportfiles.h"

#include "common/database.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

using namespace vonu;
using namespace vonu::report;

int main(int argc, char **argv)
{
    // The application object comes first, because Qt's fonts and painting, which the reports need,
    // require one.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vonu_report_sample OUTPUT_FOLDER\n");
        // Status 2 marks wrong usage, apart from status 1 for a setup or report that failed.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The temporary folder and everything in it is removed when main returns, so only the two PDFs
    // in the output folder stay.
    QTemporaryDir data;
    // The trailing slash lets file names be added straight onto the folder.
    const QString folder = data.path() + u'/';
    installReportDefinitions(folder);
    Database::createFile(folder + "koo.mdb");
    Database::createFile(folder + "QXcustomer.mdb");
    // A true result from openDatabases ends the run with status 1 before any table is made.
    if (Database::openDatabases(folder + "koo.mdb", folder + "QXcustomer.mdb"))
        return 1;
    QSqlQuery q(Database::loan());
    q.exec(
        "CREATE TABLE Policy (PID INTEGER PRIMARY KEY, Policy_no TEXT, Ku_name TEXT, Amount DOUBLE, ppp DOUBLE, "
        "pay_no INTEGER, period_pay TEXT, P_status BOOLEAN, total_payback DOUBLE, Policy_date TEXT, End_date TEXT, last_pay TEXT)");
    // Rows 1 to 3 have P_status 1 and row 4 has 0; the periods are a month, a day and a week, and
    // only row 1 has a last_pay.
    q.exec(
        "INSERT INTO Policy VALUES (1, '03-0001', 'นายสมชาย ใจดี', 10000, 1000, 12, 'เดือน', 1, 12000, '2014-01-05', '2015-01-05', '2014-02-05')");
    q.exec(
        "INSERT INTO Policy VALUES (2, '03-0002', 'นางสาวกุ้งนิ่ม ผู้ใหญ่ยิ่ง', 25000, 2400, 12, 'เดือน', 1, 28800, '2014-01-09', '2015-01-09', NULL)");
    q.exec(
        "INSERT INTO Policy VALUES (3, '01-0001', 'นายก้อง ภูผาเหล็ก', 3000, 110, 30, 'วัน', 1, 3300, '2014-02-01', '2014-03-03', NULL)");
    q.exec(
        "INSERT INTO Policy VALUES (4, '02-0001', 'นางพิมพ์ใจ ศรีสุข', 5000, 600, 10, 'สัปดาห์', 0, 6000, '2014-02-03', '2014-04-14', NULL)");
    // Where and When are SQL keywords, so they are quoted wherever they are used as column names.
    q.exec("CREATE TABLE Log (ID INTEGER PRIMARY KEY, What TEXT, \"Where\" TEXT, \"When\" TEXT, Who TEXT, Note TEXT)");
    // ID is left out so that the INTEGER PRIMARY KEY gets its value from the database.
    q.exec(
        "INSERT INTO Log (What, \"Where\", \"When\", Who, Note) VALUES ('ลบสัญญาเลขที่ 03-0009', 'เมนูเปิดสัญญา', '2014-02-01 10:15:00', 'E01', 'ลูกค้าขอยกเลิกสัญญา')");

    ReportEngine engine;
    // One engine prints both reports; setOutput before each one sends it to its own file.
    engine.setOutput(ReportEngine::Output::Pdf, out.filePath("PolicySum.pdf"));
    if (!MainMenuReports::printOpenContractSummary(engine, folder, QString()))
        return 1;
    engine.setOutput(ReportEngine::Output::Pdf, out.filePath("Log.pdf"));
    if (!MainMenuReports::printAuditLog(engine, folder, QString()))
        return 1;
    Database::closeAll();
    // Prints both paths, one per line, on standard output.
    std::printf("%s\n%s\n", qPrintable(out.filePath("PolicySum.pdf")), qPrintable(out.filePath("Log.pdf")));
    return 0;
}
