#pragma once

#include "windowopener.h"

#include "common/report/reportengine.h"

namespace vonu {

// The opener behind the main menu: creates each window on first use and shows it.
class AppOpener : public WindowOpener
{
public:
    void show(Target target) override;
    void showNewContract(const NewLoanHandOver &handOver) override;
    void printOpenContractSummary() override;
    void printAuditLog() override;

private:
    void notAvailable();
    // The main menu's own report engine: its settings last between prints.
    report::ReportEngine m_reports;
};

} // namespace vonu
