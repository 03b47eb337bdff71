/*
 * Finds where a contract number went when an action on it failed: the loan database, then the
 * archive, then the newest matching deletion row in Log, else Unknown. archiveHolds opens a
 * short-lived connection named "whereabouts" to the server's archive schema or to the archive
 * file, and turns any DbFailure into "not held". Errors of the loan database itself still leave
 * FindContract. ContractGoneMessage turns the result into the clerk's text, and
 * ExplainGoneContract uses both to rewrite only the two refusal codes that can mean the contract
 * vanished.
 */
#include "contractwhereabouts.h"

#include "common/database.h"
#include "common/dates.h"
#include "common/messagetitles.h"
#include "common/scopedconnection.h"
#include "common/sqlquery.h"

#include <QFileInfo>

namespace vonu {

namespace {

// True when scalarSql returns a value for the one-row probe of this Policy_no.
bool holds(const QSqlDatabase &db, const QString &policyNo)
{
    return scalarSql(db, "SELECT 1 FROM Policy WHERE Policy_no = ?", {policyNo}).has_value();
}

bool archiveHolds(const QString &archivePath, const QString &policyNo)
{
    const QString name = QStringLiteral("whereabouts");
    try {
        // A current server wins over the file, so archivePath is not looked at at all on a server
        // setup.
        if (const std::optional<ServerSettings> &server = Database::currentServer()) {
            const ScopedConnection db(name, *server, server->archiveSchema);
            return holds(db.db(), policyNo);
        }
        // Checked before connecting, so a missing file is answered without opening a connection.
        if (!QFileInfo::exists(archivePath))
            return false;
        const ScopedConnection db(name, archivePath);
        return holds(db.db(), policyNo);
    } catch (const DbFailure &) {
        return false;
    }
}

} // namespace

QString ContractGoneMessage(const QString &policyNo, const ContractWhereabouts &where)
{
    const QString contract = QStringLiteral("สัญญาเลขที่ ") + policyNo;
    switch (where.place) {
    case ContractWhereabouts::Place::Archive:
        return contract
            + QStringLiteral(" ถูกย้ายไปเก็บที่ฐานข้อมูลรองแล้ว (สัญญาที่ปิดแล้ว) จึงไม่ได้ทำรายการนี้"
                             " และค้นหาในสัญญาที่ใช้งานอยู่จะไม่พบ"
                             "\nดูหรือนำสัญญานี้กลับมาได้ที่เมนู เครื่องมือ > เอาสัญญาที่ปิดแล้วกลับมา");
    case ContractWhereabouts::Place::Deleted:
        return contract + QStringLiteral(" ถูกลบแล้ว เมื่อ ") + ShortDate(where.deletedWhen.date()) + u' '
            + where.deletedWhen.time().toString(QStringLiteral("HH:mm")) + QStringLiteral(" โดย ") + where.deletedBy
            + QStringLiteral(" จึงไม่ได้ทำรายการนี้\nดูรายการที่ลบได้ที่เมนู เครื่องมือ > ประวัติการลบข้อมูล");
    // Loan and Unknown fall through to the nowhere text below; ExplainGoneContract never passes
    // Loan here.
    case ContractWhereabouts::Place::Loan:
    case ContractWhereabouts::Place::Unknown:
        break;
    }
    return QStringLiteral("ไม่พบ") + contract
        + QStringLiteral(" ในฐานข้อมูลแล้ว (อาจถูกลบหรือย้ายจากเครื่องอื่น) จึงไม่ได้ทำรายการนี้ กรุณาค้นหาสัญญาใหม่");
}

ContractWhereabouts FindContract(const QSqlDatabase &loan, const QString &archivePath, const QString &policyNo)
{
    if (holds(loan, policyNo))
        return {ContractWhereabouts::Place::Loan};
    if (archiveHolds(archivePath, policyNo))
        return {ContractWhereabouts::Place::Archive};
    // Matches the exact text of a deletion's log row; ORDER BY ID DESC picks the newest when
    // several rows exist for one number.
    SqlQuery deleted(loan, "SELECT \"When\", Who FROM Log WHERE What = ? ORDER BY ID DESC LIMIT 1",
                     {QString(QStringLiteral("ลบสัญญาเลขที่ ") + policyNo)});
    if (!deleted.next())
        return {ContractWhereabouts::Place::Unknown};
    // The stored When text goes through ParseStoredDateTime; Who is kept as stored.
    return {ContractWhereabouts::Place::Deleted, ParseStoredDateTime(deleted.at(0).toString()), deleted.at(1).toString()};
}

Refusal ExplainGoneContract(const Refusal &refused, const QSqlDatabase &loan, const QString &archivePath,
                            const QString &policyNo)
{
    // Any other refusal returns before either database is touched.
    if (refused.code != u"changed-elsewhere" && refused.code != u"contract-gone")
        return refused;
    const ContractWhereabouts where = FindContract(loan, archivePath, policyNo);
    // Still live: the rows changed but the contract is there, so the refusal's own text stands.
    if (where.place == ContractWhereabouts::Place::Loan)
        return refused;
    // Both incoming codes leave as "contract-gone", carrying the place-specific message and
    // ErrorTitle.
    return {ContractGoneMessage(policyNo, where), QStringLiteral("contract-gone"), ErrorTitle};
}

} // namespace vonu
