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
    m_borrower->setText(0, party.name);
    m_borrower->setText(8, party.surname);
    m_borrower->setText(1, party.code);
    m_borrower->setText(2, party.fullName);
    m_borrower->setText(3, party.age);
    m_borrower->setText(4, party.citizenId);
    m_borrower->setText(5, party.phones);
    m_borrower->setText(6, party.address);
}

void ContractPartyBoxes::fillGuarantor(int number, const PartyDetails &party)
{
    PartyPanel *panel = guarantor(number);
    panel->setText(1, party.code);
    panel->setText(2, party.fullName);
    panel->setText(3, party.age);
    panel->setText(4, party.citizenId);
    panel->setText(5, party.phones);
    panel->setText(6, party.address);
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
    return m_borrower->nameList() ? m_borrower->nameList()->currentText() : QString();
}

QString ContractPartyBoxes::guarantorCode(int number) const
{
    return guarantor(number)->text(1);
}

} // namespace vonu
