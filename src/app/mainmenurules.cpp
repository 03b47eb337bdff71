#include "mainmenurules.h"

namespace vonu {

namespace {
const QString Allowed = QStringLiteral("อนุญาต");
const QString ReadOnly = QStringLiteral("อ่านอย่างเดียว");
const QString NotAllowed = QStringLiteral("ไม่อนุญาต");
} // namespace

MenuGating gateMainMenu(const Rights &rights, const QString &intCalMode)
{
    MenuGating g;
    g.interestItem = !(intCalMode == u"0" || intCalMode == u"3" || intCalMode == u"4");
    g.newLoans = rights.policy == Allowed;
    g.openContract = rights.policy == Allowed || rights.policy == ReadOnly;
    // The remaining rights only ever switch off, and only on an explicit "ไม่อนุญาต".
    g.customers = rights.bk != NotAllowed;
    g.payment = rights.card != NotAllowed;
    g.toolMenu = rights.tool != NotAllowed;
    g.reports = rights.rs != NotAllowed;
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
