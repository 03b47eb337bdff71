/*
 * Times two small helpers in tight loops: rounding a twelfth of 1356.12 to the cent, and the baht
 * wording of 2,500,000.75.
 */
#include "common/numbers.h"
#include "common/thaitext.h"

#include <benchmark/benchmark.h>

static void BM_RoundAt(benchmark::State &state)
{
    double v = 1356.12;
    for (auto _ : state)
        benchmark::DoNotOptimize(vonu::RoundAt(v / 12, 0.01));
}
BENCHMARK(BM_RoundAt);

static void BM_BahtText(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(vonu::BahtText(2500000.75));
}
BENCHMARK(BM_BahtText);
