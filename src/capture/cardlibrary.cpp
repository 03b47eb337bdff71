/*
 * Keeps the installed card library in a function-local static that owns it.
 */
#include "cardlibrary.h"

namespace vonu {

namespace {

std::unique_ptr<CardLibrary> &slot()
{
    static std::unique_ptr<CardLibrary> library;
    return library;
}

} // namespace

CardLibrary *CardLibrary::installed()
{
    return slot().get();
}

void CardLibrary::install(std::unique_ptr<CardLibrary> library)
{
    // The library installed before is destroyed here.
    slot() = std::move(library);
}

} // namespace vonu
