/*
 * Keeps the one installed reader in a function-local static, so installing another replaces and
 * destroys the previous one.
 */
#include "cardreaderport.h"

namespace vonu {

namespace {

std::unique_ptr<CardReaderPort> &slot()
{
    static std::unique_ptr<CardReaderPort> reader;
    return reader;
}

} // namespace

CardReaderPort *CardReaderPort::installed()
{
    return slot().get();
}

void CardReaderPort::install(std::unique_ptr<CardReaderPort> reader)
{
    slot() = std::move(reader);
}

} // namespace vonu
