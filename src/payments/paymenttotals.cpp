#include "paymenttotals.h"

#include "common/numbers.h"
#include "common/thaitext.h"
#include "payments/paymentmessages.h"

namespace vonu {

namespace {

double n(const QString &box)
{
    return LeadingNumber(box);
}

double paidSum(const PaymentPanel &p)
{
    return n(p.principal) + n(p.interest) + n(p.fee) + n(p.penalty) + n(p.tonYokma) + n(p.intYokma)
        + n(p.feeYokma) + n(p.plubYokma) + n(p.followYokma) - n(p.discount);
}

} // namespace

QString TotalText(const PaymentPanel &panel)
{
    return NumberText(paidSum(panel));
}

QString PrincipalFromTotalText(const PaymentPanel &p)
{
    return NumberText(n(p.total) - n(p.interest) - n(p.fee) - n(p.penalty) - n(p.tonYokma) - n(p.intYokma)
                      - n(p.feeYokma) - n(p.plubYokma) - n(p.followYokma) + n(p.discount));
}

QString InterestCarriedText(const PaymentPanel &p)
{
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
    const double dues = n(p.interestDue) + n(p.feeDue) + n(p.penaltyDue) + n(p.intYokmaDue) + n(p.feeYokmaDue)
        + n(p.plubYokmaDue) + n(p.followYokmaDue) - n(p.discount);
    const double settled = n(p.interest) + n(p.fee) + n(p.penalty) + n(p.intYokma) + n(p.feeYokma)
        + n(p.plubYokma) + n(p.followYokma) + n(p.intFwd) + n(p.feeFwd) + n(p.plubFwd) + n(p.followFwd)
        - n(p.discount);
    return settled == dues && p.total == NumberText(paidSum(p));
}

std::optional<Refusal> UnreadableAmount(const PaymentPanel &p, const QString PaymentPanel::*skipped)
{
    struct Box
    {
        const QString PaymentPanel::*field;
        const char16_t *name;
        const char16_t *caption;
    };
    using P = PaymentPanel;
    static const Box boxes[] = {
        {&P::principal, u"Text13", u"ชำระคืนเงินต้น"},
        {&P::interest, u"Text7", u"ดอกเบี้ย"},
        {&P::fee, u"Text1", u"ค่าธรรมเนียมใช้วงเงิน"},
        {&P::penalty, u"Text6", u"ค่าปรับ"},
        {&P::discount, u"Text47", u"ส่วนลด"},
        {&P::total, u"Text15", u"รวมชำระครั้งนี้"},
        {&P::tonYokma, u"Text34", u"เงินต้นยกมา"},
        {&P::intYokma, u"Text35", u"ดบ ยกมา"},
        {&P::feeYokma, u"Text14", u"ธน ยกมา"},
        {&P::plubYokma, u"Text36", u"ปรับ ยกมา"},
        {&P::followYokma, u"Text37", u"ติดตามยกมา"},
        {&P::tonFwd, u"Text33", u"เงินต้น ยกไปงวดหน้า"},
        {&P::intFwd, u"Text10", u"ดบ ยกไปงวดหน้า"},
        {&P::feeFwd, u"Text3", u"ธน ยกไปงวดหน้า"},
        {&P::plubFwd, u"Text31", u"ค่าปรับ ยกไปงวดหน้า"},
        {&P::followFwd, u"Text32", u"ติดตาม ยกไปงวดหน้า"},
    };
    for (const Box &box : boxes) {
        if (box.field == skipped)
            continue;
        const QString &text = p.*box.field;
        double value = 0;
        if (text.trimmed().isEmpty() || ParseNumber(text, &value))
            continue;
        return Refusal{QStringLiteral("กรุณาใส่ตัวเลขในช่อง ") + QString::fromUtf16(box.caption),
                       QString::fromUtf16(box.name), ErrorTitle};
    }
    return std::nullopt;
}

QString TotalWords(const QString &totalText)
{
    return BahtText(totalText);
}

} // namespace vonu
