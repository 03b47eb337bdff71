#pragma once

#include "common/failure.h"
#include "payments/cardrow.h"
#include "payments/paymentactor.h"
#include "payments/paymentpanel.h"
#include "payments/policyrow.h"
#include "payments/rowchanges.h"

#include <QDate>
#include <QString>

#include <span>

namespace vonu {

// The top-up panel's figures when it opens, as texts, and the stored rows they come from.
struct TopUpOpening
{
    QString balance;   // "ยอดคงเหลือ": YodYokMa of the card's last row
    QString charges;   // "ดบ/ธน คงค้าง": principal, charges and brought-forward boxes of the payment panel
    QString totalOwed; // "รวมค้าง": balance + charges
    RowStamp contract; // the contract and the card's last row as the payment panel read them
    RowStamp lastRow;
};

// `policy` and `cards` as the payment panel read them, when it computed `panel`. Refuses a card
// without rows (NoCardRows) or whose last row has no YodYokMa (NoBalance).
Result<TopUpOpening> OpenTopUp(const PolicyRow &policy, std::span<const CardRow> cards, const PaymentPanel &panel);

// "ยอดคงเหลือหลังกู้เพิ่ม": the total owed plus the typed top-up, at every change of the box.
QString BalanceAfterTopUp(const QString &totalOwed, const QString &topUpText);

struct TopUpInput
{
    PolicyRow policy;
    std::span<const CardRow> cards; // the contract's card rows in pay_no order, read afresh
    TopUpOpening opening;
    QString amount;       // "ยอดกู้เพิ่ม" as typed
    QString remark;       // "บันทึกเพิ่มเติม"
    QString operatorCode; // the payment panel's operator box
    QDate topUpDate;      // the payment panel's cut-off date
    PaymentActor actor;   // the logged-in employee
};

// Applied in one transaction: the closed row, the contract, the new row.
struct TopUpPlan
{
    CardUpdate closedRow;  // the last row becomes the top-up row ("กู้เพิ่ม")
    PolicyUpdate contract; // last_pay
    CardInsert newRow;     // the new unpaid instalment, due 30 days after the top-up
    QString balanceAfter;
};

// Refuses what TopUpRefusal refuses for the contract's method and the actor, a top-up amount of
// zero or less (TopUpAmountInvalid), a last row that is no longer unpaid (TopUpRowPaid) and a
// contract or last row that is no longer the one the panel opened on (ChangedElsewhere: a payment
// taken meanwhile on another workstation), before anything changes.
Result<TopUpPlan> PlanTopUp(const TopUpInput &input);

} // namespace vonu
