/*
 * Works out what the payment panel shows for a contract's current installment, or a Refusal saying
 * why it cannot. The checks run in order: closed contract, no card rows, no row to pay, no
 * balance, missing interest or fee, receipt number, missing start date, then the penalty. Each
 * check stops the computation at the first failure. Interest and fee come from the daily rates
 * (methods "0" and "3") or from the row itself. A failed fixed next-due date does not refuse; it
 * is recorded in nextDueProblem and the shown date is kept.
 */
#include "amountsdue.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "payments/paymentmessages.h"
#include "payments/receiptseries.h"

namespace vonu {

namespace {

// An error refusal carrying a code text; a closed contract is refused under InfoTitle instead.
Refusal fault(const QString &message, const char *code)
{
    return Refusal{message, QString::fromLatin1(code), ErrorTitle};
}

QString positiveOrZero(double amount)
{
    // Zero and negative amounts both show as "0".
    return amount > 0 ? NumberText(amount) : QStringLiteral("0");
}

int chooseRow(const AmountsDueInput &input)
{
    // Methods other than "4" take the last row; "4" takes the first unpaid row, or -1 when every
    // row is paid.
    if (input.policy.interes_cal != u"4")
        return int(input.cards.size()) - 1;
    for (std::size_t i = 0; i < input.cards.size(); ++i)
        if (input.cards[i].isUnpaid())
            return int(i);
    return -1;
}

} // namespace

double ShownDailyRate(double perDay)
{
    // Half-even rounding to 8 decimals; the same rounded rate feeds the charges below.
    return RoundHalfEven(perDay, 8);
}

std::optional<QDate> NextDueFromCutOff(const QDate &cutOffDate, const QString &periodWord)
{
    return StepNextDue(cutOffDate, periodWord);
}

Result<AmountsDue> ComputeAmountsDue(const AmountsDueInput &input)
{
    const PolicyRow &policy = input.policy;
    const QString &method = policy.interes_cal;
    if (!policy.P_status)
        return Refusal{PaymentText::ContractClosed, QStringLiteral("closed"), InfoTitle};
    if (input.cards.empty())
        return fault(PaymentText::NoCardRows, "no-card-rows");
    const int index = chooseRow(input);
    if (index < 0)
        return fault(PaymentText::NoUnpaidRow, "no-unpaid-row");
    const CardRow &row = input.cards[std::size_t(index)];
    if (!row.YodYokMa)
        return fault(PaymentText::NoBalance, "no-balance");
    // These methods work from daily rates, so the row's own interest and fee may be absent.
    const bool perDayMethod = method == u"0" || method == u"3";
    if (!perDayMethod && (!row.Interest || !row.Fee))
        return fault(PaymentText::NoInterestOrFee, "no-interest-fee");
    // The receipt number comes after the row checks, and its refusal is passed on unchanged.
    const Result<QString> receiptNo = NextReceiptNumber(input.settings, ReceiptSeriesOf(policy.TAX_Type));
    if (!receiptNo)
        return receiptNo.refusal();

    AmountsDue due;
    due.rowIndex = index;
    PaymentPanel &p = due.panel;
    p.cutOffDate = input.cutOffDate;
    p.receiptDate = input.receiptDate;
    p.discount = input.discount;
    due.topUpEnabled = !TopUpRefusal(method, input.actor);

    const bool follow = input.settings.Cal_Int_Follow;
    // All four arrears kinds follow the single Cal_Int_Follow setting.
    p.bearsInterest = {follow, follow, follow, follow};
    p.dueDate = row.plan_date.isValid() ? row.plan_date : input.shownDueDate;
    due.daysLate = DaysBetween(p.dueDate, p.receiptDate);
    due.paidToShown = method != u"4";
    p.paidTo = ShortDate(row.last_cal_after_pay);
    // Falls back to the policy's last payment when the row has no date.
    const QDate paidFrom = row.last_cal_after_pay.isValid() ? row.last_cal_after_pay : policy.last_pay;
    // Methods "0" and "3" charge by the days since that date: without it nothing would be charged.
    if (perDayMethod && !paidFrom.isValid())
        return fault(PaymentText::NoInterestStartDate, "no-start-date");
    const int days = DaysBetween(paidFrom, p.cutOffDate);
    p.previousPay = ShortDate(row.Lastest_PayDate.isValid() ? row.Lastest_PayDate : policy.Policy_date);

    PanelContext &c = due.context;
    c.policy = policy;
    c.row = row;
    c.settings = input.settings;
    c.penaltySteps = input.penaltySteps;
    c.daysSinceLastPay = days;
    // The contract panel shows a rate without a value as an empty box, which counts as 0.
    c.dailyIntRate = ShownDailyRate(policy.Int_daily.value_or(0.0));
    c.dailyFeeRate = ShownDailyRate(policy.Fee_daily.value_or(0.0));

    const double balance = *row.YodYokMa;
    double interest;
    double fee;
    if (method == u"0") {
        // Days times the daily amount: 30 days at 12.5 gives 375.
        interest = RoundMoney(days * c.dailyIntRate);
        fee = RoundMoney(days * c.dailyFeeRate);
    } else if (method == u"3") {
        // A percentage of the balance per day: 10000 over 30 days at 0.05 gives 10000 × 1.5 / 100
        // = 150.
        interest = RoundAt(balance * (days * c.dailyIntRate) / 100, 0.01);
        fee = RoundAt(balance * (days * c.dailyFeeRate) / 100, 0.01);
    } else {
        interest = RoundAt(*row.Interest, 0.01);
        fee = RoundAt(*row.Fee, 0.01);
    }

    p.tonYokma = NumberText(row.ton_yokma.value_or(0.0));
    // Each shown box and its due copy start out equal.
    p.intYokma = p.intYokmaDue = ArrearsBoxText(c, Arrears::Interest, follow);
    p.feeYokma = p.feeYokmaDue = ArrearsBoxText(c, Arrears::Fee, follow);
    p.plubYokma = p.plubYokmaDue = ArrearsBoxText(c, Arrears::Penalty, follow);
    p.followYokma = p.followYokmaDue = ArrearsBoxText(c, Arrears::FollowUp, follow);

    // Only method "4" shows a principal, taken from deduc.
    p.principal = method == u"4" ? NumberText(row.deduc.value_or(0.0)) : QStringLiteral("0");
    p.interest = p.interestDue = positiveOrZero(interest);
    p.fee = p.feeDue = positiveOrZero(fee);
    p.note.clear();

    due.balanceText = PaymentText::BalancePrefix + NumberText(balance);
    due.daysSinceText = PaymentText::DaysSincePrefix + QString::number(days) + QStringLiteral(" วัน");

    const Result<PenaltyBox> penalty = PenaltyBlock(c, false, due.daysLate);
    if (!penalty)
        return penalty.refusal();
    due.penalty = *penalty;
    p.penalty = p.penaltyDue = penalty->penalty;

    p.payNo = QString::number(row.pay_no);
    p.receiptNo = *receiptNo;
    p.balanceIn = NumberText(balance);
    due.operatorCode = input.operatorCode.isEmpty() ? PaymentText::NoOperator : input.operatorCode;
    p.operatorCode = due.operatorCode;

    p.nextDueDate = input.shownNextDueDate;
    // When FixedNextDue fails, the shown next due date stays; the same holds when stepping by the
    // period gives no date.
    if (input.settings.Fix_NextPay) {
        const Result<QDate> next = FixedNextDue(p.dueDate, input.settings.NextPayOn);
        if (next)
            p.nextDueDate = *next;
        else
            due.nextDueProblem = next.refusal();
    } else if (const auto next = StepNextDue(p.dueDate, policy.period_pay)) {
        p.nextDueDate = *next;
    }
    return due;
}

} // namespace vonu
