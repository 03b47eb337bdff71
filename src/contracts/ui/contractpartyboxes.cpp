/*
 * Passes the customer window's fills and reads through to the contract window's three PartyPanel
 * boxes: the borrower's, and a guarantor's chosen by number.
 */
#include "contractpartyboxes.h"

#include "partypanel.h"

#include <QComboBox>

namespace vonu {

ContractPartyBoxes::ContractPartyBoxes(PartyPanel *borrower, PartyPanel *guarantor1, PartyPanel *guarantor2)
    : m_borrower(borrower), m_guarantor1(guarantor1), m_guarantor2(guarantor2)
{
}

void ContractPartyBoxes::fillBorrower(const PartyDetails &party)
{
    m_borrower->fill(party);
}

void ContractPartyBoxes::fillGuarantor(int number, const PartyDetails &party)
{
    // Only number 1 reaches the first guarantor; any other number, 2 or not, reaches the second.
    guarantor(number)->fill(party);
}

QString ContractPartyBoxes::borrowerCode() const
{
    return m_borrower->text(1);
}

QString ContractPartyBoxes::borrowerCitizenId() const
{
    return m_borrower->text(4);
}

QString ContractPartyBoxes::borrowerName() const
{
    // Without a name list the borrower's name reads as an empty string.
    return m_borrower->nameList() ? m_borrower->nameList()->currentText() : QString();
}

QString ContractPartyBoxes::guarantorCode(int number) const
{
    return guarantor(number)->text(1);
}

} // namespace vonu
