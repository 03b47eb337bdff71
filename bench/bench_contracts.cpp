/*
 * Times building a new contract's card rows and the three instalment calculators on fixed inputs.
 * Each iteration repeats the same computation on the same input, so the figures measure the work
 * alone.
 */
#include "contracts/cardrows.h"
#include "contracts/instalmentcalculator.h"

#include <benchmark/benchmark.h>

using namespace vonu;

// A 30-year monthly schedule of a mode "4" contract: 360 card rows.
static void BM_FullSchedule360(benchmark::State &state)
{
    // The figures agree with each other. Each period, 1,000,000 / 360 ≈ 2,777.78 of principal,
    // plus 1,500 interest and 222.22 fee, makes the 4,500 instalment. 360 instalments of 4,500
    // make the 1,620,000 total payback.
    const CardInput in{.Policy_no = QStringLiteral("67-03-03-0123"),
                       .Amount = 1000000,
                       .ppp = 4500,
                       .pay_no = 360,
                       .total_payback = 1620000,
                       .Int_Periodly = 1500,
                       .Fee_periodly = 222.22,
                       .Policy_date = QDate(2024, 3, 1),
                       .period = ContractPeriod::Monthly,
                       .mode = InterestMethod::FlatFixedAtOpening};
    for (auto _ : state)
        benchmark::DoNotOptimize(NewContractCardRows(in));
}
BENCHMARK(BM_FullSchedule360)->Unit(benchmark::kMicrosecond);

// The three calculators for one contract, once in each family.
static void BM_ThreeCalculators(benchmark::State &state)
{
    // Arg 0 gives the flat-when-paid method and Arg 1 the reducing-in-advance method, so each
    // calculator is timed once in each family.
    InstalmentInput in{.Amount = 10000,
                       .pay_no = 12,
                       .Interest_rate = 12,
                       .Fee_rate = 1,
                       .mode = state.range(0) ? InterestMethod::ReducingInAdvance : InterestMethod::FlatWhenPaid,
                       .period = ContractPeriod::Monthly};
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalculateInstalment(Calculator::Cal1, in));
        benchmark::DoNotOptimize(CalculateInstalment(Calculator::Cal2, in));
        benchmark::DoNotOptimize(CalculateInstalment(Calculator::Cal3, in));
    }
}
BENCHMARK(BM_ThreeCalculators)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
