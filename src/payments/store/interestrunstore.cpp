/*
 * Reads and writes the interest run: the log table Interest, the interest window's pending list
 * and the run itself. run reads every covered card row with its contract's values up front, then
 * checks the run date against the newest previous run among them and appends the log row. It then
 * passes each row to InterestRun::compute, writes the change through two prepared statements and
 * stamps each changed contract's last_int_cal once. All of this happens in one Transaction whose
 * commit carries a check for the log row. The other methods are plain reads limited to methods "1"
 * and "2".
 */
#include "interestrunstore.h"

#include "admin/settingsrow.h"
#include "common/dates.h"
#include "common/preparedsql.h"
#include "common/schema/columns.h"
#include "common/sqlquery.h"
#include "payments/cardrow.h"
#include "payments/store/paymentsettingsfrom.h"
#include "payments/store/storedrows.h"

#include <QSet>

namespace vonu {

namespace {

// An absent amount binds as a null QVariant, so the column is written as NULL rather than 0.
QVariant stored(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

InterestLogEntry logEntryFrom(const SqlQuery &query)
{
    // Reads by column name, since the log queries select every column.
    return {query.value(QStringLiteral("ID")).toLongLong(), ParseStoredDate(query.value(QStringLiteral("when")).toString()),
            query.value(QStringLiteral("interes_cal")).toString(), query.value(QStringLiteral("who")).toString(),
            query.value(QStringLiteral("note")).toString()};
}

// An unpaid card row of an open method "1" or "2" contract, with what the run needs of it.
struct RunRow
{
    qint64 ID = 0;
    InterestRunRow values;
};

// The rows a run dated `runDate` covers, read by position (a run reads tens of thousands of
// them): the unpaid card rows ("กู้เพิ่ม" rows and paid rows carry another receipt number) of the
// open method "1" and "2" contracts issued by that date. A contract issued later has nothing to
// bring up to it. The issue date is the contract's own `last_cal_after_pay`, which nothing changes
// after the contract is made; compared as a date, not as stored text (a column may hold the short
// form), and a contract without one is covered.
std::vector<RunRow> runRows(const QSqlDatabase &db, const QDate &runDate)
{
    SqlQuery query(db,
                   "SELECT card.ID, card.Policy_no, card.Interest, card.Fee, card.plub, card.plan_date, card.YodYokMa,"
                   " card.C_Note, card.ton_yokma, card.int_yokma, card.fee_yokma, card.plub_yokma, card.follow_yokma,"
                   " Policy.plub, Policy.last_int_cal, Policy.interes_cal, Policy.last_cal_after_pay, Policy.Int_daily,"
                   " Policy.Fee_daily, Policy.Amount"
                   " FROM Policy INNER JOIN card ON Policy.Policy_no = card.Policy_no"
                   " WHERE card.recv_no = ? AND Policy.P_status <> 0 AND Policy.interes_cal IN (?, ?)"
                   " ORDER BY card.ID",
                   {CardRow::UnpaidMark, QStringLiteral("1"), QStringLiteral("2")});
    std::vector<RunRow> rows;
    while (query.next()) {
        const QSqlRecord r = query.record();
        RunRow row;
        row.ID = r.value(0).toLongLong();
        InterestRunRow &v = row.values;
        v.Policy_no = r.value(1).toString();
        v.Interest = StoredNumber(r.value(2));
        v.Fee = StoredNumber(r.value(3));
        v.plub = StoredNumber(r.value(4));
        v.plan_date = StoredDate(r.value(5));
        v.YodYokMa = StoredNumber(r.value(6));
        v.C_Note = r.value(7).toString();
        v.ton_yokma = StoredNumber(r.value(8));
        v.int_yokma = StoredNumber(r.value(9));
        v.fee_yokma = StoredNumber(r.value(10));
        v.plub_yokma = StoredNumber(r.value(11));
        v.follow_yokma = StoredNumber(r.value(12));
        v.policyPlub = StoredNumber(r.value(13));
        v.last_int_cal = StoredDate(r.value(14));
        v.interes_cal = r.value(15).toString();
        v.last_cal_after_pay = StoredDate(r.value(16));
        v.Int_daily = StoredNumber(r.value(17));
        v.Fee_daily = StoredNumber(r.value(18));
        v.Amount = StoredNumber(r.value(19)).value_or(0.0);
        // The issue-date filter is applied here, after reading, so the date compares as a QDate
        // whatever text form it was stored in. An unreadable or missing date keeps the row.
        if (!v.last_cal_after_pay.isValid() || v.last_cal_after_pay <= runDate)
            rows.push_back(std::move(row));
    }
    return rows;
}

// The latest previous run among those rows' contracts (the first contract number among equals).
std::optional<LatestContractRun> latestRun(const std::vector<RunRow> &rows)
{
    std::optional<LatestContractRun> latest;
    for (const RunRow &row : rows) {
        const QDate &date = row.values.last_int_cal;
        if (date.isValid()
            && (!latest || date > latest->date || (date == latest->date && row.values.Policy_no < latest->policyNo)))
            latest = LatestContractRun{date, row.values.Policy_no};
    }
    return latest;
}

} // namespace

const QStringList &InterestListColumns()
{
    // pendingRows selects these names through {names} and then reads each record by position in
    // this same order.
    static const QStringList columns = {
        QStringLiteral("Policy_no"),     QStringLiteral("Ku_name"),     QStringLiteral("Amount"),
        QStringLiteral("Interest_rate"), QStringLiteral("Fee_rate"),    QStringLiteral("YodYokMa"),
        QStringLiteral("Interest"),      QStringLiteral("Fee"),         QStringLiteral("ton_yokma"),
        QStringLiteral("int_yokma"),     QStringLiteral("fee_yokma"),   QStringLiteral("plub_yokma"),
        QStringLiteral("follow_yokma"),  QStringLiteral("last_int_cal")};
    return columns;
}

std::vector<QVariantList> InterestRunStore::pendingRows() const
{
    SqlQuery query(m_db,
                   SqlStatement::withNames("SELECT {names} FROM query2 WHERE recv_no = ? AND P_status <> 0"
                                           " AND (interes_cal = ? OR interes_cal = ?) ORDER BY policy_no, pay_no, ID",
                                           InterestListColumns(), Columns::query2()),
                   {CardRow::UnpaidMark, QStringLiteral("1"), QStringLiteral("2")});
    // A record's values are copied by position, one per listed column, nulls included.
    const int columns = int(InterestListColumns().size());
    std::vector<QVariantList> rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << record.value(c);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<InterestLogEntry> InterestRunStore::log() const
{
    // Ordered by ID, so the order rows were inserted stands for the order of the runs.
    SqlQuery query(m_db, "SELECT * FROM Interest WHERE interes_cal = ? OR interes_cal = ? ORDER BY ID",
                   {QStringLiteral("1"), QStringLiteral("2")});
    std::vector<InterestLogEntry> entries;
    while (query.next())
        entries.push_back(logEntryFrom(query));
    return entries;
}

std::optional<InterestLogEntry> InterestRunStore::lastRun() const
{
    SqlQuery query(m_db, "SELECT * FROM Interest WHERE interes_cal = ? OR interes_cal = ? ORDER BY ID DESC LIMIT 1",
                   {QStringLiteral("1"), QStringLiteral("2")});
    if (!query.next())
        return std::nullopt;
    InterestLogEntry entry = logEntryFrom(query);
    query.finish();
    return entry;
}

bool InterestRunStore::calIntFollow() const
{
    return LoadPaymentSettings(m_db).Cal_Int_Follow;
}

QString InterestRunStore::minPayText() const
{
    const std::optional<SettingsRow> row = SettingsRow::load(m_db);
    // With no settings row this gives a null text, whereas calIntFollow throws Failure through
    // LoadPaymentSettings.
    return row ? row->text(QStringLiteral("min_pay")) : QString();
}

Result<InterestRunOutcome> InterestRunStore::run(const InterestRunRequest &request, const Progress &progress)
{
    // The Cal_Int_Follow flag is read before the transaction opens and fixes how InterestRun
    // computes every row of this run.
    const bool follow = calIntFollow();
    Transaction transaction(m_db);
    // The date is checked against the rows as the run reads them, whoever calls it.
    const std::vector<RunRow> rows = runRows(m_db, request.runDate);
    // CheckRunDate sees today and the latest previous run among the very rows about to be written.
    // A refusal returns before anything is written, and the transaction is never committed.
    if (const Result<int> date = CheckRunDate(request.runDate, Clock::today(), latestRun(rows)); !date)
        return date.refusal();
    // The log row records method "1" whatever mix of "1" and "2" contracts the run covers. The
    // same values are kept for the commit's check.
    const QVariantList logRow{IsoDate(request.runDate), QStringLiteral("1"), request.who, request.note};
    const qint64 logId = insertSql(m_db, "INSERT INTO Interest (\"when\", interes_cal, who, note) VALUES (?, ?, ?, ?)", logRow);

    // Both statements are prepared once and rerun for each row. The card update names its row by
    // ID and by the still-unpaid recv_no, so those two are bound after the assigned values.
    PreparedSql writeCard(m_db,
                          SqlStatement::withNames("UPDATE card SET {assignments} WHERE ID = ? AND recv_no = ?",
                                                  InterestRunChange::CardColumns(), Columns::card()));
    PreparedSql stampContract(m_db, "UPDATE Policy SET last_int_cal = ? WHERE Policy_no = ?");

    const InterestRun rule(request.runDate, follow);
    const QString runDate = IsoDate(request.runDate);
    // stamped keeps each contract to one last_int_cal update, however many of its rows change.
    // Every row's last_int_cal was read before the loop, so stamping a contract at its first row
    // leaves its later rows counting from the previous run.
    QSet<QString> stamped;
    InterestRunOutcome outcome;
    outcome.rows = int(rows.size());
    for (const RunRow &row : rows) {
        // compute returns nothing for a row with no days to add. Such a row is not written, not
        // counted in changed, and does not stamp its contract.
        if (const std::optional<InterestRunChange> change = rule.compute(row.values)) {
            writeCard.run({stored(change->Interest), stored(change->Fee), stored(change->plub), stored(change->ton_yokma),
                           stored(change->int_yokma), stored(change->fee_yokma), stored(change->plub_yokma),
                           stored(change->follow_yokma), change->C_Note, row.ID, CardRow::UnpaidMark});
            const QString &policyNo = row.values.Policy_no;
            if (!stamped.contains(policyNo)) {
                stampContract.run({runDate, policyNo});
                stamped.insert(policyNo);
            }
            outcome.problems << change->problems;
            ++outcome.changed;
        }
        if (progress)
            progress(int(&row - rows.data()) + 1, outcome.rows);
    }
    // The run's log row is the run.
    transaction.commit(
        {QStringLiteral("การปรับดอกเบี้ยถึงวันที่ ") + ShortDate(request.runDate),
         QStringLiteral("รายการปรับดอกเบี้ยในหน้าจอปรับดอกเบี้ย ว่ามีครั้งวันที่ ") + ShortDate(request.runDate) + QStringLiteral(" แล้วหรือยัง"),
         [logId, logRow](const QSqlDatabase &look) -> std::optional<bool> {
             // The check looks for a log row with the run's ID and every value as written. IS is
             // used rather than =, so a null value matches a null.
             return scalarSql(look,
                              "SELECT 1 FROM Interest WHERE ID = ? AND \"when\" IS ? AND interes_cal IS ? AND who IS ?"
                              " AND note IS ?",
                              QVariantList{logId} + logRow)
                 .has_value();
         }});
    return outcome;
}

} // namespace vonu
