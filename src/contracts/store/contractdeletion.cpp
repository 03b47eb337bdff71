#include "contractdeletion.h"

#include "common/auditlog.h"
#include "common/messagetitles.h"
#include "common/sqlquery.h"
#include "contracts/store/contractreader.h"

namespace vonu {

namespace {

// An empty text stays an empty text (a null one would bind as Null and match no row).
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

std::optional<Refusal> DeleteContract(const QSqlDatabase &db, const ContractDeletion &deletion)
{
    const QString policyNo = text(deletion.policyNo);
    Transaction transaction(db);
    // Under the write lock: nobody posts on the contract until the delete commits.
    if (const std::optional<ContractReading> now = ReadContract(db, policyNo); now && MoneyMovedSince(deletion.asRead, *now))
        return Refusal{ChangedSinceReadText(policyNo, ChangesSince(deletion.asRead, *now), ChangedText::DeleteNotDone),
                       QStringLiteral("changed-elsewhere"), ErrorTitle};
    execSql(db, "DELETE FROM Policy WHERE Policy_no = ?", {policyNo});
    execSql(db, "DELETE FROM card WHERE Policy_no = ?", {policyNo});
    const AuditEntry entry{.what = QStringLiteral("ลบสัญญาเลขที่ ") + policyNo,
                           .where = QStringLiteral("เมนูเปิดสัญญา"),
                           .when = deletion.when,
                           .who = text(deletion.who),
                           .note = text(deletion.reason)};
    AppendAuditEntry(db, entry);
    transaction.commit({QStringLiteral("การลบสัญญาเลขที่ ") + policyNo,
                        QStringLiteral("ว่ายังค้นหาสัญญาเลขที่ ") + policyNo + QStringLiteral(" ในหน้าจอค้นหาสัญญาพบหรือไม่"),
                        [entry](const QSqlDatabase &look) -> std::optional<bool> { return AuditEntryStored(look, entry); }});
    return std::nullopt;
}

} // namespace vonu
