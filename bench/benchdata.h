#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <benchmark/benchmark.h>

#include <functional>

struct sqlite3;
#include <vector>

namespace vonu::bench {

// A demo data folder for the benchmarks, made on first use (DemoData::make) under the folder
// named by VONU_BENCH_DATA, or build/bench-data, and kept there for later runs: the large ones
// take a minute to make. Empty when it could not be made.
QString demoFolder(const QString &name, int customers, int contracts);

// Opens a folder's loan and customer databases as the program's shared connections (and sets
// the session's paths and the rights the daily windows ask for); false when that fails.
bool openShared(const QString &folder);

// Message boxes answer Ok at once, so a window's messages never stop a benchmark.
void quietMessages();

// How a replay ends: a read is rolled back; a write commits, as the program's own action does
// (the commit, with its flush to disk, is most of a write's time). A committed replay writes its
// rows a second time into the benchmark's scratch book; a statement that the rows already there
// refuse still counts with the time it took.
enum class Replay { Rollback, Commit };

// The bare-SQLite yardstick: the statements an action ran through the data layer, with their
// values, replayed on a plain SQLite connection to the same files (no Qt), inside one
// transaction per file.
class Yardstick
{
public:
    // Runs `action` once and keeps every statement it ran. To be replayed with Commit, the
    // action's own commit is withheld (its transaction rolled back).
    static Yardstick record(const std::function<void()> &action, Replay replay = Replay::Rollback);
    // Milliseconds of each of `times` replays of all of them.
    std::vector<double> replayMs(int times = 5, Replay replay = Replay::Rollback) const;
    int statements() const { return int(m_statements.size()); }

private:
    struct Statement
    {
        QString file;
        QString sql;
        QVariantList values;
    };
    std::vector<Statement> m_statements;

    static void run(sqlite3 *db, const Statement &s);
};

// Runs `action` once per iteration of `state`, timed by hand, then records its statements and
// replays them bare. Counters, which scripts/bench prints: median_ms with low_ms and high_ms (the
// quartiles of the iterations: the middle half of them lies between), yardstick_ms with
// yardstick_low_ms and yardstick_high_ms (of the replays), ratio (the medians divided). `action`
// returns false to stop with an error. `prepare`, when given, runs untimed before each iteration
// and each recording (e.g. to undo a run).
void measure(benchmark::State &state, const std::function<bool()> &action, Replay replay = Replay::Rollback,
             const std::function<void()> &prepare = {});

// The case a benchmark takes, in its label (scripts/bench prints it under the figure).
void nameCase(benchmark::State &state, const QString &text);

// The statements the data layer runs while one is alive, but for transaction control (BEGIN,
// COMMIT, ROLLBACK): counted as the yardstick counts them.
class StatementCount
{
public:
    StatementCount();
    ~StatementCount();
    StatementCount(const StatementCount &) = delete;
    StatementCount &operator=(const StatementCount &) = delete;
    int count() const { return m_count; }

private:
    int m_count = 0;
};

// The middle value (the upper one of an even count); 0 for none.
double median(std::vector<double> values);

// The value a quarter (`quarter` 1) or three quarters (3) of the way up the sorted values; 0 for none.
double quartile(std::vector<double> values, int quarter);

} // namespace vonu::bench
