// The open-contract summary over 20,000 open contracts: rendered to PDF, and the preview up to
// its first page.
#include "common/report/reportengine.h"
#include "common/report/reportfiles.h"
#include "common/report/reportpreview.h"
#include "common/report/reportrenderer.h"

#include "common/database.h"
#include "common/sqlquery.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vonu;
using namespace vonu::report;

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void setUpFixture()
{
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
    QSqlQuery q(db);
    q.exec("CREATE TABLE Policy (PID INTEGER PRIMARY KEY, Policy_no TEXT, Ku_name TEXT, Amount DOUBLE, ppp DOUBLE, "
           "pay_no INTEGER, period_pay TEXT, P_status BOOLEAN, total_payback DOUBLE, Policy_date TEXT, End_date TEXT, last_pay TEXT)");
    db.transaction();
    QSqlQuery ins(db);
    ins.prepare("INSERT INTO Policy VALUES (NULL, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)");
    const QStringList periods = {QStringLiteral("วัน"), QStringLiteral("สัปดาห์"), QStringLiteral("เดือน")};
    for (int i = 0; i < 20000; ++i) {
        ins.addBindValue(QStringLiteral("03-%1").arg(i, 5, 10, QChar(u'0')));
        ins.addBindValue(QStringLiteral("นายสมชาย ใจดีมีสุข %1").arg(i));
        ins.addBindValue(10000.0 + i);
        ins.addBindValue(1000.0);
        ins.addBindValue(12);
        ins.addBindValue(periods[i % 3]);
        ins.addBindValue(12000.0 + i);
        ins.addBindValue(QStringLiteral("2014-01-05"));
        ins.addBindValue(QStringLiteral("2015-01-05"));
        ins.addBindValue(QStringLiteral("2014-02-05"));
        ins.exec();
    }
    db.commit();
}

ReportEngine summaryEngine()
{
    ReportEngine engine;
    engine.setReportFile(folder().path() + QStringLiteral("/PolicySum.rpt"));
    engine.setSelectionFormula(QStringLiteral("{Policy.P_status} = TRUE"));
    engine.setOutput(ReportEngine::Output::Pdf, folder().path() + QStringLiteral("/PolicySum.pdf"));
    return engine;
}

void BM_PolicySumToPdf(benchmark::State &state)
{
    setUpFixture();
    ReportEngine engine = summaryEngine();
    for (auto _ : state)
        engine.print();
    state.counters["rows"] = engine.lastDocument().recordCount;
}
BENCHMARK(BM_PolicySumToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PolicySumPreviewFirstPage(benchmark::State &state)
{
    setUpFixture();
    ReportEngine engine = summaryEngine();
    int pages = 0;
    for (auto _ : state) {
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
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.prepare());
}
BENCHMARK(BM_PolicySumPrepare)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
