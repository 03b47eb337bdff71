/*
 * Derives the months box text from the instalment count, and the end date from those months, so a
 * changed count updates both in one pass through EndDateFromMonths.
 */
#include "instalmentlink.h"

#include "common/numbers.h"

#include <cmath>

namespace vonu {

InstalmentLink LinkFromInstalments(QStringView payNoText, ContractPeriod period, const QDate &policyDate)
{
    InstalmentLink link;
    const double n = LeadingNumber(payNoText);
    switch (period) {
    case ContractPeriod::Daily:
        link.total_month = NumberText(RoundHalfEven(n / 30, 1));
        break;
    case ContractPeriod::Weekly:
        link.total_month = NumberText(RoundHalfEven(n / 4, 1));
        break;
    case ContractPeriod::Monthly:
        // Monthly keeps the typed text itself, not its parsed number, so the months box shows
        // exactly what was entered.
        link.total_month = payNoText.toString();
        break;
    }
    link.End_date = EndDateFromMonths(policyDate, link.total_month);
    return link;
}

QDate EndDateFromMonths(const QDate &policyDate, QStringView monthsText)
{
    // The day count is months times 30, rounded half to even; for example, 2.5 months give 75
    // days.
    const double days = RoundHalfEven(LeadingNumber(monthsText) * 30, 0);
    // QDate holds about +-2^40 days; far beyond any contract.
    if (!policyDate.isValid() || !std::isfinite(days) || std::fabs(days) > 1e11)
        return {};
    return policyDate.addDays(qint64(days));
}

} // namespace vonu
