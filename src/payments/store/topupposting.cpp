/*
 * Books a top-up inside one Transaction. It re-reads the contract and card through PaymentStore
 * and lets PlanTopUp decide and build the rows. It then writes the closed row, the contract and
 * the new row, and commits with a description and a check that looks for the closed row's write.
 */
#include "topupposting.h"

#include "common/sqlquery.h"
#include "payments/paymentmessages.h"
#include "payments/store/paymentstore.h"

namespace vonu {

Result<TopUpPlan> PostTopUp(const QSqlDatabase &db, const TopUpRequest &request)
{
    const Refusal changedElsewhere{PaymentText::ChangedElsewhere, QStringLiteral("changed-elsewhere"), ErrorTitle};
    Transaction transaction(db);
    const PaymentStore store(db);
    const std::optional<PolicyRow> policy = store.contract(request.policyNo);
    // A contract no longer found counts as changed elsewhere.
    if (!policy)
        return changedElsewhere;
    const std::vector<CardRow> cards = store.cards(request.policyNo);
    Result<TopUpPlan> plan = PlanTopUp({.policy = *policy,
                                        .cards = cards,
                                        .opening = request.opening,
                                        .amount = request.amount,
                                        .remark = request.remark,
                                        .operatorCode = request.operatorCode,
                                        .topUpDate = request.topUpDate,
                                        .actor = request.actor});
    // PlanTopUp's refusal is returned as it is, before anything is written.
    if (!plan)
        return plan;
    // Written first and only while the row still holds its expectedRecvNo. Otherwise another
    // workstation posted it, and nothing else is written.
    if (!PaymentStore::applyCardUpdate(db, plan->closedRow))
        return changedElsewhere;
    PaymentStore::applyPolicyUpdate(db, plan->contract);
    PaymentStore::insertCardRow(db, plan->newRow);
    // Copied so the commit check lambda owns its own closed row by value.
    const CardUpdate closed = plan->closedRow;
    transaction.commit(
        {QStringLiteral("การกู้เพิ่ม ") + request.amount + QStringLiteral(" บาท ของสัญญาเลขที่ ") + request.policyNo,
         QStringLiteral("รายการงวดของสัญญาเลขที่ ") + request.policyNo + QStringLiteral(" ในหน้าจอรับชำระ ว่ามีงวด \"")
             + CardRow::TopUpMark + QStringLiteral("\" ยอด ") + request.amount + QStringLiteral(" บาทแล้วหรือยัง"),
         [closed](const QSqlDatabase &look) -> std::optional<bool> { return PaymentStore::cardRowHolds(look, closed); }});
    return plan;
}

} // namespace vonu
