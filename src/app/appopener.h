#pragma once

#include "windowopener.h"

#include <QPointer>
#include <QWidget>

#include <map>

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
    std::map<Target, QPointer<QWidget>> m_windows;
};

} // namespace vonu
