/*
 * Reads contracts, cards, penalty tables and settings for the payment screens. It writes card and
 * contract rows for callers that hold their own Transaction, and two methods open one themselves.
 * Every write binds values through StoredValue and names its columns through SqlStatement against
 * the Columns lists. Card updates guard on the row's ID and expected recv_no and report the rows
 * touched, so a caller can tell when another workstation changed a row. stillAsRead compares row
 * stamps, and on the server cardRow locks what it reads.
 */
#include "paymentstore.h"

#include "common/dates.h"
#include "common/schema/columns.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"
#include "contracts/contractterms.h"
#include "payments/paymentmessages.h"
#include "payments/store/paymentsettingsfrom.h"
#include "payments/store/storedrows.h"

namespace vonu {

QVariant StoredValue(const QVariant &value)
{
    // Dates are stored as ISO text and booleans as 1 or 0; any other value is bound as it is.
    if (value.typeId() == QMetaType::QDate)
        return IsoDate(value.toDate());
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    return value;
}

std::optional<PolicyRow> PaymentStore::contract(const QString &policyNo) const
{
    SqlQuery query(m_db, "SELECT * FROM Policy WHERE Policy_no = ?", {policyNo});
    if (!query.next())
        return std::nullopt;
    PolicyRow row = PolicyRowFrom(query.record());
    query.finish();
    return row;
}

std::vector<CardRow> PaymentStore::cards(const QString &policyNo) const
{
    SqlQuery query(m_db, "SELECT * FROM card WHERE Policy_no = ? ORDER BY pay_no, ID", {policyNo});
    std::vector<CardRow> rows;
    while (query.next())
        rows.push_back(CardRowFrom(query.record()));
    return rows;
}

std::vector<PenaltyStep> PaymentStore::penaltySteps(const QString &method, const QString &periodWord) const
{
    // With no penalty table for this method and period word, there are no steps.
    const std::optional<QString> table = PenaltyTableName(method, periodWord);
    if (!table)
        return {};
    SqlQuery query(m_db,
                   SqlStatement::withName("SELECT ID, duration, fee FROM {name} ORDER BY ID", *table, Columns::penaltyTables()));
    std::vector<PenaltyStep> steps;
    while (query.next()) {
        const QSqlRecord r = query.record();
        steps.push_back({r.value(0).toLongLong(), r.value(1).toDouble(), r.value(2).toDouble()});
    }
    return steps;
}

PaymentSettings PaymentStore::settings() const
{
    return LoadPaymentSettings(m_db);
}

bool PaymentStore::applyCardUpdate(const QSqlDatabase &db, const CardUpdate &update)
{
    QVariantList values;
    for (const QString &column : update.columns)
        values << StoredValue(CardValue(update.values, column));
    // The row's ID and expected recv_no follow the assigned values. Exactly one updated row means
    // the row still held that receipt number.
    values << update.values.ID << update.expectedRecvNo;
    return execSql(db,
                   SqlStatement::withNames("UPDATE card SET {assignments} WHERE ID = ? AND recv_no = ?", update.columns,
                                           Columns::card()),
                   values)
        == 1;
}

namespace {

// The rows one statement names by their keys: a few hundred, so a statement's values stay well
// inside what either engine binds (32,766 on the embedded one) and its CASE lists stay short.
constexpr int RowsPerStatement = 500;
constexpr int ValuesPerStatement = 30000;

} // namespace

bool PaymentStore::applyCardUpdates(const QSqlDatabase &db, std::span<const CardUpdate> updates)
{
    // The updates that write the same columns of rows expecting the same recv_no, in their order.
    std::vector<std::vector<const CardUpdate *>> groups;
    // Updates are grouped by identical columns and recv_no, in order of first appearance, so each
    // group shares one statement shape.
    for (const CardUpdate &update : updates) {
        const auto same = std::find_if(groups.begin(), groups.end(), [&update](const auto &group) {
            return group.front()->columns == update.columns && group.front()->expectedRecvNo == update.expectedRecvNo;
        });
        if (same == groups.end())
            groups.push_back({&update});
        else
            same->push_back(&update);
    }
    for (const std::vector<const CardUpdate *> &group : groups) {
        const QStringList &columns = group.front()->columns;
        // A statement binds an ID and a value per column per row, plus one ID per row for the IN
        // list and the recv_no. The value budget therefore caps the rows: with 10 columns, 30000 /
        // 21 gives 1428 and the 500 cap applies; with 100 columns, 30000 / 201 gives 149.
        const std::size_t step =
            std::size_t(std::min<qsizetype>(RowsPerStatement, ValuesPerStatement / (2 * columns.size() + 1)));
        for (std::size_t first = 0; first < group.size(); first += step) {
            const std::span<const CardUpdate *const> rows =
                std::span(group).subspan(first, std::min(step, group.size() - first));
            QVariantList values;
            for (const QString &column : columns)
                for (const CardUpdate *row : rows)
                    values << row->values.ID << StoredValue(CardValue(row->values, column));
            for (const CardUpdate *row : rows)
                values << row->values.ID;
            values << group.front()->expectedRecvNo;
            const int written = execSql(db,
                                        SqlStatement::withCases("UPDATE card SET {cases} WHERE ID IN ({list}) AND recv_no = ?",
                                                                QStringLiteral("ID"), columns, Columns::card(), int(rows.size())),
                                        values);
            // A short count means some row is gone or holds another recv_no. Statements already
            // run are not undone here.
            if (written != int(rows.size()))
                return false;
        }
    }
    return true;
}

bool PaymentStore::cardRowHolds(const QSqlDatabase &db, const CardUpdate &update)
{
    // Counts the rows with this ID whose listed columns all equal the given values; exactly one
    // such row means the update holds.
    QVariantList values{update.values.ID};
    for (const QString &column : update.columns)
        values << StoredValue(CardValue(update.values, column));
    return scalarSql(
               db,
               SqlStatement::withNames("SELECT COUNT(*) FROM card WHERE ID = ? AND {matches}", update.columns, Columns::card()),
               values)
               ->toInt()
        == 1;
}

void PaymentStore::insertCardRow(const QSqlDatabase &db, const CardInsert &insert)
{
    QVariantList values;
    for (const QString &column : insert.columns)
        values << StoredValue(CardValue(insert.values, column));
    execSql(db, SqlStatement::withNames("INSERT INTO card ({names}) VALUES ({placeholders})", insert.columns, Columns::card()),
            values);
}

void PaymentStore::applyPolicyUpdate(const QSqlDatabase &db, const PolicyUpdate &update)
{
    QVariantList values;
    for (const QString &column : update.columns)
        values << StoredValue(PolicyValue(update.values, column));
    values << update.values.Policy_no;
    // Any count other than one throws Failure rather than returning.
    if (execSql(db,
                SqlStatement::withNames("UPDATE Policy SET {assignments} WHERE Policy_no = ?", update.columns, Columns::policy()),
                values)
        != 1)
        throw Failure(QStringLiteral("The contract is missing: ") + update.values.Policy_no);
}

std::optional<CardRow> PaymentStore::cardRow(const QSqlDatabase &db, qint64 id)
{
    // On the server the row is read FOR UPDATE, so it stays locked until the caller's transaction
    // ends.
    SqlQuery query(db, SqlDialect::pick(db, "SELECT * FROM card WHERE ID = ?", "SELECT * FROM card WHERE ID = ? FOR UPDATE"),
                   {id});
    if (!query.next())
        return std::nullopt;
    CardRow row = CardRowFrom(query.record());
    query.finish();
    return row;
}

QHash<qint64, CardRow> PaymentStore::cardRows(const QSqlDatabase &db, const QList<qint64> &ids)
{
    QHash<qint64, CardRow> rows;
    // Reads in chunks of RowsPerStatement, so 1200 IDs take three statements of 500, 500 and 200.
    // An ID with no row is absent from the hash, and a repeated ID yields one entry.
    for (qsizetype first = 0; first < ids.size(); first += RowsPerStatement) {
        const QList<qint64> some = ids.mid(first, RowsPerStatement);
        QVariantList values;
        for (qint64 id : some)
            values << id;
        const int count = int(some.size());
        // On the server the rows are locked in key order.
        SqlQuery query(db,
                       SqlDialect::pick(db, SqlStatement::withList("SELECT * FROM card WHERE ID IN ({list})", count),
                                        SqlStatement::withList("SELECT * FROM card WHERE ID IN ({list}) ORDER BY ID FOR UPDATE",
                                                               count)),
                       values);
        while (query.next()) {
            CardRow row = CardRowFrom(query.record());
            rows.insert(row.ID, row);
        }
    }
    return rows;
}

void PaymentStore::markPassbookPrinted(const QList<qint64> &ids)
{
    Transaction transaction(m_db);
    // One UPDATE per ID inside one transaction; the count of rows touched is not checked, so an ID
    // with no row is passed over.
    for (qint64 id : ids)
        execSql(m_db, "UPDATE card SET point_config = '1' WHERE ID = ?", {id});
    transaction.commit({QStringLiteral("การพิมพ์การ์ดแบบ PASSBOOK %1 บรรทัด").arg(ids.size())});
}

Result<RowStamp> PaymentStore::storeDueDate(const CardUpdate &update)
{
    Transaction transaction(m_db);
    // The stamp check catches any change since the row was read, and the recv_no guard catches a
    // payment taken since. Either one refuses before anything is committed.
    if (!stillAsRead(m_db, update.values) || !applyCardUpdate(m_db, update))
        return Refusal{PaymentText::ChangedElsewhere, QStringLiteral("changed-elsewhere"), ErrorTitle};
    // The new stamp is read back inside the same transaction, where the row just updated is
    // present, and is returned for the caller's next stillAsRead.
    const RowStamp stored = cardRow(m_db, update.values.ID)->stamp;
    transaction.commit({QStringLiteral("วันกำหนดชำระงวดที่ ") + QString::number(update.values.pay_no)
                        + QStringLiteral(" ของสัญญาเลขที่ ") + update.values.Policy_no});
    return stored;
}

bool PaymentStore::stillAsRead(const QSqlDatabase &db, const CardRow &asRead)
{
    const std::optional<CardRow> now = cardRow(db, asRead.ID);
    // A row that is gone counts as changed.
    return now && now->stamp == asRead.stamp;
}

bool PaymentStore::stillAsRead(const QSqlDatabase &db, const PolicyRow &asRead)
{
    // Reads through a store on the given connection, so the read happens within the caller's
    // transaction.
    const std::optional<PolicyRow> now = PaymentStore(db).contract(asRead.Policy_no);
    return now && now->stamp == asRead.stamp;
}

} // namespace vonu
