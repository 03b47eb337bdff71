/*
 * Maps each main-menu target to the window it opens, and prints two main-menu reports with the
 * session's drive path and database password. Payment goes through PaymentWindow::openOnSearch,
 * and every other target goes through showSingleWindow. The object owns the capture opener. The
 * constructor registers it with CustomerWindow. The destructor withdraws it from CustomerWindow
 * and from the contract openers, but only where they still point at this object.
 */
#include "appopener.h"

#include "aboutwindow.h"
#include "common/session.h"

#include "admin/ui/backupwindow.h"
#include "admin/ui/companywindow.h"
#include "admin/ui/printersettingswindow.h"
#include "admin/ui/settingswindow.h"
#include "admin/ui/toolright.h"
#include "admin/ui/userswindow.h"

#include "mainmenureports.h"
#include "customers/ui/customerwindow.h"

#include "common/singlewindow.h"
#include "contracts/ui/contractopeners.h"
#include "contracts/ui/contractsearchwindow.h"
#include "contracts/ui/contractwindow.h"
#include "payments/ui/interestwindow.h"
#include "payments/ui/paymentwindow.h"
#include "payments/ui/archivemovewindow.h"
#include "payments/ui/summaryreportwindow.h"

namespace vonu {

AppOpener::AppOpener()
{
    CustomerWindow::setCaptureOpener(&m_capture);
}

AppOpener::~AppOpener()
{
    // Cleared only when it is still ours, so an opener registered later by other code stays in
    // place.
    if (CustomerWindow::captureOpener() == &m_capture)
        CustomerWindow::setCaptureOpener(nullptr);
    if (contractOpeners().capture == &m_capture)
        setContractOpeners({});
}

// Each case returns at once; a target not listed falls out of the switch and nothing opens.
void AppOpener::show(Target target)
{
    switch (target) {
    case Target::About:
        showSingleWindow<AboutWindow>();
        return;
    case Target::Payment:
        PaymentWindow::openOnSearch();
        return;
    case Target::Interest:
        showSingleWindow<InterestWindow>();
        return;
    case Target::ContractSearch:
        showSingleWindow<ContractSearchWindow>();
        return;
    case Target::Customers:
        showSingleWindow<CustomerWindow>();
        return;
    case Target::Settings:
        showSingleWindow<SettingsWindow>();
        return;
    case Target::Company:
        showSingleWindow<CompanyWindow>();
        return;
    case Target::Users:
        showSingleWindow<UsersWindow>();
        return;
    case Target::Backup:
        showSingleWindow<BackupWindow>();
        return;
    case Target::PrinterSettings:
        showSingleWindow<PrinterSettingsWindow>();
        return;
    case Target::SummaryReports:
        showSingleWindow<SummaryReportWindow>();
        return;
    case Target::MoveClosed:
        showSingleWindow<MoveClosedWindow>();
        return;
    case Target::MoveBack:
        showSingleWindow<MoveBackWindow>();
        return;
    }
}

void AppOpener::showNewContract(const NewLoanHandOver &handOver)
{
    // singleWindow is called first only to learn, through created, whether a new window had to be
    // made; showSingleWindow then shows that same window.
    bool created = false;
    singleWindow<ContractWindow>(&created);
    ContractWindow *window = showSingleWindow<ContractWindow>();
    // A contract window already open is only brought forward: its contract keeps the period and
    // calculators of the kind it was opened for, as it keeps its kind and numbers.
    if (!created)
        return;
    // Period word and calculators are set only on a window made by this call.
    window->setPeriodWord(handOver.periodWord);
    if (handOver.enableCal2AndCal3)
        window->enableCal2AndCal3();
}

void AppOpener::printOpenContractSummary()
{
    const LoginState &login = Session::login();
    MainMenuReports::printOpenContractSummary(m_reports, login.drivePath, login.dbPwd);
}

void AppOpener::printAuditLog()
{
    // The audit log is withheld when the tools right refuses it; the open-contract summary above
    // has no such check.
    if (toolRightRefused())
        return;
    const LoginState &login = Session::login();
    MainMenuReports::printAuditLog(m_reports, login.drivePath, login.dbPwd);
}

} // namespace vonu
