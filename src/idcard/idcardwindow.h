#pragma once

#include "idcarddesk.h"
#include "idcardrecord.h"
#include "capture/cardservicenotice.h"
#include "capture/idcardrequest.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace vonu {

class IdCardPanel;

// "ID Card Reader" (IDcard): polls the card reader; a card read is shown like the card, saved as a
// snapshot, and its holder looked up by citizen ID. A holder found goes to the contract window's
// party boxes, or, while the caller tag is "Payment", to the payment window's contract list; a
// holder not found is stored as a customer on Yes (only with the customer right "อนุญาต").
class IdCardWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PollMilliseconds = 1500;

    explicit IdCardWindow(QWidget *parent = nullptr);

    // Which of the contract window's parties the next reads go to.
    // Asked again (a card button pressed), the card in the reader is read for the new party.
    void handTo(CardParty party)
    {
        m_party = party;
        m_cardRead = false;
    }
    CardParty party() const { return m_party; }

    // One poll of the reader (the timer's tick) while the window is in front. A tick never starts
    // while another one is still running (waiting in one of its message boxes). A card is read
    // whole (record and photo) before anything of it is shown or offered for storing.
    void tick();
    // Command1: stores the card holder of the last read into the customer register.
    void storeCardHolder();

    IdCardPanel *panel() const { return m_panel; }
    QComboBox *readers() const { return m_readers; }
    QPushButton *storeButton() const { return m_store; }
    QProgressBar *progress() const { return m_progress; }
    QTimer &timer() { return m_timer; }

private:
    void poll();
    void forgetCard();
    // A read that did not bring every part: says so, with `reason` when there is one.
    void readFailed(const QString &reason);
    // Writes the card panel's snapshot (IdCardDesk::snapshotFile) whole; the error text or "".
    QString saveSnapshot();
    void lookUp();
    void handOver(const CustomerRow &row);
    void store();
    bool mayStore() const;

    IdCardDesk m_desk;
    IdCardPanel *m_panel;     // Frame2
    QComboBox *m_readers;     // ComboReaderLists
    QProgressBar *m_progress; // PG1
    QPushButton *m_store;     // Command1
    QTimer m_timer;           // Timer1
    QString m_reader;         // the reader picked in the list; empty: any that holds a card
    std::optional<IdCard> m_card;
    CardParty m_party = CardParty::Borrower;
    bool m_ticking = false;
    CardServiceNotice m_notice; // a card service it cannot reach is said once per opening
    bool m_cardRead = false; // the card in the reader has been read
};

// Opens the ID-card window for the contract window's card buttons and the customer window's menu.
class IdCardWindowOpener : public IdCardOpener
{
public:
    // The read goes to the party boxes of the contract window open at the moment of the read
    // (`target` is that window's), so a contract window closed meanwhile is never written to.
    void openIdCard(PartyBoxes *target, CardParty party) override;
};

} // namespace vonu
