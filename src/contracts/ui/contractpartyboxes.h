#pragma once

#include "customers/ui/partyboxes.h"

namespace vonu {

class PartyPanel;

// The contract window's party boxes as the customer window reaches them: its pick fills the
// borrower's boxes T1 or a guarantor's T2 / T3, its load reads the boxes a "K…_detail" caller
// tag restricts the list by.
class ContractPartyBoxes : public PartyBoxes
{
public:
    ContractPartyBoxes(PartyPanel *borrower, PartyPanel *guarantor1, PartyPanel *guarantor2);

    void fillBorrower(const PartyDetails &party) override;
    void fillGuarantor(int guarantor, const PartyDetails &party) override;
    QString borrowerCode() const override;
    QString borrowerCitizenId() const override;
    QString borrowerName() const override;
    QString guarantorCode(int guarantor) const override;

private:
    PartyPanel *guarantor(int number) const { return number == 1 ? m_guarantor1 : m_guarantor2; }

    PartyPanel *m_borrower;
    PartyPanel *m_guarantor1;
    PartyPanel *m_guarantor2;
};

} // namespace vonu
