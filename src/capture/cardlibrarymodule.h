#pragma once

#include "cardlibrary.h"

#include <memory>

namespace vonu {

// The PC/SC card library from the module `vonu_pcsc`, reached on the first call: start-up
// loads neither the module nor pcsc-lite. Without the module every load fails, its text saying so.
class ModuleCardLibrary : public CardLibrary
{
public:
    ModuleCardLibrary();
    ~ModuleCardLibrary() override;

    long load() override;
    int run(int command, QByteArray &input, QByteArray &output, int &count) override;
    void release() override;
    QString errorText(long code) const override;

private:
    CardLibrary *reached();

    std::unique_ptr<CardLibrary> m_library;
};

} // namespace vonu
