/*
 * Fills the paid-instalment view from the stored card row without recomputing: amounts become
 * panel text, dates and texts are copied, and only the day counts and the cancel offer are
 * derived, the cancel offer by the same CancelRefusal that the cancel itself asks.
 */
#include "paidrowview.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "payments/paymentmessages.h"

namespace vonu {

namespace {

QString amount(const std::optional<double> &value)
{
    // A column without a value gives an empty string, so its box is blank rather than showing 0.
    return value ? NumberText(*value) : QString();
}

QDate storedShortDate(const QString &text)
{
    // Tries the short form first, then ISO; if neither parses, the date is invalid and the
    // days-since count below falls to 0.
    const QDate shortForm = ParseShortDate(text);
    return shortForm.isValid() ? shortForm : QDate::fromString(text, Qt::ISODate);
}

} // namespace

PaidRowView ViewPaidRow(const PaidRowInput &input)
{
    const CardRow &r = input.row;
    PaidRowView view;
    PaymentPanel &p = view.panel;
    p.receiptDate = r.pay_date;
    p.cutOffDate = r.last_cal_after_pay;
    p.dueDate = r.plan_date;
    p.payNo = QString::number(r.pay_no);
    p.operatorCode = r.EN_recv;
    p.principal = amount(r.deduc);
    p.interest = amount(r.Interest);
    p.fee = amount(r.Fee);
    p.penalty = amount(r.plub);
    p.tonYokma = amount(r.ton_yokma);
    p.intYokma = amount(r.int_yokma);
    p.feeYokma = amount(r.fee_yokma);
    p.plubYokma = amount(r.plub_yokma);
    p.followYokma = amount(r.follow_yokma);
    p.tonFwd = amount(r.ton_fwd);
    p.intFwd = amount(r.int_fwd);
    p.feeFwd = amount(r.fee_fwd);
    p.plubFwd = amount(r.plub_fwd);
    p.followFwd = amount(r.follow_fwd);
    p.discount = amount(r.discount);
    p.total = amount(r.Net_pay);
    p.previousPay = r.Previus_Pay;
    p.paidTo = ShortDate(r.last_cal_after_pay);
    p.nextDueDate = r.Next_Pay;
    p.note = r.C_Note;
    p.receiptNo = r.recv_no;
    p.totalWords = r.wordsay;
    p.payKind = r.pay_type;
    p.bank = r.bank;
    p.chequeNo.clear();
    view.balanceText = QStringLiteral("ยอดคงเหลือยกมา ") + amount(r.YodYokMa);

    // Counted from the cut-off date the row was paid to, not from its receipt date.
    view.daysLate = r.last_cal_after_pay.isValid() && r.plan_date.isValid() ? int(r.plan_date.daysTo(r.last_cal_after_pay)) : 0;
    const QDate previous = storedShortDate(r.Previus_Pay);
    // E.g. a previous pay of 1 Jan and a cut-off of 31 Jan give 30.
    const int daysSince = previous.isValid() && r.last_cal_after_pay.isValid() ? int(previous.daysTo(r.last_cal_after_pay)) : 0;
    view.daysSinceText = PaymentText::DaysSincePrefix + QString::number(daysSince) + QStringLiteral(" วัน");
    // Strictly above: with 3 grace days, 3 days late shows no caption and 4 does.
    view.lateShown = view.daysLate > input.graceDays;
    if (view.lateShown)
        view.lateText = PaymentText::DaysLatePrefix + QString::number(view.daysLate);

    const std::optional<Refusal> refused = CancelRefusal(input.method, input.actor);
    // A "not-supervisor" refusal still offers the button, so a clerk's press gets the supervisor
    // message; any other refusal hides it.
    const bool ruleAllows = !refused || refused->code == u"not-supervisor";
    view.cancelOffered = ruleAllows && input.next.isUnpaid() && !r.isUnpaid() && input.rowHasSnapshot;
    return view;
}

} // namespace vonu
