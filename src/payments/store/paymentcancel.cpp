/*
 * Reverses a contract's newest payment inside one Transaction. CancelNewestPayment reads the
 * contract, the two newest card rows and the paid row's snapshot, then lets PlanCancel decide. It
 * checks that the payment is still the one the request names, and only then deletes, restores,
 * reopens, drops the snapshot and appends the audit row. Each write is guarded by the row's
 * expected state, and a guard that misses becomes the ChangedElsewhere refusal.
 */
#include "paymentcancel.h"

#include "common/auditlog.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"
#include "payments/paymentmessages.h"
#include "payments/store/paymentsnapshots.h"
#include "payments/store/paymentstore.h"
#include "payments/store/storedrows.h"

namespace vonu {

namespace {

Refusal changedElsewhere()
{
    return {PaymentText::ChangedElsewhere, QStringLiteral("changed-elsewhere"), ErrorTitle};
}

bool deleteCardRow(const QSqlDatabase &db, const CardDelete &remove)
{
    // Exactly one deleted row means the row still held the receipt number the plan expected.
    return execSql(db, "DELETE FROM card WHERE ID = ? AND recv_no = ?", {remove.id, remove.expectedRecvNo}) == 1;
}

// The contract's two newest card rows in pay_no order (fewer when the card is shorter): all a
// cancel reads, however long the card. On the server they are read FOR UPDATE, held until the
// cancel commits as the embedded engine's write lock holds them.
std::vector<CardRow> newestTwo(const QSqlDatabase &db, const QString &policyNo)
{
    SqlQuery query(db,
                   SqlDialect::pick(db, "SELECT * FROM card WHERE Policy_no = ? ORDER BY pay_no DESC, ID DESC LIMIT 2",
                                    "SELECT * FROM card WHERE Policy_no = ? ORDER BY pay_no DESC, ID DESC LIMIT 2 FOR UPDATE"),
                   {policyNo});
    std::vector<CardRow> rows;
    while (query.next())
        rows.insert(rows.begin(), CardRowFrom(query.record()));
    return rows;
}

} // namespace

Result<CancelPlan> CancelNewestPayment(const QSqlDatabase &db, const CancelRequest &request)
{
    Transaction transaction(db);
    const PaymentStore store(db);
    const std::optional<PolicyRow> policy = store.contract(request.policyNo);
    if (!policy)
        return changedElsewhere();
    const std::vector<CardRow> cards = newestTwo(db, request.policyNo);
    CancelInput input{.policy = *policy,
                      .cards = cards,
                      .snapshot = std::nullopt,
                      .actor = request.actor,
                      .receiptNo = {},
                      .cutOffDate = {},
                      .reason = request.reason,
                      .operatorCode = request.operatorCode,
                      .now = request.now};
    // With fewer than two rows there is no paid row, so the snapshot, receipt number and cut-off
    // date stay empty for PlanCancel to judge.
    if (cards.size() >= 2) {
        // The row the newest payment was written into: the audit row names its receipt.
        const CardRow &paid = cards[cards.size() - 2];
        input.snapshot = PaymentSnapshots::find(db, request.policyNo, paid.ID);
        input.receiptNo = paid.recv_no;
        input.cutOffDate = paid.last_cal_after_pay;
    }
    Result<CancelPlan> plan = PlanCancel(input);
    if (!plan)
        return plan;
    // This check runs after PlanCancel, so its refusals come first. It compares the paid row's ID
    // and receipt number with those the view held.
    if (cards.size() < 2 || cards[cards.size() - 2].ID != request.paidRowId || input.receiptNo != request.receiptNo)
        return Refusal{PaymentText::CancelNotNewest(request.receiptNo), QStringLiteral("not-newest"), ErrorTitle};
    if (!deleteCardRow(db, plan->removeNewest) || !PaymentStore::applyCardUpdate(db, plan->restore))
        return changedElsewhere();
    // applyPolicyUpdate throws Failure, rather than returning false, when the contract row is
    // gone.
    if (plan->reopen)
        PaymentStore::applyPolicyUpdate(db, *plan->reopen);
    if (!PaymentSnapshots::remove(db, plan->snapshotKey))
        return changedElsewhere();
    const LogEntry &log = plan->log;
    const AuditEntry written{log.What, log.Where, log.When, log.Who, log.Note};
    AppendAuditEntry(db, written);
    transaction.commit(
        {QStringLiteral("การยกเลิกใบเสร็จเลขที่ ") + input.receiptNo + QStringLiteral(" ของสัญญาเลขที่ ") + request.policyNo,
         QStringLiteral("รายการงวดของสัญญาเลขที่ ") + request.policyNo + QStringLiteral(" ในหน้าจอรับชำระ ว่ายังมีใบเสร็จเลขที่ ")
             + input.receiptNo + QStringLiteral(" อยู่หรือไม่"),
         [written](const QSqlDatabase &look) -> std::optional<bool> { return AuditEntryStored(look, written); }});
    return plan;
}

} // namespace vonu
