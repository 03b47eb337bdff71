// The payment window on a lender's whole book (20,000 contracts, about 7 million card rows):
// finding the open contract with the longest card by its number, and opening its payment panel
// (the grid shows every row; the panel looks for the first unpaid one). Target: under 100 ms each.
#include "benchdata.h"

#include "common/database.h"
#include "common/messenger.h"
#include "common/sqlquery.h"
#include "payments/ui/paymentwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

struct Case
{
    QString policyNo;
    QString label;
};

// The open contract with the most card rows (of those, the one with the most paid, whose first
// unpaid row lies farthest down), or nothing; looked for once.
Case longestCard()
{
    const QString folder = vonu::bench::demoFolder(QStringLiteral("book-20000"), 20000, 20000);
    if (folder.isEmpty() || !vonu::bench::openShared(folder))
        return {};
    vonu::bench::quietMessages();
    vonu::SqlQuery longest(vonu::Database::loan(),
                           "SELECT card.Policy_no, COUNT(*), SUM(card.recv_no <> '-') FROM card"
                           " INNER JOIN Policy ON Policy.Policy_no = card.Policy_no WHERE Policy.P_status <> 0"
                           " GROUP BY card.Policy_no ORDER BY 2 DESC, 3 DESC, card.Policy_no LIMIT 1");
    if (!longest.next())
        return {};
    return {longest.at(0).toString(),
            QStringLiteral("the longest open card: %1, %2 rows, %3 paid").arg(longest.at(0).toString()).arg(longest.at(1).toInt()).arg(
                longest.at(2).toInt())};
}

const Case &prepare()
{
    static const Case taken = longestCard();
    return taken;
}

struct Window
{
    vonu::PaymentWindow *window = vonu::PaymentWindow::openOnSearch();
    QPushButton *find = nullptr;
    QPushButton *pay = nullptr;
    QLineEdit *shownNo = nullptr;

    explicit Window(const QString &policyNo)
    {
        auto *key = window->findChild<QComboBox *>(QStringLiteral("Combo1"));
        key->setCurrentIndex(0);
        emit key->activated(0);
        window->findChild<QComboBox *>(QStringLiteral("Combo3"))->setEditText(policyNo);
        find = window->findChild<QPushButton *>(QStringLiteral("Command13"));
        pay = window->findChild<QPushButton *>(QStringLiteral("Command1"));
    }
    ~Window() { delete window; }
};

} // namespace

static void BM_FindAContractAmong20000(benchmark::State &state)
{
    const Case &taken = prepare();
    if (taken.policyNo.isEmpty()) {
        state.SkipWithError("the book could not be made");
        return;
    }
    vonu::bench::nameCase(state, taken.label);
    Window w(taken.policyNo);
    vonu::bench::measure(state, [&] {
        w.find->click();
        return true;
    });
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_FindAContractAmong20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

static void BM_OpenItsPaymentPanel(benchmark::State &state)
{
    const Case &taken = prepare();
    if (taken.policyNo.isEmpty()) {
        state.SkipWithError("the book could not be made");
        return;
    }
    vonu::bench::nameCase(state, taken.label);
    Window w(taken.policyNo);
    w.find->click();
    auto *due = w.window->findChild<QLineEdit *>(QStringLiteral("Text5"));
    vonu::bench::measure(state, [&] {
        w.pay->click();
        const bool opened = !due->text().isEmpty();
        w.find->click(); // shows the contract again, the panel closed
        return opened;
    });
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_OpenItsPaymentPanel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
