/*
 * Works out the top-up panel's figures and the rows that a top-up writes. OpenTopUp reads the
 * card's last row and the payment panel's boxes into texts, and records the stamps of the contract
 * and of that row. BalanceAfterTopUp recomputes the balance while the amount is typed. PlanTopUp
 * checks those stamps against rows read afresh and builds three changes: the last row closed as
 * the top-up row, the contract's last_pay, and a new unpaid row. Figures pass between these steps
 * as text and are read back to numbers with n; nothing is written here.
 */
#include "topup.h"

#include "common/numbers.h"
#include "common/thaitext.h"
#include "payments/paymentmessages.h"

namespace vonu {

namespace {

// Every box and every stored figure text becomes a number through LeadingNumber, so the sums below
// can mix the panel's texts with the texts this file formats itself.
double n(const QString &box)
{
    return LeadingNumber(box);
}

} // namespace

Result<TopUpOpening> OpenTopUp(const PolicyRow &policy, std::span<const CardRow> cards, const PaymentPanel &p)
{
    // The balance comes from the card's last row, so an empty card is refused before back() is
    // read.
    if (cards.empty())
        return Refusal{PaymentText::NoCardRows, QStringLiteral("no-card-rows"), ErrorTitle};
    const CardRow &last = cards.back();
    // YodYokMa is optional; without it there is no balance to start the top-up from.
    if (!last.YodYokMa)
        return Refusal{PaymentText::NoBalance, QStringLiteral("no-balance"), ErrorTitle};
    TopUpOpening opening;
    opening.balance = NumberText(*last.YodYokMa);
    // Adds the nine principal, charge and brought-forward boxes. For example, principal 1000,
    // interest 50, penalty 20 and the other six at 0 give 1070.
    opening.charges = NumberText(n(p.principal) + n(p.interest) + n(p.fee) + n(p.penalty) + n(p.tonYokma) + n(p.intYokma)
                                 + n(p.feeYokma) + n(p.plubYokma) + n(p.followYokma));
    // Summed from the two texts just formatted, so the total matches what the panel shows; a
    // balance of 5000 and charges of 1070 give 6070.
    opening.totalOwed = NumberText(n(opening.charges) + n(opening.balance));
    // The stamps let PlanTopUp notice that the contract or the last row changed after the panel
    // opened.
    opening.contract = policy.stamp;
    opening.lastRow = last.stamp;
    return opening;
}

// For example, a total owed of 6070 and a typed 2000 give 8070.
QString BalanceAfterTopUp(const QString &totalOwed, const QString &topUpText)
{
    return NumberText(n(totalOwed) + n(topUpText));
}

Result<TopUpPlan> PlanTopUp(const TopUpInput &input)
{
    // The check for the contract's method and the actor comes before every other refusal.
    if (const std::optional<Refusal> refused = TopUpRefusal(input.policy.interes_cal, input.actor))
        return *refused;
    // Written as a negated comparison, so a result that is not a number fails along with zero and
    // negative amounts.
    if (!(n(input.amount) > 0))
        return Refusal{PaymentText::TopUpAmountInvalid, QStringLiteral("top-up-amount"), ErrorTitle};
    if (input.cards.empty())
        return Refusal{PaymentText::NoCardRows, QStringLiteral("no-card-rows"), ErrorTitle};
    const CardRow &last = input.cards.back();
    // Only a last row that is still unpaid may become the top-up row.
    if (!last.isUnpaid())
        return Refusal{PaymentText::TopUpRowPaid, QStringLiteral("top-up-row-paid"), ErrorTitle};
    // The opening's stamps are compared with the policy and rows read afresh; any difference means
    // another change came in between, and nothing is planned.
    if (input.policy.stamp != input.opening.contract || last.stamp != input.opening.lastRow)
        return Refusal{PaymentText::ChangedElsewhere, QStringLiteral("changed-elsewhere"), ErrorTitle};

    TopUpPlan plan;
    // Built from the total owed at opening, not re-summed from the fresh rows; the stamp check
    // above is what keeps those figures current.
    plan.balanceAfter = BalanceAfterTopUp(input.opening.totalOwed, input.amount);
    const double after = n(plan.balanceAfter);

    // The closed row starts as a copy of the last row, and only the columns listed below are
    // written.
    CardRow closed = last;
    closed.pay_date = input.topUpDate;
    closed.recv_no = CardRow::TopUpMark;
    closed.EN_recv = input.operatorCode;
    closed.Balance = after;
    // ect2 keeps the total owed before the top-up and ect3 the amount, beside Balance after it.
    closed.ect2 = n(input.opening.totalOwed);
    closed.ect3 = n(input.amount);
    closed.wordsay = BahtText(plan.balanceAfter);
    QString note;
    // With 6070 owed and 2000 typed, the note names the old balance of 6070 baht and the top-up of
    // 2000 baht; with nothing owed it names the top-up alone.
    if (n(input.opening.totalOwed) > 0)
        note = QStringLiteral("ยอดค้างเก่า ") + input.opening.totalOwed + QStringLiteral(" บาท กู้เพิ่ม ") + input.amount
            + QStringLiteral(" บาท");
    else
        note = QStringLiteral("กู้เพิ่ม ") + input.amount + QStringLiteral("บาท");
    // The remark comes first, joined by one blank, even when the remark is empty.
    closed.C_Note = input.remark + u' ' + note;
    // The third value is the recv_no the row held before this change, taken from last because
    // closed already carries TopUpMark.
    plan.closedRow =
        CardUpdate{closed,
                   {QStringLiteral("pay_date"), QStringLiteral("recv_no"), QStringLiteral("EN_recv"), QStringLiteral("Balance"),
                    QStringLiteral("ect2"), QStringLiteral("ect3"), QStringLiteral("wordsay"), QStringLiteral("C_Note")},
                   last.recv_no};

    plan.contract = PolicyUpdate{input.policy, {QStringLiteral("last_pay")}};
    plan.contract.values.last_pay = input.topUpDate;

    CardRow &r = plan.newRow.values;
    r.Policy_no = input.policy.Policy_no;
    // Continues the numbering: a last pay_no of 12 gives 13, due 30 days after the top-up date.
    r.pay_no = last.pay_no + 1;
    r.plan_date = input.topUpDate.addDays(30);
    r.recv_no = CardRow::UnpaidMark;
    // Both columns get the balance after the top-up, so the next OpenTopUp reads it as its
    // balance.
    r.Balance = after;
    r.YodYokMa = after;
    plan.newRow.columns = {QStringLiteral("Policy_no"), QStringLiteral("pay_no"),  QStringLiteral("plan_date"),
                           QStringLiteral("recv_no"),   QStringLiteral("Balance"), QStringLiteral("YodYokMa")};
    return plan;
}

} // namespace vonu
