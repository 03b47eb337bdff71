// The open-contract summary over 20,000 open contracts of the real contract table (every column
// filled): rendered to PDF, and the preview up to its first page.
#include "common/report/reportengine.h"
#include "common/report/reportfiles.h"
#include "common/report/reportpreview.h"
#include "common/report/reportrenderer.h"

#include "common/database.h"
#include "common/schema/loanschema.h"
#include "common/sqlquery.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vonu;
using namespace vonu::report;

namespace {

// One directory is shared by the fixture and all three benchmarks. It holds the report
// definitions, both database files and the PDF output, and lives to program exit.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The loan database as the program makes it, with 20,000 open contracts that fill every column
// of the real contract table (the report reads a few of them from rows that wide).
void setUpFixture()
{
    // All three benchmarks call this function, but the data is built only once. The flag is set
    // before the work, so a failure partway through is not retried.
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString f = folder().path() + u'/';
    installReportDefinitions(f);
    Database::createFile(f + "koo.mdb");
    Database::createFile(f + "QXcustomer.mdb");
    Database::openDatabases(f + "koo.mdb", f + "QXcustomer.mdb");
    QSqlDatabase db = Database::loan();
    LoanSchema::ensure(db);

    QStringList columns, types;
    QSqlQuery info(db);
    info.exec("PRAGMA table_info(Policy)");
    while (info.next()) {
        if (info.value(1).toString() == u"PID")
            continue;
        columns.append(info.value(1).toString());
        types.append(info.value(2).toString());
    }
    // A column named here receives an ISO date whatever its declared type, because the name checks
    // come before the type checks.
    const QStringList dates = {"Policy_date", "End_date",   "First_pay_date", "last_pay", "last_int_cal", "last_cal_after_pay",
                               "Close_date",  "SystemDate", "dt_im1",         "dt_im2",   "dt_im3"};
    const QStringList periods = {QStringLiteral("วัน"), QStringLiteral("สัปดาห์"), QStringLiteral("เดือน")};
    const QString address = QStringLiteral("12/3 หมู่ 4 ถนนมิตรภาพ ตำบลในเมือง อำเภอเมืองขอนแก่น จังหวัดขอนแก่น 40000");
    db.transaction();
    QSqlQuery ins(db);
    // One statement with one placeholder per collected column, executed 20,000 times inside a
    // single transaction.
    ins.prepare("INSERT INTO Policy (" + columns.join(", ") + ") VALUES (" + QStringList(columns.size(), "?").join(", ") + ")");
    for (int i = 0; i < 20000; ++i) {
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QString &name = columns[c];
            QVariant v;
            // Checks run in this order: specific names, then date names, then REAL, INTEGER*, and
            // text for the rest. For i = 7: Policy_no "03-00007", period_pay periods[1],
            // interes_cal "2", every date 2014-01-12, every REAL 1007.25.
            if (name == u"Policy_no")
                v = QStringLiteral("03-%1").arg(i, 5, 10, QChar(u'0'));
            else if (name == u"Ku_name")
                v = QStringLiteral("นายสมชาย ใจดีมีสุข %1").arg(i);
            else if (name == u"period_pay")
                v = periods[i % 3];
            else if (name == u"P_status")
                v = 1;
            else if (name == u"pay_no")
                v = 12;
            else if (name == u"interes_cal")
                v = QString::number(i % 5);
            else if (dates.contains(name))
                v = QDate(2014, 1, 5).addDays(i % 365).toString(Qt::ISODate);
            else if (types[c] == u"REAL")
                v = 1000.0 + i % 997 + 0.25;
            else if (types[c].startsWith(u"INTEGER"))
                v = i % 2;
            else
                v = name.contains(u"address", Qt::CaseInsensitive) ? address : QStringLiteral("ข้อความของ ") + name;
            // Values are appended in column order, matching the placeholders, and the following
            // exec consumes them.
            ins.addBindValue(v);
        }
        ins.exec();
    }
    db.commit();
}

ReportEngine summaryEngine()
{
    ReportEngine engine;
    engine.setReportFile(folder().path() + QStringLiteral("/PolicySum.rpt"));
    // Every inserted row has P_status 1, so all 20,000 contracts pass the selection.
    engine.setSelectionFormula(QStringLiteral("{Policy.P_status} = TRUE"));
    engine.setOutput(ReportEngine::Output::Pdf, folder().path() + QStringLiteral("/PolicySum.pdf"));
    return engine;
}

void BM_PolicySumToPdf(benchmark::State &state)
{
    setUpFixture();
    // The engine is set up once, outside the timed loop; each print then reads the rows and
    // renders them again.
    ReportEngine engine = summaryEngine();
    for (auto _ : state)
        engine.print();
    // The count comes from the last printed document, a check that all rows were read.
    state.counters["rows"] = engine.lastDocument().recordCount;
}
// Only three iterations, since each one reads and renders 20,000 rows.
BENCHMARK(BM_PolicySumToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PolicySumPreviewFirstPage(benchmark::State &state)
{
    setUpFixture();
    ReportEngine engine = summaryEngine();
    int pages = 0;
    for (auto _ : state) {
        // Each iteration prepares a new document and builds a new preview, so the timed work
        // covers reading, layout at 1200×800 and the first update.
        ReportPreview preview(engine.prepare(), {});
        preview.resize(1200, 800);
        preview.updatePreview();
        pages = preview.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PolicySumPreviewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading the rows and building the document, the part both outputs share.
void BM_PolicySumPrepare(benchmark::State &state)
{
    setUpFixture();
    ReportEngine engine = summaryEngine();
    // Times preparation alone, so it can be compared with the two full outputs above.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.prepare());
}
BENCHMARK(BM_PolicySumPrepare)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
