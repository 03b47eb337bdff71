// The contract window's party lookups, card buttons and picture rows.
#include "contractwindow.h"

#include "contractopeners.h"
#include "partypanel.h"
#include "partypanellookup.h"
#include "picturerows.h"

#include "common/actionboundary.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace vonu {

void ContractWindow::connectPartiesAndPictures()
{
    for (int i = 0; i < 3; ++i) {
        m_lookups[i] = std::make_unique<PartyPanelLookup>(m_parties[i]);
        PartyPanelLookup *lookup = m_lookups[i].get();
        // Enter in a code box looks its customer up; an empty box is a guarantor left out.
        auto *code = std::get<QLineEdit *>(m_parties[i]->box(1));
        connect(code, &QLineEdit::returnPressed, this, [lookup, code] {
            if (!code->text().isEmpty())
                lookup->byCode();
        });
        connect(m_parties[i]->detailButton(), &QAbstractButton::clicked, this, [panel = m_parties[i]] { showPartyRecord(panel); });
    }
    PartyPanel *borrower = m_parties[0];
    PartyPanelLookup *lookup = m_lookups[0].get();
    connect(borrower->findButton(0), &QAbstractButton::clicked, this, [lookup] { lookup->byCode(); });
    connect(borrower->findButton(1), &QAbstractButton::clicked, this, [lookup] { lookup->nameButton(); });
    connect(borrower->findButton(2), &QAbstractButton::clicked, this, [lookup] { lookup->byCitizenId(); });
    connect(borrower->nameList(), &QComboBox::activated, this, [lookup] { lookup->namePicked(); });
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
