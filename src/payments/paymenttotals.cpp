/*
 * Does the payment panel's arithmetic and checks its amount boxes. Every amount is read through n,
 * the leading-number rule, and written back with NumberText, so the box texts are the state the
 * panel and these functions share. CarryForward fills the four carried boxes from the due copies
 * and the paid boxes. TotalsAgree then compares dues with what is settled or carried, and the
 * total text with the sum of the parts. Receipt planning calls UnreadableAmount, then
 * NegativeAmount, then TotalsAgree, so text and sign are refused before the totals are compared.
 */
#include "paymenttotals.h"

#include "common/numbers.h"
#include "common/thaitext.h"
#include "payments/paymentmessages.h"

#include <algorithm>
#include <span>

namespace vonu {

namespace {

double n(const QString &box)
{
    return LeadingNumber(box);
}

// The principal brought forward (tonYokma) counts as paid, and the discount is taken off once. For
// example, principal 1000, interest 300, penalty 20 and discount 50 give 1270.
double paidSum(const PaymentPanel &p)
{
    return n(p.principal) + n(p.interest) + n(p.fee) + n(p.penalty) + n(p.tonYokma) + n(p.intYokma) + n(p.feeYokma)
        + n(p.plubYokma) + n(p.followYokma) - n(p.discount);
}

} // namespace

QString TotalText(const PaymentPanel &panel)
{
    return NumberText(paidSum(panel));
}

QString PrincipalFromTotalText(const PaymentPanel &p)
{
    // This is the inverse of paidSum. For example, total 1500, interest 300, discount 50 and every
    // other box 0 give principal 1250, since 1250 + 300 - 50 = 1500.
    return NumberText(n(p.total) - n(p.interest) - n(p.fee) - n(p.penalty) - n(p.tonYokma) - n(p.intYokma) - n(p.feeYokma)
                      - n(p.plubYokma) - n(p.followYokma) + n(p.discount));
}

QString InterestCarriedText(const PaymentPanel &p)
{
    // For example, interestDue 500, interest 300, intYokmaDue 100 and intYokma 0 give 300 carried.
    // Paying 700 against the same dues gives -100, a credit.
    return NumberText(n(p.interestDue) - n(p.interest) + n(p.intYokmaDue) - n(p.intYokma));
}

QString FeeCarriedText(const PaymentPanel &p)
{
    return NumberText(n(p.feeDue) - n(p.fee) + n(p.feeYokmaDue) - n(p.feeYokma));
}

QString PenaltyCarriedText(const PaymentPanel &p)
{
    return NumberText(n(p.penaltyDue) - n(p.penalty) + n(p.plubYokmaDue) - n(p.plubYokma));
}

QString FollowUpCarriedText(const PaymentPanel &p)
{
    // Follow-up has no charge-now box, so only its brought-forward due and what is paid of it
    // enter here.
    return NumberText(n(p.followYokmaDue) - n(p.followYokma));
}

void CarryForward(PaymentPanel &panel)
{
    panel.intFwd = InterestCarriedText(panel);
    panel.feeFwd = FeeCarriedText(panel);
    panel.plubFwd = PenaltyCarriedText(panel);
    panel.followFwd = FollowUpCarriedText(panel);
}

bool TotalsAgree(const PaymentPanel &p)
{
    // The discount appears on both sides and cancels out. Principal, tonYokma and tonFwd appear on
    // neither side, so this first half does not check them. The second half compares text, not
    // numbers.
    const double dues = n(p.interestDue) + n(p.feeDue) + n(p.penaltyDue) + n(p.intYokmaDue) + n(p.feeYokmaDue) + n(p.plubYokmaDue)
        + n(p.followYokmaDue) - n(p.discount);
    const double settled = n(p.interest) + n(p.fee) + n(p.penalty) + n(p.intYokma) + n(p.feeYokma) + n(p.plubYokma)
        + n(p.followYokma) + n(p.intFwd) + n(p.feeFwd) + n(p.plubFwd) + n(p.followFwd) - n(p.discount);
    return settled == dues && p.total == NumberText(paidSum(p));
}

namespace {

// Ties a panel field, by member pointer, to its control name and caption. Both checks can then
// walk one table rather than name each box.
struct AmountBox
{
    const QString PaymentPanel::*field;
    const char16_t *name;
    const char16_t *caption;
    bool mayBeNegative; // an amount carried forward keeps its sign (paid more than was due)
    const std::optional<double> CardRow::*brought = nullptr; // the card column a brought-forward box starts from
};

// The boxes a cashier types amounts into, in the order they are checked.
std::span<const AmountBox> amountBoxes()
{
    using P = PaymentPanel;
    using C = CardRow;
    // Built once; the array order is the check order. The first box that fails is the one refused,
    // so an error in Text13 hides any later one.
    static const AmountBox boxes[] = {
        {&P::principal, u"Text13", u"ชำระคืนเงินต้น", false},
        {&P::interest, u"Text7", u"ดอกเบี้ย", false},
        {&P::fee, u"Text1", u"ค่าธรรมเนียมใช้วงเงิน", false},
        {&P::penalty, u"Text6", u"ค่าปรับ", false},
        {&P::discount, u"Text47", u"ส่วนลด", false},
        {&P::total, u"Text15", u"รวมชำระครั้งนี้", false},
        {&P::tonYokma, u"Text34", u"เงินต้นยกมา", false, &C::ton_yokma},
        {&P::intYokma, u"Text35", u"ดบ ยกมา", false, &C::int_yokma},
        {&P::feeYokma, u"Text14", u"ธน ยกมา", false, &C::fee_yokma},
        {&P::plubYokma, u"Text36", u"ปรับ ยกมา", false, &C::plub_yokma},
        {&P::followYokma, u"Text37", u"ติดตามยกมา", false, &C::follow_yokma},
        {&P::tonFwd, u"Text33", u"เงินต้น ยกไปงวดหน้า", true},
        {&P::intFwd, u"Text10", u"ดบ ยกไปงวดหน้า", true},
        {&P::feeFwd, u"Text3", u"ธน ยกไปงวดหน้า", true},
        {&P::plubFwd, u"Text31", u"ค่าปรับ ยกไปงวดหน้า", true},
        {&P::followFwd, u"Text32", u"ติดตาม ยกไปงวดหน้า", true},
    };
    return boxes;
}

// The least a box takes: zero, or the credit its card column carries, read as the panel shows it
// (the box was filled with that text, so the credit used whole is never a hair below it).
double least(const AmountBox &box, const CardRow &paidRow)
{
    if (!box.brought)
        return 0;
    // The credit is passed through NumberText and read back, so the bound equals what the box was
    // filled with. For example, int_yokma -200 gives -200, while a positive credit or no value
    // gives 0 through std::min.
    return std::min(0.0, LeadingNumber(NumberText((paidRow.*box.brought).value_or(0.0))));
}

Refusal refusalFor(const AmountBox &box, const QString &message)
{
    return Refusal{message, QString::fromUtf16(box.name), ErrorTitle};
}

} // namespace

std::optional<Refusal> UnreadableAmount(const PaymentPanel &p, const QString PaymentPanel::*skipped)
{
    for (const AmountBox &box : amountBoxes()) {
        // PlanReceipt passes the total here, because a badly written total is left for the totals
        // rule to refuse.
        if (box.field == skipped)
            continue;
        const QString &text = p.*box.field;
        double value = 0;
        // Blank text counts as zero. Anything else must parse whole through ParseNumber, not just
        // by its leading number.
        if (text.trimmed().isEmpty() || ParseNumber(text, &value))
            continue;
        return refusalFor(box, QStringLiteral("กรุณาใส่ตัวเลขในช่อง ") + QString::fromUtf16(box.caption));
    }
    return std::nullopt;
}

std::optional<Refusal> NegativeAmount(const PaymentPanel &p, const CardRow &paidRow, const QString PaymentPanel::*skipped)
{
    for (const AmountBox &box : amountBoxes()) {
        double value = 0;
        // Text that does not parse is passed over here, so it is left for UnreadableAmount.
        if (box.mayBeNegative || box.field == skipped || !ParseNumber(p.*box.field, &value))
            continue;
        const double lowest = least(box, paidRow);
        // A value equal to the least passes; only a value strictly below it is refused.
        if (!(value < lowest))
            continue;
        const QString caption = QString::fromUtf16(box.caption);
        // The total has no card column, so its least is 0. A negative total means the discount
        // exceeds the rest, and it gets its own message.
        if (box.field == &PaymentPanel::total)
            return refusalFor(box, PaymentText::NegativeTotal);
        // For example, a box showing -250 against a credit of -200 is refused with
        // BelowCredit("-200", "200", caption).
        if (lowest < 0)
            return refusalFor(box, PaymentText::BelowCredit(NumberText(lowest), NumberText(-lowest), caption));
        return refusalFor(box, PaymentText::NegativeAmountPrefix + caption);
    }
    return std::nullopt;
}

QString TotalWords(const QString &totalText)
{
    return BahtText(totalText);
}

} // namespace vonu
