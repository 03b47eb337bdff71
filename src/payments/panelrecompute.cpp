/*
 * Recomputes the payment panel's derived boxes from a PanelContext when a date changes or an
 * arrears switch is clicked. Both date handlers share one helper that counts days late from due
 * date to receipt date, runs PenaltyBlock on that count and, for a due-date change only, steps the
 * next due date and builds the update storing the new plan_date. Arrears boxes turn the contract's
 * daily figures into a percent per day and add interest for the days since the last payment.
 * Nothing here writes; callers apply the results.
 */
#include "panelrecompute.h"

#include "common/numbers.h"
#include "payments/paymentmessages.h"

#include <cmath>

namespace vonu {

int DaysBetween(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return int(from.daysTo(to));
}

std::optional<QDate> StepNextDue(const QDate &from, const QString &periodWord)
{
    // "เดือน" is a fixed 30 days, not a calendar month: from 31 Jan it lands on 2 Mar in a
    // non-leap year.
    if (periodWord == u"วัน")
        return from.addDays(1);
    if (periodWord == u"สัปดาห์")
        return from.addDays(7);
    if (periodWord == u"เดือน")
        return from.addDays(30);
    return std::nullopt;
}

Result<QDate> FixedNextDue(const QDate &dueDate, const std::optional<double> &nextPayOn)
{
    const Refusal refusal{PaymentText::BadFixedNextDay, QStringLiteral("bad-fixed-next-day"), ErrorTitle};
    // A missing setting or a fraction such as 15.5 is refused before any date is built.
    if (!nextPayOn || !dueDate.isValid() || std::floor(*nextPayOn) != *nextPayOn)
        return refusal;
    // Due 15 Jan plus 30 days is 14 Feb, so day 20 gives 20 Feb; day 30 in February makes an
    // invalid QDate and is refused.
    const QDate month = dueDate.addDays(30);
    const QDate next(month.year(), month.month(), int(*nextPayOn));
    if (!next.isValid())
        return refusal;
    return next;
}

double ArrearsPercentPerDay(QStringView method, double dailyInt, double dailyFee, double amount)
{
    if (method == u"2" || method == u"3")
        return dailyInt + dailyFee;
    // E.g. 20 + 5 baht a day on 5,000 lent gives 0.5 % a day; a zero amount gives 0 instead of
    // dividing by zero.
    return amount == 0 ? 0.0 : (dailyInt + dailyFee) * 100 / amount;
}

double BroughtForward(const std::optional<double> &stored, bool bearsInterest, double percentPerDay, int days)
{
    const double a = stored.value_or(0.0);
    // A credit (an earlier overpayment) is the borrower's money: it earns no interest at loan rates.
    if (!bearsInterest || a < 0)
        return a;
    // E.g. 1,000 at 0.5 % a day for 10 days adds RoundAt(50, 0.01), giving 1,050.
    return a + RoundAt(a * (percentPerDay * days) / 100, 0.01);
}

double BroughtForward(const std::optional<double> &stored, bool bearsInterest, double dailyInt, double dailyFee, int days)
{
    return BroughtForward(stored, bearsInterest, dailyInt + dailyFee, days);
}

const std::optional<double> &StoredArrears(const CardRow &row, Arrears which)
{
    switch (which) {
    case Arrears::Interest:
        return row.int_yokma;
    case Arrears::Fee:
        return row.fee_yokma;
    case Arrears::Penalty:
        return row.plub_yokma;
    case Arrears::FollowUp:
        break;
    }
    // FollowUp breaks out of the switch to here, as would any value outside the enum.
    return row.follow_yokma;
}

QString ArrearsBoxText(const PanelContext &context, Arrears which, bool ticked)
{
    const double percent =
        ArrearsPercentPerDay(context.policy.interes_cal, context.dailyIntRate, context.dailyFeeRate, context.policy.Amount);
    // The switch's ticked state decides whether interest is added; unticked, the box shows the
    // stored amount as it is.
    return NumberText(BroughtForward(StoredArrears(context.row, which), ticked, percent, context.daysSinceLastPay));
}

Result<PenaltyBox> PenaltyBlock(const PanelContext &context, bool interestAhead, int daysLate)
{
    PenaltyBox box;
    box.interestAheadWide = interestAhead;
    box.penalty = QStringLiteral("0");
    // No rule runs and the box keeps "0" with no caption while interest is paid ahead or days late
    // are at most Ect2_rate, e.g. 3 days with Ect2_rate 3.
    if (interestAhead || !(daysLate > context.settings.Ect2_rate))
        return box;
    const Result<Penalty> penalty =
        CalPlub(PenaltyTermsOf(context.policy), context.penaltySteps, context.row.YodYokMa.value_or(0.0), daysLate);
    // CalPlub's refusal is passed on, so no partial box is returned.
    if (!penalty)
        return penalty.refusal();
    box.lateShown = true;
    box.lateText = PaymentText::DaysLatePrefix + QString::number(daysLate);
    box.penalty = NumberText(RoundMoney(penalty->amount));
    box.tooltip = penalty->tooltip;
    return box;
}

namespace {

Result<DateChange> datesChanged(const PanelContext &context, const PaymentPanel &panel, bool dueDateChanged)
{
    DateChange change;
    // Negative when paid before the due date, which PenaltyBlock treats as not late.
    change.daysLate = DaysBetween(panel.dueDate, panel.receiptDate);
    const Result<PenaltyBox> box = PenaltyBlock(context, panel.interestAhead, change.daysLate);
    if (!box)
        return box.refusal();
    change.penalty = *box;
    if (dueDateChanged) {
        // Stays nullopt for an unknown period word, leaving the picker as it is.
        change.nextDueDate = StepNextDue(panel.dueDate, context.policy.period_pay);
        // The update lists plan_date as its only column and is built from the row as read, with
        // its recv_no.
        CardUpdate store{context.row, {QStringLiteral("plan_date")}, context.row.recv_no};
        store.values.plan_date = panel.dueDate;
        change.storeDueDate = store;
    }
    return change;
}

} // namespace

Result<DateChange> ReceiptDateChanged(const PanelContext &context, const PaymentPanel &panel)
{
    return datesChanged(context, panel, false);
}

Result<DateChange> DueDateChanged(const PanelContext &context, const PaymentPanel &panel)
{
    return datesChanged(context, panel, true);
}

} // namespace vonu
