// The contract search on books of 2,000, 20,000 and 100,000 contracts with their complete cards
// (about 350 card rows a contract): Find by a borrower's last name, and the same Find with the
// contract window opened on the contract found. Two names: one that many contracts hold, and one
// that a single contract near the end of the book holds. Target: under 100 ms, and the same
// figure whatever the book's size.
#include "benchdata.h"

#include "common/database.h"
#include "common/messenger.h"
#include "common/session.h"
#include "common/sqlquery.h"
#include "contracts/store/contractsearchstore.h"
#include "contracts/ui/contractsearchwindow.h"
#include "contracts/ui/contractwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

constexpr double SearchTarget = 100;

enum class Name { Shared, Rare };

// A last name of the book of `contracts` contracts as `which` says, or nothing.
QString prepare(int contracts, Name which)
{
    const QString folder = vonu::bench::demoFolder(QStringLiteral("book-%1").arg(contracts), contracts, contracts);
    if (folder.isEmpty() || !vonu::bench::openShared(folder))
        return {};
    vonu::Session::login().rights.policy = vonu::Session::login().rights.blacklist = QStringLiteral("อนุญาต");
    vonu::bench::quietMessages();
    const auto name = which == Name::Shared
        ? vonu::scalarSql(vonu::Database::loan(), "SELECT Ku_Lname FROM Policy WHERE Ku_Lname <> ''"
                                                  " GROUP BY Ku_Lname ORDER BY COUNT(*) DESC LIMIT 1")
        : vonu::scalarSql(vonu::Database::loan(), "SELECT Ku_Lname FROM Policy WHERE Ku_Lname <> ''"
                                                  " GROUP BY Ku_Lname HAVING COUNT(*) = 1 ORDER BY MAX(PID) DESC LIMIT 1");
    return name.value_or(QVariant()).toString();
}

} // namespace

// Args: the book's contracts; 0 a name many contracts hold, 1 a name one contract near the end holds.
static void BM_FindByLastName(benchmark::State &state)
{
    const QString lastName = prepare(int(state.range(0)), state.range(1) == 0 ? Name::Shared : Name::Rare);
    if (lastName.isEmpty()) {
        state.SkipWithError("the book could not be made");
        return;
    }
    const vonu::ContractSearchStore store(vonu::Database::loan());
    vonu::bench::measure(state, [&] { return store.find(vonu::ContractSearchKey::LastName, lastName).has_value(); });
    state.counters["target_ms"] = SearchTarget;
}
BENCHMARK(BM_FindByLastName)
    ->ArgsProduct({{2000, 20000, 100000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// Find pressed in the window: the search, the hand-over and the contract window made and loaded.
static void BM_FindAndOpen(benchmark::State &state)
{
    const QString lastName = prepare(int(state.range(0)), state.range(1) == 0 ? Name::Shared : Name::Rare);
    if (lastName.isEmpty()) {
        state.SkipWithError("the book could not be made");
        return;
    }
    auto *window = new vonu::ContractSearchWindow;
    auto *key = window->findChild<QComboBox *>(QStringLiteral("Combo1"));
    key->setCurrentIndex(3);
    window->findChild<QComboBox *>(QStringLiteral("Combo10"))->setEditText(lastName);
    auto *find = window->findChild<QPushButton *>(QStringLiteral("Command13"));
    vonu::bench::measure(state, [&] {
        find->click();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<vonu::ContractWindow *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    });
    state.counters["target_ms"] = SearchTarget;
    delete window;
}
BENCHMARK(BM_FindAndOpen)
    ->ArgsProduct({{2000, 20000, 100000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
