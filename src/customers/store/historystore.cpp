/*
 * Rebuilds the scratch table temp from one customer's spending and service rows in a single
 * transaction, and reads it back for display. rows only sees what the last refill wrote, so refill
 * must run first for a customer's current dealings to show.
 */
#include "historystore.h"

#include "common/sqldialect.h"
#include "common/sqlquery.h"

#include <QSqlRecord>

namespace vonu {

void HistoryStore::refill(const QString &code)
{
    Transaction tx(m_db);
    // The DELETE has no WHERE, so every customer's rows go and temp holds one customer at a time.
    execSql(m_db, "DELETE FROM temp");
    // Spending amounts are negated, so they carry the opposite sign to service amounts in one
    // column.
    execSql(m_db,
            "INSERT INTO temp (description, tt_price, s_date, s_group, s_group2, employee, c_code)"
            " SELECT description, tt_price * -1, s_date, s_group, s_group2, employee, c_code FROM spending"
            " WHERE c_code = ? ORDER BY c_code DESC",
            {code});
    execSql(m_db,
            "INSERT INTO temp (description, tt_price, s_date, s_group, s_group2, employee, c_code)"
            " SELECT description, tt_price, s_date, s_group, s_group2, employee, c_code FROM service"
            " WHERE c_code = ? ORDER BY c_code DESC",
            {code});
    tx.commitHousekeeping(); // a scratch table for the view, no one's work
}

HistoryStore::Rows HistoryStore::rows(const QString &code) const
{
    // Newest first, a row without a date last (the server lists NULL first unless told).
    SqlQuery q(m_db,
               SqlDialect::pick(m_db, "SELECT * FROM temp WHERE c_code = ? ORDER BY s_date DESC",
                                "SELECT * FROM temp WHERE c_code = ? ORDER BY s_date DESC NULLS LAST"),
               {code});
    Rows out;
    // Names are taken before next(), so an empty result still gives the column list.
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        out.columns.append(record.fieldName(i));
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantList row;
        for (int i = 0; i < r.count(); ++i)
            row.append(r.value(i));
        out.rows.append(row);
    }
    return out;
}

} // namespace vonu
