/*
 * Lists the distinct values a search key's column holds and finds contracts whose column equals a
 * value, one hit at a time in PID order. The column name goes into the SQL through
 * SqlStatement::withName, checked against ContractSearchKeys::columns(). The value and the PID are
 * bound as parameters. A caller steps through the matches by passing each Hit's pid back as
 * `afterPid`.
 */
#include "contractsearchstore.h"

#include "common/sqlquery.h"

namespace vonu {

namespace {

SqlStatement valuesStatement(ContractSearchKey key, ContractListing listing)
{
    const QString column = ContractSearchKeys::column(key);
    const QStringList &allowed = ContractSearchKeys::columns();
    // Open means P_status other than 0 and Closed means P_status 0. All leaves the switch and
    // takes the unfiltered query below.
    switch (listing) {
    case ContractListing::Open:
        return SqlStatement::withName("SELECT DISTINCT {name} FROM Policy WHERE P_status <> 0 ORDER BY {name}", column, allowed);
    case ContractListing::Closed:
        return SqlStatement::withName("SELECT DISTINCT {name} FROM Policy WHERE P_status = 0 ORDER BY {name}", column, allowed);
    case ContractListing::All:
        break;
    }
    return SqlStatement::withName("SELECT DISTINCT {name} FROM Policy ORDER BY {name}", column, allowed);
}

} // namespace

QStringList ContractSearchStore::keyValues(ContractSearchKey key, ContractListing listing) const
{
    SqlQuery query(m_db, valuesStatement(key, listing));
    QStringList values;
    while (query.next()) {
        const QVariant v = query.at(0);
        // Null and empty values are dropped, so an empty entry never shows among the choices.
        if (!v.isNull() && !v.toString().isEmpty())
            values << v.toString();
    }
    return values;
}

std::optional<ContractSearchStore::Hit> ContractSearchStore::find(ContractSearchKey key, const QString &value,
                                                                  qint64 afterPid) const
{
    // A null text would bind as Null, which equals nothing; an empty box looks for an empty value.
    const QString bound = value.isNull() ? QStringLiteral("") : value;
    SqlQuery query(m_db,
                   SqlStatement::withName("SELECT PID, Policy_no FROM Policy WHERE {name} = ? AND PID > ? ORDER BY PID LIMIT 1",
                                          ContractSearchKeys::column(key), ContractSearchKeys::columns()),
                   {bound, afterPid});
    if (!query.next())
        return std::nullopt;
    Hit hit{query.at(1).toString(), query.at(0).toLongLong(), 0};
    // The first query is finished before the count runs on the same connection.
    query.finish();
    // The position counts the contracts up to and including the hit: with PIDs 3, 7 and 12 stored,
    // a hit at 7 gives 2. With no count row the position is 0.
    hit.position = scalarSql(m_db, "SELECT COUNT(*) FROM Policy WHERE PID <= ?", {hit.pid}).value_or(0).toInt();
    return hit;
}

} // namespace vonu
