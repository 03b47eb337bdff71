// The customer window on 100,000 customers: opening it (the list is read lazily) and moving to a
// row. Targets: under 300 ms to open, under 20 ms to show a row.
#include "app/demodata.h"
#include "common/session.h"
#include "common/database.h"
#include "customers/ui/customerwindow.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A demo data folder of 100,000 customers, made once, opened as the shared connections.
bool openLargeDemo()
{
    static QTemporaryDir dir;
    static const bool made = vonu::DemoData::make(dir.path(), 100000).isEmpty();
    if (!made)
        return false;
    vonu::LoginState &login = vonu::Session::login();
    login.drivePath = dir.path() + u'/';
    login.loanDbPath = dir.filePath(QStringLiteral("koo.mdb"));
    login.custDbPath = dir.filePath(QStringLiteral("QXcustomer.mdb"));
    login.rights.bk = QStringLiteral("อนุญาต");
    return !vonu::Database::openDatabases(login.loanDbPath, login.custDbPath);
}

} // namespace

static void BM_OpenCustomerWindow(benchmark::State &state)
{
    if (!openLargeDemo()) {
        state.SkipWithError("no demo data");
        return;
    }
    for (auto _ : state) {
        vonu::CustomerWindow window;
        benchmark::DoNotOptimize(window.list().size());
    }
}
BENCHMARK(BM_OpenCustomerWindow)->Unit(benchmark::kMillisecond);

static void BM_MoveToARow(benchmark::State &state)
{
    if (!openLargeDemo()) {
        state.SkipWithError("no demo data");
        return;
    }
    vonu::CustomerWindow window;
    QRandomGenerator random(7);
    for (auto _ : state)
        window.moveTo(random.bounded(window.list().size()));
}
BENCHMARK(BM_MoveToARow)->Unit(benchmark::kMillisecond);
