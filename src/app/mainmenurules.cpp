#include "mainmenurules.h"

#include "admin/accessright.h"

namespace vonu {

MenuGating gateMainMenu(const Rights &rights, const QString &intCalMode)
{
    MenuGating g;
    g.interestItem = !(intCalMode == u"0" || intCalMode == u"3" || intCalMode == u"4");
    g.newLoans = AccessRight::menuOffersNewLoans(rights.policy);
    g.openContract = AccessRight::menuOffersOpenContract(rights.policy);
    // The remaining rights only ever switch off, and only on an explicit "ไม่อนุญาต".
    g.customers = !AccessRight::menuDisables(rights.bk);
    g.payment = !AccessRight::menuDisables(rights.card);
    g.toolMenu = !AccessRight::menuDisables(rights.tool);
    g.reports = !AccessRight::menuDisables(rights.rs);
    return g;
}

NewLoanHandOver newLoanHandOver(ContractPeriod period)
{
    static const char *const kinds[] = {"Daily", "Weekly", "Monthly"};
    return {QLatin1StringView(kinds[int(period)]), QStringLiteral("Addnew"), PeriodPrefix(period), PeriodWord(period),
            period == ContractPeriod::Weekly};
}

} // namespace vonu
