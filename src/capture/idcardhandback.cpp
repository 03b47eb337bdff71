/*
 * Keeps the function that finds the payment window in a function-local static; while none is set,
 * paymentWindow() returns null.
 */
#include "idcardhandback.h"

namespace vonu {

namespace {
std::function<BorrowerContracts *()> &finder()
{
    static std::function<BorrowerContracts *()> f;
    return f;
}
} // namespace

BorrowerContracts *BorrowerContracts::paymentWindow()
{
    return finder() ? finder()() : nullptr;
}

void BorrowerContracts::setPaymentWindowFinder(std::function<BorrowerContracts *()> f)
{
    finder() = std::move(f);
}

} // namespace vonu
