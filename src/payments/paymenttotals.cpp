#include "paymenttotals.h"

#include "common/numbers.h"
#include "common/thaitext.h"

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

QString TotalWords(const QString &totalText)
{
    return BahtText(totalText);
}

} // namespace vonu
