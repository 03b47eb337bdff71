#pragma once

#include "common/failure.h"
#include "payments/cardrow.h"
#include "payments/paymentpanel.h"
#include "payments/paymentsettings.h"
#include "payments/penaltyrule.h"
#include "payments/policyrow.h"
#include "payments/rowchanges.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vonu {

// What the payment panel was filled from; kept by the window between recomputations.
struct PanelContext
{
    PolicyRow policy;
    CardRow row; // the instalment being paid
    PaymentSettings settings;
    std::vector<PenaltyStep> penaltySteps;
    int daysSinceLastPay = 0;
    double dailyIntRate = 0; // the contract's daily figures as the contract panel shows them
    double dailyFeeRate = 0;
};

// Whole days from `from` to `to` (negative when `to` is earlier); 0 when either has no value.
int DaysBetween(const QDate &from, const QDate &to);

// `from` + 1, 7 or 30 days for "วัน", "สัปดาห์", "เดือน"; nullopt (leave the date) for any other word.
std::optional<QDate> StepNextDue(const QDate &from, const QString &periodWord);

// Day `nextPayOn` of the month of `dueDate` + 30 days. Refuses (BadFixedNextDay) a day that
// month does not have, or a setting without a whole day number.
Result<QDate> FixedNextDue(const QDate &dueDate, const std::optional<double> &nextPayOn);

// The interest rate, in percent per day, that amounts brought forward bear. Methods "2" and "3"
// store percentages: dailyInt + dailyFee. The flat methods "0", "1" and "4" store baht per day:
// the percentage they amount to on the amount lent, (dailyInt + dailyFee) x 100 / amount, and
// none when the amount is 0 (33.5 baht a day on 10,000 lent is 0.335 % a day).
double ArrearsPercentPerDay(QStringView method, double dailyInt, double dailyFee, double amount);

// An amount brought forward as the panel shows it: the stored amount, or with its interest for
// `days`: A + RoundAt(A x (percentPerDay x days) / 100, 0.01). A column without a value counts
// as 0; a credit (a negative A, left by an overpayment) bears no interest.
double BroughtForward(const std::optional<double> &stored, bool bearsInterest, double percentPerDay, int days);
// The same with percentPerDay = dailyInt + dailyFee (the reducing-balance methods' figures).
double BroughtForward(const std::optional<double> &stored, bool bearsInterest, double dailyInt, double dailyFee, int days);

// The brought-forward columns in the order of the switches Check1..Check4.
enum class Arrears { Interest = 0, Fee = 1, Penalty = 2, FollowUp = 3 };
const std::optional<double> &StoredArrears(const CardRow &row, Arrears which);

// An arrears switch clicked: the text for its box and its due copy; the interest is at the
// contract's ArrearsPercentPerDay.
QString ArrearsBoxText(const PanelContext &context, Arrears which, bool ticked);

// The penalty box and what goes with it.
struct PenaltyBox
{
    bool lateShown = false;         // Label4 visible
    QString lateText;               // Label4 "จำนวนวันชำระล่าช้า : N" (when shown)
    QString penalty;                // Text6 and its due copy Text40
    QString tooltip;                // of the penalty caption; empty when the rule did not run
    bool interestAheadWide = false; // Check6 shows its caption (1455 twips) instead of 255
};

// No penalty while interest is paid ahead or within the grace days (days late not above
// Ect2_rate); else the penalty rule on the row's YodYokMa, rounded to whole baht (halves to even).
// Refuses as CalPlub does.
Result<PenaltyBox> PenaltyBlock(const PanelContext &context, bool interestAhead, int daysLate);

// After the user changed the due date or the receipt date.
struct DateChange
{
    int daysLate = 0;
    PenaltyBox penalty;
    std::optional<QDate> nextDueDate;       // due-date change only; nullopt leaves the picker
    std::optional<CardUpdate> storeDueDate; // due-date change only: the row's new plan_date
};

// `panel` holds the new dates (dueDate, receiptDate) and the Check6 state.
Result<DateChange> ReceiptDateChanged(const PanelContext &context, const PaymentPanel &panel);
Result<DateChange> DueDateChanged(const PanelContext &context, const PaymentPanel &panel);

} // namespace vonu
