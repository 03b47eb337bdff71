// The interest run over 20,000 open contracts with full instalment cards (twelve rows each, the
// current one unpaid): beside the bare-SQLite yardstick of its own statements (committed, as the
// run commits), and against the floor of a bare UPDATE of the same rows in one transaction.
#include "benchdata.h"

#include "common/database.h"
#include "common/dates.h"
#include "common/preparedsql.h"
#include "common/schema/loanschema.h"
#include "common/sqlquery.h"
#include "payments/store/interestrunstore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Contracts = 20000;
constexpr int RowsPerCard = 12;
// The run date is 30 days after PreviousRun. resetRun sets every contract back to PreviousRun, so
// each round covers the same span.
const QDate RunDate(2024, 3, 31);
const QDate PreviousRun(2024, 3, 1);

// Built once per process behind a static: 20,000 open contracts (P_status 1) of 12 card rows each,
// inserted in a single transaction. Later calls return the same connection.
QSqlDatabase bigLoanDatabase()
{
    static QTemporaryDir dir;
    static QSqlDatabase db = [] {
        const QString path = dir.filePath(QStringLiteral("koo.mdb"));
        vonu::Database::createFile(path);
        QSqlDatabase d = vonu::Database::openPrivate(QStringLiteral("bench-interest"), path);
        vonu::LoanSchema::ensure(d);
        vonu::execSql(d, "UPDATE config_setting SET Cal_Int_Follow = 1");
        vonu::Transaction t(d);
        vonu::PreparedSql contract(d,
                                   "INSERT INTO Policy (Policy_no, P_status, interes_cal, Amount, Int_daily,"
                                   " Fee_daily, plub, last_int_cal, last_cal_after_pay, Ku_name)"
                                   " VALUES (?, 1, ?, 12000, ?, ?, 20, ?, '2023-04-01', 'ผู้กู้ทดสอบ')");
        vonu::PreparedSql card(d,
                               "INSERT INTO card (Policy_no, pay_no, plan_date, YodYokMa, Interest, Fee, plub,"
                               " recv_no, int_yokma, fee_yokma, ton_yokma, plub_yokma, follow_yokma)"
                               " VALUES (?, ?, ?, ?, 100, 40, 0, ?, 50, 20, 0, 10, 0)");
        for (int c = 0; c < Contracts; ++c) {
            const QString number = QStringLiteral("03-%1").arg(c, 6, 10, QLatin1Char('0'));
            // Even-numbered contracts get interest mode "1" with daily amounts 33.5 and 10.25.
            // Odd-numbered ones get mode "2" with 0.05 and 0.0333333. These two modes are the ones
            // the bare UPDATE selects.
            const bool flat = c % 2 == 0;
            contract.run({number, flat ? QStringLiteral("1") : QStringLiteral("2"), flat ? 33.5 : 0.05, flat ? 10.25 : 0.0333333,
                          vonu::IsoDate(PreviousRun)});
            // Rows are planned a month apart, from 2023-05-01 to 2024-04-01. YodYokMa falls by
            // 1,000 a row: 12,000 on row 1 and 1,000 on row 12. Only row 12 gets recv_no "-",
            // which marks the unpaid current row.
            for (int r = 1; r <= RowsPerCard; ++r)
                card.run({number, r, vonu::IsoDate(QDate(2023, 4, 1).addMonths(r)), 12000 - 1000 * (r - 1),
                          r < RowsPerCard ? QStringLiteral("RC%1-%2").arg(c).arg(r) : QStringLiteral("-")});
        }
        t.commit();
        return d;
    }();
    return db;
}

// Resets only last_int_cal. Card rows keep whatever earlier rounds wrote to them.
void resetRun(const QSqlDatabase &db)
{
    vonu::execSql(db, "UPDATE Policy SET last_int_cal = ?", {vonu::IsoDate(PreviousRun)});
}

void BM_InterestRun20kContracts(benchmark::State &state)
{
    const QSqlDatabase db = bigLoanDatabase();
    vonu::InterestRunStore store(db);
    // A round counts as good only when the run reports all 20,000 contracts as changed.
    vonu::bench::measure(
        state,
        [&] { return store.run({RunDate, QStringLiteral("E01"), QString()})->changed == Contracts; },
        vonu::bench::Replay::Commit, [&] { resetRun(db); });
}
BENCHMARK(BM_InterestRun20kContracts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// The floor: the same unpaid rows and contracts written by two plain UPDATE statements.
void BM_BareUpdateOfTheSameRows(benchmark::State &state)
{
    const QSqlDatabase db = bigLoanDatabase();
    for (auto _ : state) {
        state.PauseTiming();
        resetRun(db);
        state.ResumeTiming();
        // Both statements share one transaction and one commit, to match the committed writes of
        // the store's run.
        vonu::Transaction t(db);
        // Selects the "-" row of each open contract in mode "1" or "2": one row per contract,
        // 20,000 rows in all.
        vonu::execSql(db,
                      "UPDATE card SET Interest = Interest + 1, Fee = Fee + 1, plub = plub + 1, ton_yokma = ton_yokma,"
                      " int_yokma = int_yokma + 1, fee_yokma = fee_yokma + 1, plub_yokma = plub_yokma,"
                      " follow_yokma = follow_yokma, C_Note = ? WHERE recv_no = '-' AND Policy_no IN"
                      " (SELECT Policy_no FROM Policy WHERE P_status <> 0 AND interes_cal IN ('1', '2'))",
                      {QStringLiteral("ดบ และ ธน")});
        vonu::execSql(db, "UPDATE Policy SET last_int_cal = ? WHERE P_status <> 0 AND interes_cal IN ('1', '2')",
                      {vonu::IsoDate(RunDate)});
        t.commit();
    }
}
// Timed by the library's own clock for at least two seconds, instead of the run's seven manually
// timed rounds.
BENCHMARK(BM_BareUpdateOfTheSameRows)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
