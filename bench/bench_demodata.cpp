#include "app/demodata.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The large demo data set used by the other benchmarks: 100,000 customers.
static void BM_MakeLargeDemo(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        state.ResumeTiming();
        const QString error = vonu::DemoData::make(dir.filePath(QStringLiteral("demo")), int(state.range(0)));
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_MakeLargeDemo)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);
