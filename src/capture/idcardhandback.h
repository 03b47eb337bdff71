#pragma once

#include <QString>

#include <functional>

namespace vonu {

// The payment window's contract list as an ID-card read reaches it while the caller tag is
// "Payment". The payment window implements it; tests use a double.
class BorrowerContracts
{
public:
    virtual ~BorrowerContracts() = default;
    // Shows the first open contract (in number order) whose borrower carries this citizen ID;
    // false when there is none.
    virtual bool showFirstContractOf(const QString &citizenId) = 0;

    // The payment window (made when needed); nullptr when the program has none.
    static BorrowerContracts *paymentWindow();
    static void setPaymentWindowFinder(std::function<BorrowerContracts *()> finder);
};

} // namespace vonu
