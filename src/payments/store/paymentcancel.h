#pragma once

#include "common/failure.h"
#include "payments/cancelplan.h"
#include "payments/paymentactor.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vonu {

struct CancelRequest
{
    QString policyNo;
    PaymentActor actor;      // the session's rights and supervisor flag
    QString reason;          // "เหตุผล"
    QString operatorCode;    // CurrentEN
    QDateTime now;
    qint64 paidRowId = 0;    // the paid row the view shows, the newest payment when it was opened,
    QString receiptNo;       // and its receipt number: the payment the supervisor chose to reverse
};

// Cancels the contract's newest payment in one transaction that takes the write lock first. The
// contract, its card and the snapshot of the row the newest payment was written into are read
// inside it; every refusal of PlanCancel (the rule of CancelRefusal, nothing to cancel, no snapshot: a
// top-up row has none) comes back before anything is written. Then it deletes the newest
// (unpaid) row, restores the paid row from its snapshot, reopens the contract when a balance
// returns, deletes the snapshot and appends the audit row, which names the receipt reversed and
// its cut-off date. The receipt counter is left as it is. The newest payment is reversed only
// when it is still the one the request names (else CancelNotNewest: a payment taken or cancelled
// meanwhile); a row changed by another workstation meanwhile is refused (ChangedElsewhere); a
// fault (DbFailure) changes nothing.
Result<CancelPlan> CancelNewestPayment(const QSqlDatabase &db, const CancelRequest &request);

} // namespace vonu
