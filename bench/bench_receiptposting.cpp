// Posting a receipt on the large demo data (100,000 customers, 20,000 contracts): planning it
// from the stored rows and committing the posting.
#include "app/demodata.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/sqlquery.h"
#include "payments/amountsdue.h"
#include "payments/paymenttotals.h"
#include "payments/receiptplan.h"
#include "payments/store/paymentstore.h"
#include "payments/store/receiptposting.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString largeDemo()
{
    static QTemporaryDir dir;
    static const bool made = vonu::DemoData::make(dir.path(), 100000).isEmpty()
        && !vonu::Database::openDatabases(dir.filePath("koo.mdb"), dir.filePath("QXcustomer.mdb"));
    return made ? dir.path() : QString();
}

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

static void BM_PostReceiptOnTheLargeDemo(benchmark::State &state)
{
    if (largeDemo().isEmpty()) {
        state.SkipWithError("the large demo data could not be made");
        return;
    }
    const QSqlDatabase db = vonu::Database::loan();
    const QString policyNo =
        vonu::scalarSql(db, "SELECT MIN(Policy_no) FROM Policy WHERE P_status <> 0 AND interes_cal = '3'")->toString();
    const vonu::PaymentStore store(db);
    for (auto _ : state) {
        QString shown;
        const std::optional<vonu::ReceiptPlan> plan = planFullPayment(store, policyNo, &shown);
        if (!plan || !vonu::PostReceipt(db, *plan, shown)) {
            state.SkipWithError("the receipt could not be posted");
            return;
        }
    }
}
BENCHMARK(BM_PostReceiptOnTheLargeDemo)->Unit(benchmark::kMillisecond);
