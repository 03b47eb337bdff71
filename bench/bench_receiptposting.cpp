// Posting a receipt on a lender's whole book: 20,000 contracts with their complete instalment
// cards (about 7 million card rows): planning it from the stored rows and committing it.
// Target: under 50 ms.
#include "benchdata.h"
#include "serverbook.h"

#include "common/database.h"
#include "common/dates.h"
#include "common/sqlquery.h"
#include "payments/amountsdue.h"
#include "payments/paymenttotals.h"
#include "payments/receiptplan.h"
#include "payments/store/paymentstore.h"
#include "payments/store/receiptposting.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>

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
    state.counters["card_rows"] = vonu::scalarSql(db, "SELECT COUNT(*) FROM card")->toDouble();
    vonu::bench::measure(state, [&] {
        QString shown;
        const std::optional<vonu::ReceiptPlan> plan = planFullPayment(store, policyNo, &shown);
        return plan && vonu::PostReceipt(db, *plan, shown);
    }, vonu::bench::Replay::Commit);
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_PostReceiptOnAWholeBook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The same on the book copied into a PostgreSQL server (scripts/bench starts a throw-away cluster
// on this machine): set beside the figure above, the server's cost. Target: within 3 times it.
static void BM_PostReceiptOnAWholeBookOnServer(benchmark::State &state)
{
    const QString folder = vonu::bench::demoFolder(QStringLiteral("book-20000"), 20000, 20000);
    std::optional<QSqlDatabase> book;
    try {
        book = folder.isEmpty() ? std::nullopt
                                : vonu::bench::serverBook(folder, QStringLiteral("book_20000"), QStringLiteral("server-book"));
    } catch (const vonu::Failure &failure) {
        state.SkipWithError(qPrintable(QStringLiteral("the book could not be copied: ") + failure.message()));
        return;
    }
    if (!book) {
        state.SkipWithError("no server (VONU_TEST_SERVER_FILE; scripts/bench starts one)");
        return;
    }
    const QSqlDatabase db = *book;
    const QString policyNo =
        vonu::scalarSql(db, "SELECT MIN(Policy_no) FROM Policy WHERE P_status <> 0 AND interes_cal = '3'")->toString();
    const vonu::PaymentStore store(db);
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QString shown;
        const std::optional<vonu::ReceiptPlan> plan = planFullPayment(store, policyNo, &shown);
        if (!plan || !vonu::PostReceipt(db, *plan, shown)) {
            state.SkipWithError("the receipt was refused");
            return;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(times.back() / 1000);
    }
    state.counters["median_ms"] = vonu::bench::median(times);
    state.counters["low_ms"] = vonu::bench::quartile(times, 1);
    state.counters["high_ms"] = vonu::bench::quartile(times, 3);
}
BENCHMARK(BM_PostReceiptOnAWholeBookOnServer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
