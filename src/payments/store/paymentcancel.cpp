#include "paymentcancel.h"

#include "common/dates.h"
#include "common/sqlquery.h"
#include "payments/paymentmessages.h"
#include "payments/store/paymentsnapshots.h"
#include "payments/store/paymentstore.h"

namespace vonu {

namespace {

Refusal changedElsewhere()
{
    return {PaymentText::ChangedElsewhere, QStringLiteral("changed-elsewhere"), ErrorTitle};
}

bool deleteCardRow(const QSqlDatabase &db, const CardDelete &remove)
{
    return execSql(db, "DELETE FROM card WHERE ID = ? AND recv_no = ?", {remove.id, remove.expectedRecvNo}) == 1;
}

} // namespace

void AppendLog(const QSqlDatabase &db, const LogEntry &entry)
{
    execSql(db, "INSERT INTO Log (What, \"Where\", \"When\", Who, Note) VALUES (?, ?, ?, ?, ?)",
            {entry.What, entry.Where, IsoDateTime(entry.When), entry.Who, entry.Note});
}

Result<CancelPlan> CancelNewestPayment(const QSqlDatabase &db, const CancelRequest &request)
{
    Transaction transaction(db);
    const PaymentStore store(db);
    const std::optional<PolicyRow> policy = store.contract(request.policyNo);
    if (!policy)
        return changedElsewhere();
    const std::vector<CardRow> cards = store.cards(request.policyNo);
    CancelInput input{.policy = *policy,
                      .cards = cards,
                      .snapshot = std::nullopt,
                      .supervisor = request.supervisor,
                      .receiptNo = {},
                      .cutOffDate = {},
                      .reason = request.reason,
                      .operatorCode = request.operatorCode,
                      .now = request.now};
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
    if (!deleteCardRow(db, plan->removeNewest) || !PaymentStore::applyCardUpdate(db, plan->restore))
        return changedElsewhere();
    if (plan->reopen)
        PaymentStore::applyPolicyUpdate(db, *plan->reopen);
    if (!PaymentSnapshots::remove(db, plan->snapshotKey))
        return changedElsewhere();
    AppendLog(db, plan->log);
    transaction.commit();
    return plan;
}

} // namespace vonu
