// The contract window on the demo data: opened for a new contract, from the main menu's
// new-loan button to the confirmation panel.
#include "app/appopener.h"
#include "app/demodata.h"
#include "common/session.h"
#include "common/database.h"
#include "common/singlewindow.h"
#include "contracts/ui/contractwindow.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// The temporary folder and its 40-customer demo data are made on the first call only and kept for
// the whole process. If the making fails, the call returns an empty path.
QString demoFolder()
{
    static QTemporaryDir dir;
    static const bool made = vonu::DemoData::make(dir.path(), 40).isEmpty();
    return made ? dir.path() : QString();
}
} // namespace

static void BM_OpenNewContractWindow(benchmark::State &state)
{
    const QDir folder(demoFolder());
    vonu::Database::openDatabases(folder.filePath("koo.mdb"), folder.filePath("QXcustomer.mdb"));
    vonu::Session::login().rights.policy = QStringLiteral("อนุญาต");
    vonu::AppOpener opener;
    for (auto _ : state) {
        // Each round fills the shared hand-over the way the main menu's new-loan button does, then
        // asks the opener to show the window for a monthly loan.
        vonu::HandOver &h = vonu::Session::handOver();
        h.loanKind = QStringLiteral("Monthly");
        h.policyMode = QStringLiteral("Addnew");
        h.policyPrefix = QStringLiteral("03-");
        opener.showNewContract(vonu::newLoanHandOver(vonu::ContractPeriod::Monthly));
        // Runs the queued events, so the timing includes the work posted while the window opens.
        QApplication::processEvents();
        // Closing the window and deleting it are left out of the timing. The deferred deletes are
        // sent so that the next round starts without the previous window.
        state.PauseTiming();
        vonu::singleWindow<vonu::ContractWindow>()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    vonu::Database::closeAll();
}
BENCHMARK(BM_OpenNewContractWindow)->Unit(benchmark::kMillisecond);
