// Posting a receipt on a lender's whole book (20,000 and 100,000 contracts with their complete
// instalment cards, about 7 and 35 million card rows): planning it from the stored rows and
// committing it, on the open contract whose card has the most unpaid rows (a scheduled contract's
// receipt checks and writes every row after the one it pays). Target: under 50 ms; on a server
// at most three times the figure on the file.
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

// The open contract with the most unpaid card rows (the smallest number of those), named with
// its calculation mode, period and rows for the benchmark's label; nothing for a book without one.
std::optional<QString> longestUnpaidCard(const QSqlDatabase &db, benchmark::State &state)
{
    vonu::SqlQuery longest(db,
                           "SELECT card.Policy_no, COUNT(*) FROM card INNER JOIN Policy ON Policy.Policy_no = card.Policy_no"
                           " WHERE card.recv_no = '-' AND Policy.P_status <> 0 GROUP BY card.Policy_no"
                           " ORDER BY COUNT(*) DESC, card.Policy_no LIMIT 1");
    if (!longest.next())
        return std::nullopt;
    const QString policyNo = longest.at(0).toString();
    const int unpaid = longest.at(1).toInt();
    longest.finish();
    const vonu::PolicyRow contract = *vonu::PaymentStore(db).contract(policyNo);
    const int rows = vonu::scalarSql(db, "SELECT COUNT(*) FROM card WHERE Policy_no = ?", {policyNo})->toInt();
    vonu::bench::nameCase(state, QStringLiteral("the longest unpaid card: %1, mode %2, %3, %4 rows, %5 unpaid")
                                     .arg(policyNo, contract.interes_cal, contract.period_pay)
                                     .arg(rows)
                                     .arg(unpaid));
    return policyNo;
}

QString bookFolder(int contracts)
{
    return vonu::bench::demoFolder(QStringLiteral("book-%1").arg(contracts), contracts, contracts);
}

} // namespace

// Arg: the book's contracts.
static void BM_PostReceiptOnAWholeBook(benchmark::State &state)
{
    const QString folder = bookFolder(int(state.range(0)));
    if (folder.isEmpty() || !vonu::bench::openShared(folder)) {
        state.SkipWithError("the book could not be made");
        return;
    }
    const QSqlDatabase db = vonu::Database::loan();
    const std::optional<QString> policyNo = longestUnpaidCard(db, state);
    if (!policyNo) {
        state.SkipWithError("the book has no open contract with an unpaid row");
        return;
    }
    const vonu::PaymentStore store(db);
    state.counters["card_rows"] = vonu::scalarSql(db, "SELECT COUNT(*) FROM card")->toDouble();
    vonu::bench::measure(state, [&] {
        QString shown;
        const std::optional<vonu::ReceiptPlan> plan = planFullPayment(store, *policyNo, &shown);
        return plan && vonu::PostReceipt(db, *plan, shown);
    }, vonu::bench::Replay::Commit);
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_PostReceiptOnAWholeBook)->Arg(20000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The same on the book copied into a PostgreSQL server (scripts/bench starts a throw-away cluster
// on this machine): set beside the figure above, the server's cost. Target: within 3 times it.
static void BM_PostReceiptOnAWholeBookOnServer(benchmark::State &state)
{
    const int contracts = int(state.range(0));
    const QString folder = bookFolder(contracts);
    std::optional<QSqlDatabase> book;
    try {
        book = folder.isEmpty() ? std::nullopt
                                : vonu::bench::serverBook(folder, QStringLiteral("book_%1").arg(contracts),
                                                          QStringLiteral("server-book-%1").arg(contracts));
    } catch (const vonu::Failure &failure) {
        state.SkipWithError(qPrintable(QStringLiteral("the book could not be copied: ") + failure.message()));
        return;
    }
    if (!book) {
        state.SkipWithError("no server (VONU_TEST_SERVER_FILE; scripts/bench starts one)");
        return;
    }
    const QSqlDatabase db = *book;
    const std::optional<QString> policyNo = longestUnpaidCard(db, state);
    if (!policyNo) {
        state.SkipWithError("the book has no open contract with an unpaid row");
        return;
    }
    const vonu::PaymentStore store(db);
    std::vector<double> times;
    int statements = 0;
    for (auto _ : state) {
        const vonu::bench::StatementCount counted;
        QElapsedTimer timer;
        timer.start();
        QString shown;
        const std::optional<vonu::ReceiptPlan> plan = planFullPayment(store, *policyNo, &shown);
        if (!plan || !vonu::PostReceipt(db, *plan, shown)) {
            state.SkipWithError("the receipt was refused");
            return;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(times.back() / 1000);
        statements = counted.count();
    }
    state.counters["median_ms"] = vonu::bench::median(times);
    state.counters["low_ms"] = vonu::bench::quartile(times, 1);
    state.counters["high_ms"] = vonu::bench::quartile(times, 3);
    state.counters["statements"] = statements;
}
BENCHMARK(BM_PostReceiptOnAWholeBookOnServer)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
