#pragma once

#include "windowopener.h"

#include "capture/ui/capturewindows.h"
#include "common/report/reportengine.h"

namespace vonu {

// The opener behind the main menu: creates each window on first use and shows it.
class AppOpener : public WindowOpener
{
public:
    // Gives the customer window the capture windows.
    AppOpener();
    ~AppOpener() override;
    AppOpener(const AppOpener &) = delete;
    AppOpener &operator=(const AppOpener &) = delete;

    // The scanning and webcam windows, for the windows that keep pictures.
    CaptureOpener &captureOpener() { return m_capture; }

    void show(Target target) override;
    void showNewContract(const NewLoanHandOver &handOver) override;
    void printOpenContractSummary() override;
    void printAuditLog() override;

private:
    // The main menu's own report engine: its settings last between prints.
    report::ReportEngine m_reports;
    CaptureWindows m_capture;
};

} // namespace vonu
