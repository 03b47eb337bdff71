#pragma once

#include "thaiidcarddouble.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Stands in for pcsc-lite below the SCard* calls (SCardEstablishContext, SCardListReaders,
// SCardGetStatusChange, SCardConnect, SCardStatus, SCardTransmit and their releases): a test
// linked with it in place of the library runs the real card-reading code against these readers.
class PcscDouble
{
public:
    struct Reader
    {
        QByteArray name;
        std::optional<ThaiIdCardDouble> card;
        // Commands the card answers before it is pulled out; negative: it stays in.
        int commandsBeforePull = -1;
    };

    // The one the SCard* calls answer from; starts with no reader.
    static PcscDouble &instance();
    void reset();

    QList<Reader> readers;
    QList<QByteArray> sent; // every command a card received, in order
    int openContexts = 0;
    int openConnections = 0;
};
