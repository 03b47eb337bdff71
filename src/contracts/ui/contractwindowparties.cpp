// The contract window's party lookups, card buttons and picture rows.
#include "contractwindow.h"

#include "borrowerlookup.h"
#include "contractopeners.h"
#include "partypanel.h"
#include "picturerows.h"

#include "common/actionboundary.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>

namespace vonu {

void ContractWindow::connectPartiesAndPictures()
{
    PartyPanel *borrower = m_parties[0];
    m_lookup = std::make_unique<BorrowerLookup>(borrower);
    BorrowerLookup *lookup = m_lookup.get();
    connect(borrower->findButton(0), &QAbstractButton::clicked, this, [lookup] { lookup->byCode(); });
    connect(borrower->findButton(1), &QAbstractButton::clicked, this, [lookup] { lookup->nameButton(); });
    connect(borrower->findButton(2), &QAbstractButton::clicked, this, [lookup] { lookup->byCitizenId(); });
    connect(borrower->nameList(), &QComboBox::activated, this, [lookup] { lookup->namePicked(); });
    for (int i = 0; i < 3; ++i)
        connect(m_parties[i]->detailButton(), &QAbstractButton::clicked, this,
                [panel = m_parties[i], i] { showPartyRecord(panel, i + 1); });
    // Each card button hands the read to its own party.
    connect(borrower->cardButton(), &QAbstractButton::clicked, this, [this] { openIdCard(CardParty::Borrower); });
    connect(m_parties[1]->cardButton(), &QAbstractButton::clicked, this, [this] { openIdCard(CardParty::FirstGuarantor); });

    m_pictures = new PictureRows(m_collateral, this);
    setContractPictureFinder([window = QPointer<ContractWindow>(this)]() -> PictureTarget * { return window.data(); });
}

void ContractWindow::openIdCard(CardParty party)
{
    if (IdCardOpener *opener = contractOpeners().idCard)
        opener->openIdCard(contractPartyBoxes(), party);
    else
        showFailure(MissingPart(QStringLiteral("หน้าจออ่านบัตรประชาชน (IdCardOpener)")));
}

void ContractWindow::storePicture(const QString &slotTag, const QString &fileName)
{
    m_pictures->store(slotTag, fileName);
}

} // namespace vonu
