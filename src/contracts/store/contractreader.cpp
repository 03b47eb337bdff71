/*
 * Reads a contract's `Policy` row and card rows as row stamps, and uses a fresh reading to word
 * the refusal of a write that was made from an older one. ExplainRefusal first lets
 * ExplainGoneContract handle a contract that has left the loan database. Only a
 * "changed-elsewhere" refusal is read again and reworded with ChangesSince.
 */
#include "contractreader.h"

#include "common/dates.h"
#include "common/sqlquery.h"
#include "contracts/store/contractwhereabouts.h"

namespace vonu {

std::optional<ContractReading> ReadContract(const QSqlDatabase &db, const QString &policyNo, QSqlRecord *row)
{
    ContractReading reading;
    {
        // The inner block ends this query before the card rows are read. The caller's copy of the
        // row is taken while the query is still open.
        SqlQuery policy(db, "SELECT * FROM Policy WHERE Policy_no = ?", {policyNo});
        if (!policy.next())
            return std::nullopt;
        const QSqlRecord record = policy.record();
        reading.policy = StampOf(record);
        reading.last_int_cal = ParseStoredDate(record.value(QStringLiteral("last_int_cal")).toString());
        if (row)
            *row = record;
    }
    // Ordering by pay_no, then ID, lists the same rows in the same order on every reading, even
    // when two rows share a pay_no.
    SqlQuery card(db, "SELECT * FROM card WHERE Policy_no = ? ORDER BY pay_no, ID", {policyNo});
    while (card.next()) {
        const QSqlRecord r = card.record();
        reading.card.push_back({r.value(QStringLiteral("ID")).toLongLong(), r.value(QStringLiteral("pay_no")).toInt(),
                                r.value(QStringLiteral("recv_no")).toString(),
                                ParseStoredDate(r.value(QStringLiteral("plan_date")).toString()), StampOf(r)});
    }
    return reading;
}

Refusal ExplainRefusal(const Refusal &refused, const QSqlDatabase &loan, const QString &archivePath, const QString &policyNo,
                       const ContractReading &asRead, const QString &notDone)
{
    const Refusal explained = ExplainGoneContract(refused, loan, archivePath, policyNo);
    if (explained.code != u"changed-elsewhere")
        return explained;
    const std::optional<ContractReading> now = ReadContract(loan, policyNo);
    // A contract gone between the refusal and this read gives no changes to list, so the message
    // carries only the contract number and `notDone`.
    const QStringList changes = now ? ChangesSince(asRead, *now) : QStringList();
    return {ChangedSinceReadText(policyNo, changes, notDone), explained.code, explained.title};
}

} // namespace vonu
