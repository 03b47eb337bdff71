/*
 * Plans how to take back a contract's newest payment without changing any storage. PlanCancel
 * checks the method, the card's shape and the snapshot, then builds a delete of the appended
 * unpaid row, a restore of the paid row from its snapshot, an optional reopening and a log entry.
 * CardAfterCancel replays such a plan on rows in memory.
 */
#include "cancelplan.h"

#include "common/dates.h"
#include "payments/paymentmessages.h"

namespace vonu {

Result<CancelPlan> PlanCancel(const CancelInput &input)
{
    if (const std::optional<Refusal> refused = CancelRefusal(input.policy.interes_cal, input.actor))
        return *refused;
    if (input.cards.size() < 2)
        return Refusal{PaymentText::NothingToCancel, QStringLiteral("nothing-to-cancel"), ErrorTitle};
    const CardRow &newest = input.cards.back();
    const CardRow &paid = input.cards[input.cards.size() - 2];
    // Only a payment that appended the newest (unpaid) row can be taken back.
    if (!newest.isUnpaid() || paid.isUnpaid())
        return Refusal{PaymentText::NothingToCancel, QStringLiteral("nothing-to-cancel"), ErrorTitle};
    const std::optional<PaymentSnapshot> &snap = input.snapshot;
    // The snapshot must come from the paid row itself and belong to this contract, because its
    // columns are written over that row.
    if (!snap || snap->PayId != paid.ID || snap->row.Policy_no != input.policy.Policy_no)
        return Refusal{PaymentText::NoSnapshot, QStringLiteral("no-snapshot"), ErrorTitle};

    CancelPlan plan;
    plan.removeNewest = CardDelete{newest.ID, newest.recv_no};
    CardRow restored = snap->row;
    restored.ID = paid.ID;
    // mid(1) drops ID, which CardColumns lists first, so every other column is written back from
    // the snapshot.
    plan.restore = CardUpdate{restored, CardColumns().mid(1), paid.recv_no};
    // A restored balance without a value counts as 0 and leaves the contract's status untouched.
    if (restored.Balance.value_or(0.0) > 0) {
        PolicyUpdate reopen{input.policy, {QStringLiteral("P_status")}};
        reopen.values.P_status = true;
        plan.reopen = reopen;
    }
    plan.snapshotKey = snap->key;
    plan.operatorCode = input.operatorCode.isEmpty() ? PaymentText::NoOperator : input.operatorCode;
    plan.log = LogEntry{
        QStringLiteral("ยกเลิกการชำระเงินสัญญาเลขที่ ") + input.policy.Policy_no,
        CancelledReceiptMark(input.receiptNo) + ShortDate(input.cutOffDate),
        input.now,
        plan.operatorCode,
        input.reason,
    };
    return plan;
}

QString CancelledReceiptMark(const QString &receiptNo)
{
    return QStringLiteral("ใบเสร็จเลขที่ ") + receiptNo + QStringLiteral(" ลว. ");
}

std::vector<CardRow> CardAfterCancel(std::span<const CardRow> cards, const CancelPlan &plan)
{
    std::vector<CardRow> rows;
    rows.reserve(cards.size());
    for (const CardRow &row : cards) {
        if (row.ID == plan.removeNewest.id)
            continue;
        // Rows are matched by ID: the newest row is dropped, and the paid row is replaced by the
        // restored copy that carries its ID.
        rows.push_back(row.ID == plan.restore.values.ID ? plan.restore.values : row);
    }
    return rows;
}

} // namespace vonu
