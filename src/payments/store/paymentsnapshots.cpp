/*
 * Keeps the LatestPayment snapshot table for each contract's card rows. save copies a card row
 * before a payment changes it, and find reads it back as a CardRow carrying the card row's own ID.
 * remove deletes a snapshot by its own key, and count feeds save's cap of MostPerContract.
 */
#include "paymentsnapshots.h"

#include "common/schema/columns.h"
#include "common/sqlquery.h"
#include "payments/store/paymentstore.h"
#include "payments/store/storedrows.h"

namespace vonu::PaymentSnapshots {

int count(const QSqlDatabase &db, const QString &policyNo)
{
    return scalarSql(db, "SELECT COUNT(*) FROM LatestPayment WHERE Policy_no = ?", {policyNo})->toInt();
}

std::optional<PaymentSnapshot> find(const QSqlDatabase &db, const QString &policyNo, qint64 payId)
{
    // If several snapshots share a PayId, the one with the smallest own key is taken.
    SqlQuery query(db, "SELECT * FROM LatestPayment WHERE Policy_no = ? AND PayId = ? ORDER BY ID LIMIT 1", {policyNo, payId});
    if (!query.next())
        return std::nullopt;
    PaymentSnapshot snapshot;
    snapshot.key = query.value(QStringLiteral("ID")).toLongLong();
    snapshot.PayId = query.value(QStringLiteral("PayId")).toLongLong();
    snapshot.row = CardRowFrom(query.record());
    // The row's ID is set to the card row's ID, so a restore built from it targets the card row
    // rather than the snapshot's key.
    snapshot.row.ID = snapshot.PayId;
    query.finish();
    return snapshot;
}

bool remove(const QSqlDatabase &db, qint64 key)
{
    return execSql(db, "DELETE FROM LatestPayment WHERE ID = ?", {key}) == 1;
}

void save(const QSqlDatabase &db, const CardRow &row)
{
    // Each save deletes at most one row, so a contract already over the cap stays over it.
    if (count(db, row.Policy_no) >= MostPerContract)
        execSql(db,
                "DELETE FROM LatestPayment WHERE ID = (SELECT ID FROM LatestPayment WHERE Policy_no = ?"
                " ORDER BY PayId, ID LIMIT 1)",
                {row.Policy_no});
    QStringList names = Columns::card().mid(1); // the card's own ID becomes PayId
    QVariantList values;
    for (const QString &name : names)
        values << StoredValue(CardValue(row, name));
    names << QStringLiteral("PayId");
    values << row.ID;
    execSql(
        db,
        SqlStatement::withNames("INSERT INTO LatestPayment ({names}) VALUES ({placeholders})", names, Columns::latestPayment()),
        values);
}

} // namespace vonu::PaymentSnapshots
