// Cancelling the newest payment of a contract whose card has 360 paid instalments and its new
// unpaid row, among 200 such contracts (about 72,000 card rows, each paid row with its snapshot).
// Target: under 50 ms.
#include "common/database.h"
#include "common/dates.h"
#include "common/preparedsql.h"
#include "common/schema/loanschema.h"
#include "common/sqlquery.h"
#include "payments/store/paymentcancel.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Each contract gets PaidRows + 1 card rows, so 200 × 361 = 72,200 rows in all.
constexpr int Contracts = 200;
constexpr int PaidRows = 360;
// Follows the number format built in the setup loop: contract index c = 100 gives "03-000100", a
// contract in the middle of the 200.
const QString Measured = QStringLiteral("03-000100");

QSqlDatabase cardsDatabase()
{
    // Both statics are built on the first call only, so every iteration reuses one file. The
    // directory lives to program exit, so the file outlives the setup lambda.
    static QTemporaryDir dir;
    static QSqlDatabase db = [] {
        const QString path = dir.filePath(QStringLiteral("koo.mdb"));
        vonu::Database::createFile(path);
        QSqlDatabase d = vonu::Database::openPrivate(QStringLiteral("bench-cancel"), path);
        vonu::LoanSchema::ensure(d);
        // All 200 contracts are inserted inside this one transaction, committed after the loop.
        vonu::Transaction t(d);
        vonu::PreparedSql contract(d,
                                   "INSERT INTO Policy (Policy_no, P_status, interes_cal, Amount, Int_daily, Fee_daily, plub,"
                                   " Ku_name) VALUES (?, 1, '3', 360000, 0.05, 0.01, 20, 'ผู้กู้ทดสอบ')");
        vonu::PreparedSql card(d,
                               "INSERT INTO card (Policy_no, pay_no, plan_date, pay_date, YodYokMa, Balance, deduc, Interest,"
                               " Fee, recv_no) VALUES (?, ?, ?, ?, ?, ?, 1000, 100, 40, ?)");
        // Runs after a contract's own card rows are inserted. It copies up to 100 of its newest
        // paid rows (pay_no 360 down to 261) into LatestPayment, with the card row's ID as PayId
        // and YodYokMa used for both amounts.
        vonu::PreparedSql snapshot(d,
                                   "INSERT INTO LatestPayment (Policy_no, pay_no, plan_date, YodYokMa, Balance, recv_no, PayId)"
                                   " SELECT Policy_no, pay_no, plan_date, YodYokMa, YodYokMa, '-', ID FROM card"
                                   " WHERE Policy_no = ? AND recv_no <> '-' ORDER BY pay_no DESC LIMIT 100");
        for (int c = 0; c < Contracts; ++c) {
            const QString number = QStringLiteral("03-%1").arg(c, 6, 10, QLatin1Char('0'));
            contract.run({number});
            // r runs from 1 to 361. Rows 1..360 get a pay date and a receipt "RC<c>-<r>"; row 361
            // gets an empty pay date and "-", which is what the snapshot query treats as unpaid.
            for (int r = 1; r <= PaidRows + 1; ++r) {
                const QDate due = QDate(1995, 1, 1).addMonths(r);
                // With PaidRows = 360: r = 1 gives balance 360,000 and YodYokMa 361,000; r = 360
                // gives 1,000 and 2,000; r = 361 gives 0 and 1,000.
                const double balance = 1000.0 * (PaidRows + 1 - r);
                card.run({number, r, vonu::IsoDate(due), r <= PaidRows ? vonu::IsoDate(due) : QString(), balance + 1000, balance,
                          r <= PaidRows ? QStringLiteral("RC%1-%2").arg(c).arg(r) : QStringLiteral("-")});
            }
            snapshot.run({number});
        }
        t.commit();
        return d;
    }();
    return db;
}

// The measured contract as its newest payment left it: the paid row, its snapshot, the new row.
void repay(const QSqlDatabase &db)
{
    // The test is whether any LatestPayment row still refers to the paid row. On the first
    // iteration the setup's snapshot exists, so nothing is written. Later iterations rebuild the
    // paid mark, the snapshot and row 361 only when that reference is gone.
    vonu::Transaction t(db);
    const qint64 paid =
        vonu::scalarSql(db, "SELECT ID FROM card WHERE Policy_no = ? AND pay_no = ?", {Measured, PaidRows})->toLongLong();
    if (vonu::scalarSql(db, "SELECT COUNT(*) FROM LatestPayment WHERE PayId = ?", {paid})->toInt() == 0) {
        vonu::execSql(db, "UPDATE card SET recv_no = 'RC-again' WHERE ID = ?", {paid});
        vonu::execSql(db,
                      "INSERT INTO LatestPayment (Policy_no, pay_no, YodYokMa, Balance, recv_no, PayId)"
                      " VALUES (?, ?, 2000, 2000, '-', ?)",
                      {Measured, PaidRows, paid});
        vonu::execSql(db, "INSERT INTO card (Policy_no, pay_no, YodYokMa, Balance, recv_no) VALUES (?, ?, 1000, 1000, '-')",
                      {Measured, PaidRows + 1});
    }
    t.commit();
}

void BM_CancelNewestPaymentOf360Rows(benchmark::State &state)
{
    const QSqlDatabase db = cardsDatabase();
    for (auto _ : state) {
        // The state reset and the lookup of the shown payment are kept out of the measured time;
        // only CancelNewestPayment is timed.
        state.PauseTiming();
        repay(db);
        // The payment the supervisor views: the paid row before the newest.
        vonu::SqlQuery shown(db, "SELECT ID, recv_no FROM card WHERE Policy_no = ? AND pay_no = ?", {Measured, PaidRows});
        shown.next();
        const qint64 paidId = shown.at(0).toLongLong();
        const QString receiptNo = shown.at(1).toString();
        // The read is finished before timing resumes, so the timed cancel starts with no open
        // query on the connection.
        shown.finish();
        state.ResumeTiming();
        const vonu::Result<vonu::CancelPlan> done =
            vonu::CancelNewestPayment(db, {Measured, {QStringLiteral("อนุญาต"), QStringLiteral("อนุญาต"), true}, QStringLiteral("ทดสอบ"),
                                           QStringLiteral("E01"), vonu::Clock::now(), paidId, receiptNo});
        // A refused cancel stops the benchmark and reports the refusal's message instead of a
        // time.
        if (!done)
            state.SkipWithError(qPrintable(done.refusal().message));
    }
}
// Repeats until at least one second of measured time has accumulated; results are reported in
// milliseconds.
BENCHMARK(BM_CancelNewestPaymentOf360Rows)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace

BENCHMARK_MAIN();
