/*
 * Keeps the contract-window finder in a function-local static. contractWindow calls the finder
 * when one is set and returns nullptr otherwise.
 */
#include "partyboxes.h"

namespace vonu {

namespace {
std::function<PartyBoxes *()> &finder()
{
    static std::function<PartyBoxes *()> f;
    return f;
}
} // namespace

PartyBoxes *PartyBoxes::contractWindow()
{
    return finder() ? finder()() : nullptr;
}

void PartyBoxes::setContractWindowFinder(std::function<PartyBoxes *()> f)
{
    finder() = std::move(f);
}

} // namespace vonu
