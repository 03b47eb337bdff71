/*
 * Looks up contracts by one search key in either the open list (P_status not 0) or the closed list
 * (P_status 0), each in Policy_no order. keyValues fills a key's pick list. find returns the first
 * listed contract past `after` whose key matches, and hit turns that contract number into its
 * 1-based place in the same list. A caller can pass the last hit's number back as `after` to step
 * forward. The key's column name comes from ContractSearchKeys by the enum's position and is
 * spliced into the SQL through SqlStatement::withName against that same column list.
 */
#include "contractfinder.h"

#include "common/sqlquery.h"
#include "contracts/contractsearchkey.h"

namespace vonu {

namespace {

// The same keys, in the same order, as the contract search's.
const QStringList &keyColumns()
{
    return ContractSearchKeys::columns();
}

// Indexes the column list by the enum's integer value, so PolicyNo, the first enumerator, takes
// the first column, CitizenId the second, and so on.
QString columnOf(SearchKey key)
{
    return keyColumns().at(int(key));
}

bool matchesWhole(SearchKey key)
{
    return key == SearchKey::PolicyNo || key == SearchKey::CitizenId;
}

// A LIKE pattern that finds `value` anywhere, every character literal.
QString containsPattern(const QString &value)
{
    QString escaped = value;
    // The backslash is doubled first, because doing it after the other two would double the
    // escapes they add. For example, "5%_a" becomes "%5\%\_a%", which the ESCAPE '\' clause reads
    // as a literal percent and underscore.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'%', QStringLiteral("\\%"));
    escaped.replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

SqlStatement findStatement(SearchKey key, bool openContracts)
{
    const QString column = columnOf(key);
    // There are four fixed texts: whole-match keys compare with = and the rest with LIKE, each in
    // the open or the closed list. `Policy_no > ?` with ORDER BY and LIMIT 1 yields the next
    // contract after the number bound.
    if (matchesWhole(key))
        return openContracts ? SqlStatement::withName("SELECT Policy_no FROM Policy WHERE P_status <> 0 AND {name} = ?"
                                                      " AND Policy_no > ? ORDER BY Policy_no LIMIT 1",
                                                      column, keyColumns())
                             : SqlStatement::withName("SELECT Policy_no FROM Policy WHERE P_status = 0 AND {name} = ?"
                                                      " AND Policy_no > ? ORDER BY Policy_no LIMIT 1",
                                                      column, keyColumns());
    return openContracts ? SqlStatement::withName("SELECT Policy_no FROM Policy WHERE P_status <> 0"
                                                  " AND {name} LIKE ? ESCAPE '\\' AND Policy_no > ?"
                                                  " ORDER BY Policy_no LIMIT 1",
                                                  column, keyColumns())
                         : SqlStatement::withName("SELECT Policy_no FROM Policy WHERE P_status = 0"
                                                  " AND {name} LIKE ? ESCAPE '\\' AND Policy_no > ?"
                                                  " ORDER BY Policy_no LIMIT 1",
                                                  column, keyColumns());
}

} // namespace

const QStringList &ContractFinder::keyCaptions()
{
    return ContractSearchKeys::captions();
}

bool ContractFinder::offersFindNext(SearchKey key)
{
    return key == SearchKey::CitizenId || key == SearchKey::FirstName || key == SearchKey::LastName;
}

QStringList ContractFinder::keyValues(SearchKey key, bool openContracts) const
{
    const QString column = columnOf(key);
    SqlQuery query(m_db,
                   openContracts ? SqlStatement::withName("SELECT DISTINCT {name} FROM Policy WHERE P_status <> 0"
                                                          " ORDER BY {name}",
                                                          column, keyColumns())
                                 : SqlStatement::withName("SELECT DISTINCT {name} FROM Policy WHERE P_status = 0"
                                                          " ORDER BY {name}",
                                                          column, keyColumns()));
    QStringList values;
    while (query.next()) {
        const QVariant v = query.record().value(0);
        // Null and empty values are dropped, so a blank name never appears in the pick list.
        if (!v.isNull() && !v.toString().isEmpty())
            values << v.toString();
    }
    return values;
}

std::optional<ContractFinder::Hit> ContractFinder::find(SearchKey key, const QString &value, bool openContracts,
                                                        const QString &after) const
{
    const QVariant bound = matchesWhole(key) ? QVariant(value) : QVariant(containsPattern(value));
    // A null text would bind as Null, which no contract number is greater than.
    const QString from = after.isNull() ? QStringLiteral("") : after;
    SqlQuery query(m_db, findStatement(key, openContracts), {bound, from});
    if (!query.next())
        return std::nullopt;
    const QString policyNo = query.record().value(0).toString();
    // The read is finished before hit runs its own count query on the same connection.
    query.finish();
    return hit(policyNo, openContracts);
}

ContractFinder::Hit ContractFinder::hit(const QString &policyNo, bool openContracts) const
{
    // The position counts the listed contracts numbered up to and including the hit, in the same
    // text order. With listed numbers A1, A2 and A5, a hit on A5 is at 3; an empty count result
    // gives 0.
    const auto position =
        scalarSql(m_db,
                  openContracts ? SqlStatement("SELECT COUNT(*) FROM Policy WHERE P_status <> 0 AND Policy_no <= ?")
                                : SqlStatement("SELECT COUNT(*) FROM Policy WHERE P_status = 0 AND Policy_no <= ?"),
                  {policyNo});
    return {policyNo, position ? position->toInt() : 0};
}

} // namespace vonu
