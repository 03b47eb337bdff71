#pragma once

#include "common/failure.h"
#include "payments/cardrow.h"
#include "payments/panelrecompute.h"
#include "payments/paymentactor.h"
#include "payments/paymentpanel.h"
#include "payments/paymentsettings.h"
#include "payments/penaltyrule.h"
#include "payments/policyrow.h"

#include <QDate>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace vonu {

struct AmountsDueInput
{
    PolicyRow policy;
    std::span<const CardRow> cards; // the contract's card rows in pay_no order
    PaymentSettings settings;
    std::vector<PenaltyStep> penaltySteps;  // the contract's step table (table mode only)
    QDate cutOffDate;                       // DTPicker1
    QDate receiptDate;                      // DTPicker6
    QDate shownDueDate;                     // DTPicker4 before; kept when plan_date has no value
    QDate shownNextDueDate;                 // DTPicker5 before; kept when no rule sets it
    QString discount = QStringLiteral("0"); // Text47 keeps what was typed
    QString operatorCode;                   // CurrentEN
    PaymentActor actor;                     // the logged-in employee
};

// Everything the payment window shows when a payment is taken.
struct AmountsDue
{
    int rowIndex = -1; // the instalment being paid, an index into `cards`
    PaymentPanel panel;
    PanelContext context; // kept by the window for the recomputations
    int daysLate = 0;
    QString daysSinceText;     // Label25
    QString balanceText;       // Label5
    bool paidToShown = true;   // Label36 (hidden for method "4")
    PenaltyBox penalty;        // Label4, Text6/Text40, Check6 width
    bool topUpEnabled = false; // Command40 "กู้เพิ่ม": TopUpRefusal has no objection
    QString operatorCode;      // CurrentEN from now on ("ไม่ได้กำหนด" when it was empty)
    // The fixed next due day does not exist in its month: the picker keeps its date and the
    // window shows this message after filling everything else.
    std::optional<Refusal> nextDueProblem;
};

// The contract's daily interest or fee as the contract panel shows it (at most eight decimals).
double ShownDailyRate(double perDay);

// Fills the payment panel for the contract's current instalment: for method "4" the first
// unpaid row, for the others the last row. Refuses a closed contract (ContractClosed, titled
// InfoTitle) and data it cannot compute from: no card rows, no unpaid row (method "4"), a row
// without YodYokMa, a method other than "0"/"3" whose row lacks Interest or Fee, a method "0"/"3"
// row without a date to count interest from (neither its last_cal_after_pay nor the contract's
// last_pay), a receipt counter without a value, a penalty the rule refuses.
Result<AmountsDue> ComputeAmountsDue(const AmountsDueInput &input);

// "นับจากวันนี้": the cut-off date plus the period step; nullopt for another period word.
std::optional<QDate> NextDueFromCutOff(const QDate &cutOffDate, const QString &periodWord);

} // namespace vonu
