#include "mainmenurules.h"

#include "admin/accessright.h"

namespace vonu {

MenuGating gateMainMenu(const Rights &rights)
{
    MenuGating g;
    g.newLoans = AccessRight::menuOffersNewLoans(rights.policy);
    g.openContract = AccessRight::menuOffersOpenContract(rights.policy);
    // The remaining rights only ever switch off, and only on an explicit "ไม่อนุญาต".
    g.customers = !AccessRight::menuDisables(rights.bk);
    g.payment = !AccessRight::menuDisables(rights.card);
    g.toolMenu = !AccessRight::menuDisables(rights.tool);
    g.reports = !AccessRight::menuDisables(rights.rs);
    // The interest run changes only the contracts of modes 1 and 2, whatever contract a window
    // showed last: the entry is there whenever the tools menu is.
    g.interestItem = g.toolMenu;
    return g;
}

NewLoanHandOver newLoanHandOver(ContractPeriod period)
{
    static const char *const kinds[] = {"Daily", "Weekly", "Monthly"};
    return {QLatin1StringView(kinds[int(period)]), QStringLiteral("Addnew"), PeriodPrefix(period), PeriodWord(period),
            period == ContractPeriod::Weekly};
}

} // namespace vonu
