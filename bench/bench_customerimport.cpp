// The customer import of a full workbook: 3999 customers read from an .xlsx and stored into a
// customer table, first empty (every row added), then holding them (every row found and
// updated). Target: under 5 s.
#include "app/datafolder.h"
#include "common/database.h"
#include "common/sqlquery.h"
#include "customers/customersheet.h"
#include "customers/store/customertransfer.h"
#include "customers/workbook/customerlistsheet.h"
#include "customers/workbook/workbookreader.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Holds a temporary folder with a customer database and a workbook of 3,999 generated customers.
// The connection stays open while the object lives, so each round reuses it.
struct ImportFolder
{
    QTemporaryDir dir;
    QString workbook;
    QSqlDatabase db;

    ImportFolder()
    {
        const QString cust = dir.filePath(QStringLiteral("QXcustomer.mdb"));
        // If the database cannot be made, the constructor returns at once, leaving db unopened and
        // workbook empty.
        if (!vonu::DataFolder::createMissingDatabases({}, cust, {}).isEmpty())
            return;
        // The connection name carries the object's address, so two folders alive at the same time
        // get distinct connection names.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("import%1").arg(quintptr(this)));
        db.setDatabaseName(cust);
        db.open();
        QList<vonu::CustomerRow> rows;
        // Codes run from "1" to "3999". Every row shares the same birthday, age, citizen ID and
        // address; only the code and the name differ.
        for (int i = 1; i <= 3999; ++i) {
            vonu::CustomerRow r;
            r.set(u"C_code", QString::number(i));
            r.set(u"C_prename", QStringLiteral("นาย"));
            r.set(u"C_name", QStringLiteral("ลูกค้า ทดสอบ %1").arg(i));
            r.set(u"birthday", QStringLiteral("1980-05-17"));
            r.set(u"C_age", 44);
            r.set(u"C_ID", QStringLiteral("0105512345678"));
            r.set(u"C_Province", QStringLiteral("เชียงใหม่"));
            r.set(u"email", QStringLiteral("someone@example.th"));
            r.set(u"Full_address1", QStringLiteral("99/1 หมู่ 3"));
            rows.append(r);
        }
        workbook = dir.filePath(QStringLiteral("customers.xlsx"));
        vonu::WriteCustomerListWorkbook(workbook, rows);
    }
};

// Reads the .xlsx again on every call, so the timing covers parsing the workbook as well as
// storing the rows. The stored count is passed to DoNotOptimize so the result is kept.
void importOnce(ImportFolder &folder)
{
    const QList<vonu::CustomerSheet::ImportRow> rows = vonu::CustomerSheet::importRows(
        vonu::ReadWorkbookSheet(folder.workbook, vonu::CustomerSheet::ReadRows, vonu::CustomerSheet::ReadColumns));
    benchmark::DoNotOptimize(vonu::CustomerTransfer(folder.db).import(rows, QDate(2024, 5, 17)).stored);
}

} // namespace

static void BM_ImportIntoEmptyTable(benchmark::State &state)
{
    ImportFolder folder;
    for (auto _ : state) {
        // The table is emptied outside the timing, so every timed round adds all 3,999 rows.
        state.PauseTiming();
        vonu::execSql(folder.db, "DELETE FROM Customer");
        state.ResumeTiming();
        importOnce(folder);
    }
}
BENCHMARK(BM_ImportIntoEmptyTable)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ImportOverSameCustomers(benchmark::State &state)
{
    ImportFolder folder;
    // One untimed import first fills the table, so every timed round finds each customer and
    // updates it.
    importOnce(folder);
    for (auto _ : state)
        importOnce(folder);
}
BENCHMARK(BM_ImportOverSameCustomers)->Unit(benchmark::kMillisecond)->Iterations(3);
