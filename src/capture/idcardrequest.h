#pragma once

namespace vonu {

class PartyBoxes;

// Who a Thai ID card read is handed to from the contract window: the borrower's boxes, or the
// first guarantor's when that guarantor's card button asked.
enum class CardParty { Borrower, FirstGuarantor };

// How the contract window opens the ID-card window for one of its parties. Modeless: returns at
// once; a read is handed to target through PartyBoxes.
class IdCardOpener
{
public:
    virtual ~IdCardOpener() = default;
    virtual void openIdCard(PartyBoxes *target, CardParty party) = 0;
};

} // namespace vonu
