// The payment window on a lender's whole book (20,000 contracts, about 7 million card rows):
// finding a contract of some 360 instalments by its number, and opening its payment panel.
// Target: under 100 ms each.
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

// An open full-schedule contract in the middle of the book, or nothing.
QString prepare()
{
    const QString folder = vonu::bench::demoFolder(QStringLiteral("book-20000"), 20000, 20000);
    if (folder.isEmpty() || !vonu::bench::openShared(folder))
        return {};
    vonu::bench::quietMessages();
    return vonu::scalarSql(vonu::Database::loan(),
                           "SELECT Policy_no FROM Policy WHERE P_status <> 0 AND interes_cal = '4' AND pay_no >= 330"
                           " ORDER BY Policy_no LIMIT 1 OFFSET 5000")
        .value_or(QVariant())
        .toString();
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
    static const QString policyNo = prepare();
    if (policyNo.isEmpty()) {
        state.SkipWithError("the book could not be made");
        return;
    }
    Window w(policyNo);
    vonu::bench::measure(state, [&] {
        w.find->click();
        return true;
    });
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_FindAContractAmong20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

static void BM_OpenItsPaymentPanel(benchmark::State &state)
{
    static const QString policyNo = prepare();
    if (policyNo.isEmpty()) {
        state.SkipWithError("the book could not be made");
        return;
    }
    Window w(policyNo);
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
