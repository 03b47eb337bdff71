#include "contractdeletion.h"

#include "common/auditlog.h"
#include "common/sqlquery.h"

namespace vonu {

namespace {

// An empty text stays an empty text (a null one would bind as Null and match no row).
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

void DeleteContract(const QSqlDatabase &db, const ContractDeletion &deletion)
{
    const QString policyNo = text(deletion.policyNo);
    Transaction transaction(db);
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
}

} // namespace vonu
