#pragma once

#include "common/session.h"

#include "common/contractperiod.h"

#include <QString>

#include <optional>

namespace vonu {

// Which of the main menu's buttons and menus are available for the logged-in rights.
struct MenuGating
{
    bool interestItem = true; // mnu_interes: the tools right alone
    bool newLoans = true;     // Command14, Command1, Command4
    bool openContract = true; // Command15
    bool customers = true;    // Command6
    bool payment = true;      // Command2
    bool toolMenu = true;     // mnu_tool
    bool reports = true;      // Command5 and Command9
};

// The gating done at every activation of the main menu.
MenuGating gateMainMenu(const Rights &rights);

// What a new-loan button hands to the contract window.
struct NewLoanHandOver
{
    QString loanKind;               // "Daily", "Weekly", "Monthly"
    QString policyMode;             // "Addnew"
    QString policyPrefix;           // "01-", "02-", "03-"
    QString periodWord;             // "วัน", "สัปดาห์", "เดือน"
    bool enableCal2AndCal3 = false; // weekly only
};

NewLoanHandOver newLoanHandOver(ContractPeriod period);

} // namespace vonu
