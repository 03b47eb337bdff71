/*
 * Times two in-memory calculations with no database: ComputeAmountsDue over a generated 360-row
 * card, and InterestRun::compute over 100,000 generated rows. All input is built once, before each
 * timed loop, so only the calculations themselves are measured.
 */
#include "payments/amountsdue.h"
#include "payments/interestrun.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace vonu;

namespace {

// Every row but the last is paid. With rows = 360, rows 1..359 carry receipts and row 360 holds
// the unpaid mark with YodYokMa 1,000 (360,000 less 1,000 per earlier row). Plan dates are 30 days
// apart, starting at 2024-01-31.
std::vector<CardRow> card(int rows)
{
    std::vector<CardRow> out;
    double balance = 360000;
    for (int i = 1; i <= rows; ++i) {
        CardRow r;
        r.ID = i;
        r.Policy_no = QStringLiteral("03-6701001");
        r.pay_no = i;
        r.plan_date = QDate(2024, 1, 1).addDays(30 * i);
        r.YodYokMa = balance;
        r.deduc = 1000;
        r.Interest = 100;
        r.Fee = 50;
        r.int_yokma = 120;
        r.fee_yokma = 30;
        r.plub_yokma = 0;
        r.follow_yokma = 0;
        r.last_cal_after_pay = r.plan_date.addDays(-30);
        r.recv_no = i < rows ? QStringLiteral("RC%1").arg(i) : CardRow::UnpaidMark;
        balance -= 1000;
        out.push_back(r);
    }
    return out;
}

void BM_AmountsDue360Rows(benchmark::State &state)
{
    const std::vector<CardRow> rows = card(360);
    AmountsDueInput input;
    input.policy.interes_cal = QStringLiteral("4"); // searches the card for the first unpaid row
    input.policy.period_pay = QStringLiteral("เดือน");
    input.policy.TAX_Type = 1;
    input.policy.Plub_percent = true;
    input.policy.plub = 15;
    input.policy.Int_daily = 0.05;
    input.policy.Fee_daily = 0.01;
    input.cards = rows;
    input.settings.Cal_Int_Follow = true;
    input.settings.pre_recv1 = QStringLiteral("RC");
    input.settings.run_recv = 1250;
    // Row 360's plan date is 10,800 days after 2024-01-01, in 2053, so this cut-off lies after
    // every row.
    input.cutOffDate = QDate(2054, 1, 1);
    input.receiptDate = QDate(2054, 1, 1);
    input.operatorCode = QStringLiteral("E01");
    // DoNotOptimize keeps each result, so the computation cannot be dropped as unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeAmountsDue(input));
}
BENCHMARK(BM_AmountsDue360Rows)->Unit(benchmark::kMicrosecond);

void BM_InterestRun100kRows(benchmark::State &state)
{
    // Indexes cycle through patterns so the rows differ. Odd rows use mode "1" with large daily
    // amounts; even rows use mode "2" with small ones. A carried interest amount is set when i % 3
    // == 0, a fee amount when i % 5 == 0, and plan dates fall within ±45 days of 2024-03-01.
    std::vector<InterestRunRow> rows(100000);
    for (int i = 0; i < int(rows.size()); ++i) {
        InterestRunRow &r = rows[std::size_t(i)];
        r.interes_cal = i % 2 ? QStringLiteral("1") : QStringLiteral("2");
        r.Int_daily = i % 2 ? 33.5 : 0.05;
        r.Fee_daily = i % 2 ? 10.25 : 0.0333333;
        r.policyPlub = 20;
        r.last_int_cal = QDate(2024, 3, 1).addDays(-(i % 60));
        r.last_cal_after_pay = QDate(2023, 1, 1).addDays(i % 700);
        r.plan_date = QDate(2024, 3, 1).addDays(i % 90 - 45);
        r.YodYokMa = 10000 + i % 5000;
        r.int_yokma = i % 3 ? 0.0 : 250.0;
        r.fee_yokma = i % 5 ? 0.0 : 75.0;
        r.ton_yokma = 0;
        r.plub_yokma = 0;
        r.follow_yokma = 0;
    }
    for (auto _ : state) {
        // The run is constructed inside the timed loop, so its construction cost is counted along
        // with the 100,000 compute calls.
        const InterestRun run(QDate(2024, 3, 31), true);
        for (const InterestRunRow &r : rows)
            benchmark::DoNotOptimize(run.compute(r));
    }
}
BENCHMARK(BM_InterestRun100kRows)->Unit(benchmark::kMillisecond);

} // namespace
