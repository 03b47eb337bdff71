#pragma once

#include "cardlibrary.h"

#include <cstdint>

namespace vonu {

// The card library over PC/SC (pcsc-lite): the first attached reader, the Thai national ID
// card's public commands, TIS-620 text handed over as UTF-16LE like every card library does.
// load() opens a PC/SC context and release() closes it, so every call stands on its own.
class PcscCardLibrary : public CardLibrary
{
public:
    long load() override;
    int run(int command, QByteArray &input, QByteArray &output, int &count) override;
    void release() override;
    QString errorText(long code) const override;

private:
    // The reader names, in the order PC/SC lists them.
    QList<QByteArray> readers(long *error) const;
    // Reads the inserted card of the first reader: the record (command 4) or the photo (5).
    long readCard(int command, QByteArray &bytes) const;

    std::intptr_t m_context = 0;
    bool m_open = false;
};

} // namespace vonu
