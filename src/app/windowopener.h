#pragma once

#include "mainmenurules.h"

namespace vonu {

// How the main menu reaches the other windows. The opener shows (creating on first use) the
// window named, without waiting for it.
class WindowOpener
{
public:
    enum class Target {
        ContractSearch,  // FindPolicy
        Payment,         // payment, opened on its search panel
        Customers,       // customer
        SummaryReports,  // MReport
        Backup,          // Backup
        Settings,        // set_config
        Interest,        // Interes
        Company,         // Company
        Users,           // set_level
        MoveClosed,      // move_close
        MoveBack,        // move_back
        About,           // About
        PrinterSettings, // Printer_tb: no menu item, the main menu's shortcut only
    };

    virtual ~WindowOpener() = default;
    virtual void show(Target target) = 0;
    // The contract window for a new loan: the hand-over state is already set when this is called.
    virtual void showNewContract(const NewLoanHandOver &handOver) = 0;
    virtual void printOpenContractSummary() = 0;
    virtual void printAuditLog() = 0;
};

} // namespace vonu
