// Posting a receipt on a lender's whole book: 20,000 contracts with their complete instalment
// cards (about 7 million card rows): planning it from the stored rows and committing it.
// Target: under 50 ms.
#include "benchdata.h"

#include "common/database.h"
#include "common/dates.h"
#include "common/sqlquery.h"
#include "payments/amountsdue.h"
#include "payments/paymenttotals.h"
#include "payments/receiptplan.h"
#include "payments/store/paymentstore.h"
#include "payments/store/receiptposting.h"

#include <benchmark/benchmark.h>

namespace {

// Everything due on the contract's current instalment, paid: the receipt plan.
std::optional<vonu::ReceiptPlan> planFullPayment(const vonu::PaymentStore &store, const QString &policyNo,
                                                 QString *shownReceiptNo)
{
    static std::vector<vonu::CardRow> cards;
    cards = store.cards(policyNo);
    vonu::AmountsDueInput in;
    in.policy = *store.contract(policyNo);
    in.cards = cards;
    in.settings = store.settings();
    in.cutOffDate = in.receiptDate = vonu::Clock::today();
    in.operatorCode = QStringLiteral("admin");
    const vonu::Result<vonu::AmountsDue> due = vonu::ComputeAmountsDue(in);
    if (!due)
        return std::nullopt;
    vonu::PaymentPanel panel = due->panel;
    vonu::CarryForward(panel);
    panel.total = vonu::TotalText(panel);
    *shownReceiptNo = panel.receiptNo;
    const vonu::Result<vonu::ReceiptPlan> plan =
        vonu::PlanReceipt({in.policy, cards, due->rowIndex, panel, vonu::Clock::today(), in.operatorCode});
    return plan ? std::optional<vonu::ReceiptPlan>(*plan) : std::nullopt;
}

} // namespace

static void BM_PostReceiptOnAWholeBook(benchmark::State &state)
{
    const QString folder = vonu::bench::demoFolder(QStringLiteral("book-20000"), 20000, 20000);
    if (folder.isEmpty() || !vonu::bench::openShared(folder)) {
        state.SkipWithError("the book could not be made");
        return;
    }
    const QSqlDatabase db = vonu::Database::loan();
    const QString policyNo =
        vonu::scalarSql(db, "SELECT MIN(Policy_no) FROM Policy WHERE P_status <> 0 AND interes_cal = '3'")->toString();
    const vonu::PaymentStore store(db);
    state.counters["card_rows"] = vonu::scalarSql(db, "SELECT MAX(ID) FROM card")->toDouble();
    vonu::bench::measure(state, [&] {
        QString shown;
        const std::optional<vonu::ReceiptPlan> plan = planFullPayment(store, policyNo, &shown);
        return plan && vonu::PostReceipt(db, *plan, shown);
    });
}
BENCHMARK(BM_PostReceiptOnAWholeBook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
