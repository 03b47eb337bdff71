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

NewLoanHandOver newLoanHandOver(LoanKind kind)
{
    switch (kind) {
    case LoanKind::Daily:
        return {QStringLiteral("Daily"), QStringLiteral("Addnew"), QStringLiteral("01-"), QStringLiteral("วัน"), false};
    case LoanKind::Weekly:
        return {QStringLiteral("Weekly"), QStringLiteral("Addnew"), QStringLiteral("02-"), QStringLiteral("สัปดาห์"), true};
    case LoanKind::Monthly:
        break;
    }
    return {QStringLiteral("Monthly"), QStringLiteral("Addnew"), QStringLiteral("03-"), QStringLiteral("เดือน"), false};
}

} // namespace vonu
