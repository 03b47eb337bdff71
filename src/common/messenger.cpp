/*
 * Keeps the process-wide messenger in a function-local static; current() makes a BoxMessenger
 * whenever it is empty, so installing nullptr brings one back.
 */
#include "messenger.h"

#include "boxmessenger.h"

namespace vonu {

namespace {
std::unique_ptr<Messenger> &installed()
{
    static std::unique_ptr<Messenger> messenger;
    return messenger;
}
} // namespace

Messenger &Messenger::current()
{
    if (!installed())
        installed() = std::make_unique<BoxMessenger>();
    return *installed();
}

void Messenger::install(std::unique_ptr<Messenger> messenger)
{
    installed() = std::move(messenger);
}

} // namespace vonu
