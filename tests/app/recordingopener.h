#pragma once

#include "app/windowopener.h"

#include <QList>

namespace vonu {

// Test double: remembers what the main menu asked to open.
class RecordingOpener : public WindowOpener
{
public:
    void show(Target target) override { shown.append(target); }
    void showNewContract(const NewLoanHandOver &handOver) override { contracts.append(handOver); }
    void printOpenContractSummary() override { ++summaries; }
    void printAuditLog() override { ++auditLogs; }

    QList<Target> shown;
    QList<NewLoanHandOver> contracts;
    int summaries = 0;
    int auditLogs = 0;
};

} // namespace vonu
