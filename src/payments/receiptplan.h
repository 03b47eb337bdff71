#pragma once

#include "common/failure.h"
#include "payments/cardrow.h"
#include "payments/paymentpanel.h"
#include "payments/policyrow.h"
#include "payments/receiptseries.h"
#include "payments/rowchanges.h"

#include <QDate>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace vonu {

struct ReceiptInput
{
    PolicyRow policy;
    std::span<const CardRow> cards; // the contract's card rows in pay_no order, as loaded
    int paidIndex = -1;             // the instalment being paid (AmountsDue::rowIndex)
    PaymentPanel panel;             // the payment and confirm panels
    QDate today;
    // The logged-in session, never the protected boxes Text4 and Text19, whatever they hold: the
    // operator is the employee's code (CurrentEN, "ไม่ได้กำหนด" when empty), and a receipt number
    // typed into the panel is posted only for a supervisor.
    QString operatorCode;
    bool supervisor = false;
};

// Everything one receipt changes, for the posting code to apply in one transaction, in this
// order: snapshot, paid row, receipt counter, later rows, new row, contract.
struct ReceiptPlan
{
    bool closesContract = false; // the closed-account banner shows from now on
    CardRow snapshot;            // the paid row before the payment; its ID is the PayId
    CardUpdate paidRow;
    ReceiptSeries series = ReceiptSeries::Vat; // whose counter is read for `recv_no` and advanced
    std::vector<CardUpdate> laterRows;         // method "4": the following rows of the schedule
    std::optional<CardInsert> newRow;
    PolicyUpdate contract;
    int payNo = 0;             // CurrentPayNo, the instalment the receipt prints
    QString nextPayText;       // the receipt's next due date, or the paid-off text
    QString paidToCaption;     // "จ่ายดอกแล้วถึงวันที่" after posting
    bool printReceipt = false; // false for the VAT types: show VatNotAvailable instead
};

// Plans the receipt. Refuses an amount box that is not one number (UnreadableAmount) or holds
// an amount below what it may hold, the total included (NegativeAmount), when the totals do not agree
// (TotalsDisagree, titled InfoTitle) and when the instalment is no longer unpaid (AlreadyPaid).
// `paidRow.values.recv_no` holds the panel's receipt number for a supervisor and is empty
// otherwise; the posting code reads the series counter inside its transaction and calls
// SetReceiptNumber before writing.
Result<ReceiptPlan> PlanReceipt(const ReceiptInput &input);

void SetReceiptNumber(ReceiptPlan &plan, const QString &receiptNo);

// The contract's card rows `cards` as the posted `plan` left them: its paid row and later rows as
// written, its new row after them. What a window shows of a posted receipt before (or without)
// reading the card back; the rows keep the stamps they were read with.
std::vector<CardRow> CardAfterReceipt(std::span<const CardRow> cards, const ReceiptPlan &plan);

} // namespace vonu
