/*
 * Answers whether a contract number (Policy_no) or own number (Ref_no) is already taken, looking
 * first in the live Policy table of the loan database and then in the archive through
 * ArchiveReader, whose statements name the archive table as {to}.Policy. The yes-or-no lookups
 * stop at the first hit. The holder search returns a live contract before an archived one. The
 * range queries merge both sources into one set, so a number held in both appears once.
 */
#include "heldcontractnumbers.h"

#include "common/sqlquery.h"

namespace vonu {

bool HeldContractNumbers::contractNumber(const QString &policyNo) const
{
    // || short-circuits: the archive is queried only when the live table has no such number.
    return scalarSql(m_loan, "SELECT 1 FROM Policy WHERE Policy_no = ?", {policyNo})
        || m_archive.scalar("SELECT 1 FROM {to}.Policy WHERE Policy_no = ?", {policyNo});
}

bool HeldContractNumbers::ownNumber(const QString &ownNumber) const
{
    return scalarSql(m_loan, "SELECT 1 FROM Policy WHERE Ref_no = ? LIMIT 1", {ownNumber})
        || m_archive.scalar("SELECT 1 FROM {to}.Policy WHERE Ref_no = ? LIMIT 1", {ownNumber});
}

std::optional<HeldContractNumbers::Holder> HeldContractNumbers::ownNumberHolder(const QString &ownNumber,
                                                                                 const QString &policyNo) const
{
    {
        // Policy_no <> ? leaves out the contract `policyNo` itself, so a contract keeping its own
        // Ref_no is no clash; ORDER BY Policy_no makes the reported holder the same on every call.
        SqlQuery live(m_loan, "SELECT Policy_no, Ku_name FROM Policy WHERE Ref_no = ? AND Policy_no <> ? ORDER BY Policy_no LIMIT 1",
                      {ownNumber, policyNo});
        if (live.next())
            return Holder{live.at(0).toString(), live.at(1).toString().trimmed(), false};
    }
    const std::optional<QSqlRecord> archived = m_archive.firstRow(
        "SELECT Policy_no, Ku_name FROM {to}.Policy WHERE Ref_no = ? AND Policy_no <> ? ORDER BY Policy_no LIMIT 1",
        {ownNumber, policyNo});
    if (!archived)
        return std::nullopt;
    // archived = true marks a holder found only in the archive; Ku_name is trimmed the same way in
    // both branches.
    return Holder{archived->value(0).toString(), archived->value(1).toString().trimmed(), true};
}

QSet<QString> HeldContractNumbers::contractNumbersBetween(const QString &first, const QString &last) const
{
    return between(QStringLiteral("Policy_no"), first, last);
}

QSet<QString> HeldContractNumbers::ownNumbersBetween(const QString &first, const QString &last) const
{
    return between(QStringLiteral("Ref_no"), first, last);
}

QSet<QString> HeldContractNumbers::between(const QString &column, const QString &first, const QString &last) const
{
    // A column name cannot be a bound ? parameter, so withName is handed `column` together with
    // this list of the two allowed names.
    static const QStringList numbers{QStringLiteral("Policy_no"), QStringLiteral("Ref_no")};
    QSet<QString> held;
    {
        // Bounds are inclusive and compared as text: with first "100" and last "200", a stored
        // "1500" is included, since "100" <= "1500" <= "200" as strings.
        SqlQuery live(m_loan, SqlStatement::withName("SELECT {name} FROM Policy WHERE {name} >= ? AND {name} <= ?", column, numbers),
                      {first, last});
        while (live.next())
            held.insert(live.at(0).toString());
    }
    // Archive values go into the same set, so a number that is both live and archived counts once.
    for (const QVariant &value : m_archive.column(
             SqlStatement::withName("SELECT {name} FROM {to}.Policy WHERE {name} >= ? AND {name} <= ?", column, numbers), {first, last}))
        held.insert(value.toString());
    return held;
}

} // namespace vonu
