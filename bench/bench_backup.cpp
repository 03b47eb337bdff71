#include "admin/store/backupcopier.h"
#include "app/demodata.h"

#include "common/settingsfile.h"

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A backup of the large demo data folder (100,000 customers, 20,000 contracts) into a new folder,
// as the backup window runs it; "bar_values" counts the distinct values the progress bar took.
static void BM_BackupLargeDataFolder(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("demo"));
    if (const QString error = vonu::DemoData::make(data, 100000); !error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const vonu::SettingsFile::BackupLists lists = vonu::SettingsFile::readBackupLists(data);
    int run = 0;
    QSet<int> barValues;
    for (auto _ : state) {
        const QString target = dir.filePath(QStringLiteral("backup %1").arg(++run));
        const vonu::BackupResult result = vonu::BackupCopier::run(lists, target, [&](int percent) { barValues.insert(percent); });
        benchmark::DoNotOptimize(result.copied);
    }
    state.counters["bar_values"] = double(barValues.size());
}
BENCHMARK(BM_BackupLargeDataFolder)->Iterations(3)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
