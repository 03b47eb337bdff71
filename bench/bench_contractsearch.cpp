// The contract search on a lender's whole book (20,000 contracts, about 7 million card rows):
// Find by a borrower's last name (a column without an index), and the same Find with the contract
// window opened on the contract found. Two names: one that many contracts hold (the search stops
// at the first), and one that a single contract near the end of the book holds (the search reads
// the book to it). Target: under 100 ms.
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

enum class Name { Shared, Rare };

// A last name of the book as `which` says, or nothing.
QString prepare(Name which)
{
    const QString folder = vonu::bench::demoFolder(QStringLiteral("book-20000"), 20000, 20000);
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

// Arg 0: a name many contracts hold; 1: a name one contract near the end holds.
static void BM_FindByLastNameAmong20000(benchmark::State &state)
{
    const QString lastName = prepare(state.range(0) == 0 ? Name::Shared : Name::Rare);
    if (lastName.isEmpty()) {
        state.SkipWithError("the book could not be made");
        return;
    }
    const vonu::ContractSearchStore store(vonu::Database::loan());
    vonu::bench::measure(state, [&] { return store.find(vonu::ContractSearchKey::LastName, lastName).has_value(); });
}
BENCHMARK(BM_FindByLastNameAmong20000)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// Find pressed in the window: the search, the hand-over and the contract window made and loaded.
static void BM_FindAndOpenAmong20000(benchmark::State &state)
{
    const QString lastName = prepare(state.range(0) == 0 ? Name::Shared : Name::Rare);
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
    delete window;
}
BENCHMARK(BM_FindAndOpenAmong20000)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
