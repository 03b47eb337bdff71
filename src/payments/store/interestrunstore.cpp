#include "interestrunstore.h"

#include "admin/settingsrow.h"
#include "common/dates.h"
#include "common/preparedsql.h"
#include "common/schema/columns.h"
#include "common/sqlquery.h"
#include "payments/cardrow.h"
#include "payments/store/paymentsettingsfrom.h"
#include "payments/store/storedrows.h"

#include <QHash>
#include <QSet>

namespace vonu {

namespace {

QVariant stored(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

InterestLogEntry logEntryFrom(const SqlQuery &query)
{
    return {query.value(QStringLiteral("ID")).toLongLong(),
            ParseStoredDate(query.value(QStringLiteral("when")).toString()),
            query.value(QStringLiteral("interes_cal")).toString(), query.value(QStringLiteral("who")).toString(),
            query.value(QStringLiteral("note")).toString()};
}

// The open contracts of methods "1" and "2", by number.
QHash<QString, PolicyRow> runContracts(const QSqlDatabase &db)
{
    SqlQuery query(db, "SELECT * FROM Policy WHERE P_status <> 0 AND interes_cal IN (?, ?)",
                   {QStringLiteral("1"), QStringLiteral("2")});
    QHash<QString, PolicyRow> contracts;
    while (query.next()) {
        PolicyRow row = PolicyRowFrom(query.record());
        contracts.insert(row.Policy_no, std::move(row));
    }
    return contracts;
}

// Their unpaid card rows ("กู้เพิ่ม" rows and paid rows carry another receipt number).
std::vector<CardRow> unpaidRows(const QSqlDatabase &db)
{
    SqlQuery query(db,
                   "SELECT card.* FROM Policy INNER JOIN card ON Policy.Policy_no = card.Policy_no"
                   " WHERE card.recv_no = ? AND Policy.P_status <> 0 AND Policy.interes_cal IN (?, ?)"
                   " ORDER BY card.ID",
                   {CardRow::UnpaidMark, QStringLiteral("1"), QStringLiteral("2")});
    std::vector<CardRow> rows;
    while (query.next())
        rows.push_back(CardRowFrom(query.record()));
    return rows;
}

} // namespace

const QStringList &InterestListColumns()
{
    static const QStringList columns = {
        QStringLiteral("Policy_no"),     QStringLiteral("Ku_name"),   QStringLiteral("Amount"),
        QStringLiteral("Interest_rate"), QStringLiteral("Fee_rate"),  QStringLiteral("YodYokMa"),
        QStringLiteral("Interest"),      QStringLiteral("Fee"),       QStringLiteral("ton_yokma"),
        QStringLiteral("int_yokma"),     QStringLiteral("fee_yokma"), QStringLiteral("plub_yokma"),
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
    return row ? row->text(QStringLiteral("min_pay")) : QString();
}

InterestRunOutcome InterestRunStore::run(const InterestRunRequest &request, const Progress &progress)
{
    const bool follow = calIntFollow();
    Transaction transaction(m_db);
    execSql(m_db, "INSERT INTO Interest (\"when\", interes_cal, who, note) VALUES (?, ?, ?, ?)",
            {IsoDate(request.runDate), QStringLiteral("1"), request.who, request.note});

    const QHash<QString, PolicyRow> contracts = runContracts(m_db);
    const std::vector<CardRow> rows = unpaidRows(m_db);
    PreparedSql writeCard(m_db, SqlStatement::withNames("UPDATE card SET {assignments} WHERE ID = ? AND recv_no = ?",
                                                        InterestRunChange::CardColumns(), Columns::card()));
    PreparedSql stampContract(m_db, "UPDATE Policy SET last_int_cal = ? WHERE Policy_no = ?");

    const InterestRun rule(request.runDate, follow);
    const QString runDate = IsoDate(request.runDate);
    QSet<QString> stamped;
    InterestRunOutcome outcome;
    outcome.rows = int(rows.size());
    for (const CardRow &card : rows) {
        const auto contract = contracts.constFind(card.Policy_no);
        if (contract != contracts.cend()) {
            if (const std::optional<InterestRunChange> change = rule.compute(InterestRunRow::of(card, *contract))) {
                writeCard.run({stored(change->Interest), stored(change->Fee), stored(change->plub),
                               stored(change->ton_yokma), stored(change->int_yokma), stored(change->fee_yokma),
                               stored(change->plub_yokma), stored(change->follow_yokma), change->C_Note, card.ID,
                               CardRow::UnpaidMark});
                if (!stamped.contains(card.Policy_no)) {
                    stampContract.run({runDate, card.Policy_no});
                    stamped.insert(card.Policy_no);
                }
                outcome.problems << change->problems;
                ++outcome.changed;
            }
        }
        if (progress)
            progress(int(&card - rows.data()) + 1, outcome.rows);
    }
    transaction.commit();
    return outcome;
}

} // namespace vonu
