/*
 * Works out the late-payment penalty in one of three ways: a baht-per-day rate, a yearly percent
 * of the amount outstanding, or a yearly percent taken from a step table chosen by the days late.
 * PenaltyTermsOf copies the contract fields that pick the way, and RunPenalty is the interest
 * run's plain per-day product.
 */
#include "penaltyrule.h"

#include "common/numbers.h"
#include "payments/paymentmessages.h"

namespace vonu {

PenaltyTerms PenaltyTermsOf(const PolicyRow &policy)
{
    return {.percent = policy.Plub_percent,
            .asTable = PenaltyByTable(policy.Plub_percent, policy.PlubAsTable),
            .rateText = policy.plub ? NumberText(*policy.plub) : QString(),
            .method = policy.interes_cal,
            .period = policy.period_pay};
}

double RunPenalty(double plubPerDay, qint64 daysLate)
{
    return plubPerDay * double(daysLate);
}

Result<Penalty> CalPlub(const PenaltyTerms &terms, const std::vector<PenaltyStep> &steps, double amount, int days)
{
    // The rate comes from the displayed rate text, so the panel's text is what is charged; table
    // mode does not use it.
    const double rate = LeadingNumber(terms.rateText);
    if (!terms.percent)
        return Penalty{rate * days, QStringLiteral("ค่าปรับ ") + terms.rateText + QStringLiteral(" บาท ต่อวัน")};
    if (!terms.asTable)
        return Penalty{rate * amount / 100 / 365 * days,
                       QStringLiteral("ค่าปรับ ") + terms.rateText + QStringLiteral("% ต่อปีของยอดค้าง")};

    if (!PenaltyTableName(terms.method, terms.period))
        return Refusal{PaymentText::NoPenaltyTable, QStringLiteral("no-penalty-table"), ErrorTitle};
    if (steps.empty())
        return Refusal{PaymentText::EmptyPenaltyTable, QStringLiteral("empty-penalty-table"), ErrorTitle};
    // The first step whose duration covers the days late; beyond every step, the last one.
    double stepRate = steps.back().fee;
    // The steps are read in the order given. With steps (30 days, 10) and (60 days, 15), 45 days
    // late takes 15 and 90 days late falls back to the last step, 15.
    for (const PenaltyStep &step : steps) {
        if (days <= step.duration) {
            stepRate = step.fee;
            break;
        }
    }
    return Penalty{amount * stepRate / 100 / 365 * days,
                   QStringLiteral("ค่าปรับ ") + NumberText(stepRate) + QStringLiteral("% ต่อปีของยอดค้าง")};
}

} // namespace vonu
