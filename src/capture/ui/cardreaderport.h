#pragma once

#include <QString>

#include <memory>

namespace vonu {

// The Thai ID-card reader as the contract searches poll it. The application installs it at start;
// a search that finds none reports that as a fault of the program.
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
