#pragma once

#include "customers/partydetails.h"

#include <QString>

#include <functional>

namespace vonu {

// The contract window's party boxes as the customer window reaches them: its pick writes the
// borrower's boxes T1 or a guarantor's T2 / T3, and its load reads the boxes that a "K…_detail"
// caller tag restricts the list by. The contract window implements it; tests use a double.
class PartyBoxes
{
public:
    virtual ~PartyBoxes() = default;

    // The borrower's boxes, in this order: T1(0) name, T1(8) surname, T1(1) code, T1(2) full
    // name, T1(3) age, T1(4) citizen ID, T1(5) phones, T1(6) address. T1(7) is not written.
    virtual void fillBorrower(const PartyDetails &party) = 0;
    // Guarantor 1 (T2) or 2 (T3), boxes 1 to 6: code, full name, age, citizen ID, phones,
    // address. Box 7 is not written.
    virtual void fillGuarantor(int guarantor, const PartyDetails &party) = 0;

    virtual QString borrowerCode() const = 0;               // T1(1)
    virtual QString borrowerCitizenId() const = 0;          // T1(4)
    virtual QString borrowerName() const = 0;               // Combo3, the borrower-name box
    virtual QString guarantorCode(int guarantor) const = 0; // T2(1), T3(1)

    // The contract window's boxes while that window is open; nullptr when it is not. The
    // program sets the finder where it knows the contract window; nobody has set it when the
    // contract window is not part of the build.
    static PartyBoxes *contractWindow();
    static void setContractWindowFinder(std::function<PartyBoxes *()> finder);
};

} // namespace vonu
