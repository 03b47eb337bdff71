#pragma once

#include "common/failure.h"
#include "payments/cardrow.h"
#include "payments/paymentactor.h"
#include "payments/policyrow.h"
#include "payments/rowchanges.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace vonu {

// A `LatestPayment` row: a card row as it was before a payment, taken from card row `PayId`.
struct PaymentSnapshot
{
    qint64 key = 0; // the snapshot's own key
    CardRow row;
    qint64 PayId = 0;
};

struct CancelInput
{
    PolicyRow policy;
    std::span<const CardRow> cards; // the contract's card rows in pay_no order
    // The snapshot whose PayId is the ID of the second-newest row (the one the newest payment
    // was written into), when the contract has it.
    std::optional<PaymentSnapshot> snapshot;
    PaymentActor actor;      // the logged-in employee
    QString receiptNo;       // as the paid-row view shows it
    QDate cutOffDate;        // as the paid-row view shows it
    QString reason;
    QString operatorCode; // CurrentEN
    QDateTime now;
};

// Applied in one transaction in this order.
struct CancelPlan
{
    CardDelete removeNewest;            // the unpaid row the newest payment appended
    CardUpdate restore;                 // the paid row gets back every column but ID
    std::optional<PolicyUpdate> reopen; // P_status true when the restored balance is above 0
    qint64 snapshotKey = 0;             // the LatestPayment row to delete
    LogEntry log;
    QString operatorCode; // CurrentEN from now on
};

// Refuses what CancelRefusal refuses for the contract's method and the actor, a card whose newest row is not unpaid after
// a paid one (NothingToCancel) and a paid row without its snapshot (NoSnapshot), before anything
// changes. The receipt counter is never touched.
Result<CancelPlan> PlanCancel(const CancelInput &input);

// How the log's "where" of a cancel begins: "ใบเสร็จเลขที่ <receipt number> ลว. " (the
// date follows). The cancelled receipt's number stays held while the log names it.
QString CancelledReceiptMark(const QString &receiptNo);

// The contract's card rows `cards` as the applied `plan` left them: the newest row gone, the paid
// row restored. What a window shows of a cancel before (or without) reading the card back.
std::vector<CardRow> CardAfterCancel(std::span<const CardRow> cards, const CancelPlan &plan);

} // namespace vonu
