#pragma once

#include <QString>

#include <memory>

namespace vonu {

// The Thai ID-card reader as the payment window polls it. Until a card interface is installed
// there is none, and the window says the reader is not available.
class CardReaderPort
{
public:
    virtual ~CardReaderPort() = default;
    // The reader's state: "Present" while a card is inserted; empty when the call fails.
    virtual QString status() = 0;
    // The inserted card's record, fields separated by "#", the citizen ID first; empty when
    // it cannot be read.
    virtual QString record() = 0;

    // The installed reader, or nullptr.
    static CardReaderPort *installed();
    // Installs `reader` (ownership passes); nullptr removes it.
    static void install(std::unique_ptr<CardReaderPort> reader);
};

} // namespace vonu
