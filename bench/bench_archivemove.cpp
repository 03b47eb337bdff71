// Moving 5,000 closed contracts of 60 card rows each to the archive (each contract copied,
// checked and deleted atomically across the two files), and back; and one contract at a time,
// a closed full schedule of 360 rows (the longest card a closed contract ordinarily has), beside
// the bare-SQLite yardstick of its statements, committed as the move commits.
#include "benchdata.h"

#include "common/database.h"
#include "common/preparedsql.h"
#include "common/schema/archiveschema.h"
#include "common/schema/loanschema.h"
#include "common/sqlquery.h"
#include "payments/store/archivemove.h"

#include <QTemporaryDir>

#include <map>
#include <memory>

#include <benchmark/benchmark.h>

namespace {

constexpr int Contracts = 5000;
constexpr int RowsPerCard = 60;
constexpr int LongCards = 40; // enough for the single moves and the yardstick's rounds
constexpr int LongCardRows = 360;

struct Files
{
    QString loan;
    QString archive;
    QStringList numbers;
};

// Made once for each size: a loan database of `contracts` closed contracts of `rows` card rows
// each and an empty archive.
const Files &files(int contracts = Contracts, int rows = RowsPerCard)
{
    static std::map<std::pair<int, int>, std::pair<std::unique_ptr<QTemporaryDir>, Files>> made;
    auto &[dir, f] = made[{contracts, rows}];
    if (dir)
        return f;
    dir = std::make_unique<QTemporaryDir>();
    const QString tag = QStringLiteral("%1-%2").arg(contracts).arg(rows);
    f = {dir->filePath(QStringLiteral("koo.mdb")), dir->filePath(QStringLiteral("ClosedPolicy.mdb")), {}};
    vonu::Database::createFile(f.loan);
    vonu::Database::createFile(f.archive);
    vonu::ArchiveSchema::ensure(vonu::Database::openPrivate(QStringLiteral("bench-archive-") + tag, f.archive));
    QSqlDatabase::removeDatabase(QStringLiteral("bench-archive-") + tag);
    QSqlDatabase d = vonu::Database::openPrivate(QStringLiteral("bench-loan-") + tag, f.loan);
    vonu::LoanSchema::ensure(d);
    vonu::Transaction t(d);
    vonu::PreparedSql contract(
        d,
        "INSERT INTO Policy (Policy_no, P_status, interes_cal, Amount, Ku_name, Policy_date, Close_date)"
        " VALUES (?, 0, '4', 12000, 'ผู้กู้ทดสอบ', '2019-01-05', '2024-01-05')");
    vonu::PreparedSql card(
        d,
        "INSERT INTO card (Policy_no, pay_no, plan_date, pay_date, YodYokMa, deduc, Interest, Fee, Net_pay,"
        " Balance, recv_no, EN_recv, wordsay)"
        " VALUES (?, ?, '2019-02-05', '2019-02-05', 12000, 200, 50, 20, 270, 11800, ?, 'E01', 'สองร้อยเจ็ดสิบบาทถ้วน')");
    for (int c = 0; c < contracts; ++c) {
        const QString number = QStringLiteral("03-%1").arg(c, 6, 10, QLatin1Char('0'));
        f.numbers << number;
        contract.run({number});
        for (int r = 1; r <= rows; ++r)
            card.run({number, r, QStringLiteral("RC%1-%2").arg(c).arg(r)});
    }
    t.commit();
    return f;
}

void BM_MoveToArchive5kContracts(benchmark::State &state)
{
    const Files &f = files();
    const vonu::ArchiveMove move(f.loan, f.archive);
    for (auto _ : state) {
        const vonu::ArchiveMoveOutcome out = move.run(vonu::ArchiveMove::Direction::ToArchive, f.numbers);
        if (out.moved.size() != Contracts) {
            state.SkipWithError(qPrintable(QStringLiteral("not every contract moved: ") + out.error));
            break;
        }
        state.PauseTiming();
        move.run(vonu::ArchiveMove::Direction::FromArchive, f.numbers);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MoveToArchive5kContracts)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_MoveBack5kContracts(benchmark::State &state)
{
    const Files &f = files();
    const vonu::ArchiveMove move(f.loan, f.archive);
    for (auto _ : state) {
        state.PauseTiming();
        move.run(vonu::ArchiveMove::Direction::ToArchive, f.numbers);
        state.ResumeTiming();
        const vonu::ArchiveMoveOutcome out = move.run(vonu::ArchiveMove::Direction::FromArchive, f.numbers);
        if (out.moved.size() != Contracts) {
            state.SkipWithError(qPrintable(QStringLiteral("not every contract moved: ") + out.error));
            break;
        }
    }
}
BENCHMARK(BM_MoveBack5kContracts)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One contract per move, the next one each time (the yardstick's rounds take the ones after);
// all of them moved back at the end.
void BM_MoveOneContractToArchive(benchmark::State &state)
{
    const Files &f = files(LongCards, LongCardRows);
    vonu::bench::nameCase(state, QStringLiteral("a closed contract of %1 card rows").arg(LongCardRows));
    const vonu::ArchiveMove move(f.loan, f.archive);
    int next = 0;
    vonu::bench::measure(
        state,
        [&] {
            const QStringList one{f.numbers.at(next++)};
            return move.run(vonu::ArchiveMove::Direction::ToArchive, one).moved.size() == 1;
        },
        vonu::bench::Replay::Commit);
    move.run(vonu::ArchiveMove::Direction::FromArchive, f.numbers.mid(0, next));
}
BENCHMARK(BM_MoveOneContractToArchive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
