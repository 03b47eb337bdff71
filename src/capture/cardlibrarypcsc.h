#pragma once

#include "cardlibrary.h"

#include <QList>

#include <cstdint>

namespace vonu {

// The card library over PC/SC (pcsc-lite): the Thai national ID card's public commands, TIS-620
// text handed over as UTF-16LE like every card library does. The caller's input names the reader
// to use; an empty input means the first listed reader that holds a card. load() opens a PC/SC
// context and release() closes it, so every call stands on its own.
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
    // The reader holding the card: `wanted` when it holds one, or with `wanted` empty the first
    // reader that does. Empty when there is none (`error` set when PC/SC failed).
    QByteArray cardReader(const QByteArray &wanted, long *error) const;
    // Reads the card in `reader`: the record (command 4) or the photo (5).
    bool readCard(const QByteArray &reader, int command, QByteArray &bytes) const;

    std::intptr_t m_context = 0;
    bool m_open = false;
};

} // namespace vonu
