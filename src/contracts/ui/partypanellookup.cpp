/*
 * Looks up the customer a party panel names and fills the panel from the customer store, by code,
 * by citizen ID or through the borrower's first-name list. Each entry point runs inside runTrapped
 * and reads its key from a panel box. On a hit the panel is filled through fill(). On a miss,
 * nobodyFound puts the kept key back, or, when the login has the customer right and the user
 * agrees, adds a customer and opens the customer window with a caller tag in the session
 * hand-over. The name path takes two steps: the first press shows and fills the list, and later
 * presses or picks turn the chosen or typed text into one customer.
 */
#include "partypanellookup.h"

#include "partypanel.h"

#include "admin/accessright.h"
#include "common/actionboundary.h"
#include "common/database.h"
#include "common/session.h"
#include "common/singlewindow.h"
#include "customers/store/customerlist.h"
#include "customers/store/customerlookup.h"
#include "customers/store/customerstore.h"
#include "customers/ui/customerwindow.h"

#include <QComboBox>

namespace vonu {

namespace {

// "K1_detail", "K2_detail", "K3_detail": the customer window lists the customers with the code
// of this party's code box.
QString partyRecordTag(const PartyPanel *panel)
{
    // The Party value plus one gives 1 to 3; for example, Guarantor1 gives "K2_detail".
    return QStringLiteral("K%1_detail").arg(int(panel->party()) + 1);
}

} // namespace

void PartyPanelLookup::byCode()
{
    runTrapped([this] {
        const QString code = m_panel->text(1);
        // A miss leaves the panel untouched; box 1 is passed so that nobodyFound can restore or
        // keep the code.
        if (!search(LookupKey::Code, code))
            nobodyFound(LookupKey::Code, code, 1);
    });
}

void PartyPanelLookup::byCitizenId()
{
    runTrapped([this] {
        const QString id = m_panel->text(4);
        if (!search(LookupKey::CitizenId, id))
            nobodyFound(LookupKey::CitizenId, id, 4);
    });
}

namespace {

void listCandidates(PartyPanel *borrower, const std::vector<CustomerLookup::NameCandidate> &candidates)
{
    QComboBox *names = borrower->nameList();
    names->clear();
    // Each item carries the customer id as its data, which pickedCustomer reads back.
    for (const CustomerLookup::NameCandidate &c : candidates)
        names->addItem(c.itemText(), c.id);
    // With index -1 no item is chosen and the edit text is empty until the user types or picks.
    names->setCurrentIndex(-1);
    borrower->fitNameDropDowns();
}

// The customer of the item the list shows, picked or taken from its drop-down; nothing for a
// text that is no item (a first name typed).
std::optional<qint64> pickedCustomer(const QComboBox *names)
{
    // Only an exact item text counts; a partly typed name gives -1, and for identical item texts
    // the first one is taken.
    const int i = names->findText(names->currentText(), Qt::MatchExactly);
    if (i < 0)
        return std::nullopt;
    return names->itemData(i).toLongLong();
}

} // namespace

void PartyPanelLookup::nameButton()
{
    QComboBox *names = m_panel->nameList();
    runTrapped([&] {
        // First press: the list appears filled with the unfiltered candidates, and nothing is
        // searched yet.
        if (names->isHidden()) {
            m_panel->showNameList(true);
            listCandidates(m_panel, CustomerLookup::nameCandidates(Database::customers()));
            names->setFocus();
            return;
        }
        // The list is hidden only if the picked customer could still be read.
        if (const std::optional<qint64> picked = pickedCustomer(names)) {
            if (fillCustomer(*picked))
                m_panel->showNameList(false);
            return;
        }
        const QString name = names->currentText();
        const std::vector<CustomerLookup::NameCandidate> found = CustomerLookup::nameCandidates(Database::customers(), name);
        // A single match fills at once; if its row can no longer be read, none of the branches
        // below run and the list stays as it is.
        if (found.size() == 1 && fillCustomer(found.front().id)) {
            m_panel->showNameList(false);
        } else if (found.size() > 1) { // namesakes: the user tells them apart
            m_panel->closeNameDropDowns();
            listCandidates(m_panel, found);
            // listCandidates emptied the edit text, so the typed name is put back before the
            // drop-down opens.
            names->setEditText(name);
            names->setFocus();
            names->showPopup();
        } else if (found.empty()) {
            // There is no key box here, so a refusal restores nothing and an accepted add empties
            // all eight boxes.
            nobodyFound(LookupKey::FirstName, name, -1);
        }
    });
}

void PartyPanelLookup::namePicked()
{
    runTrapped([this] {
        // Text typed without picking an item does nothing here; the name button handles it.
        if (const std::optional<qint64> picked = pickedCustomer(m_panel->nameList()); picked && fillCustomer(*picked))
            m_panel->showNameList(false);
    });
}

bool PartyPanelLookup::search(LookupKey key, const QString &value)
{
    // Only the first matching row is used, even when several customers match.
    const std::optional<CustomerRow> row = CustomerLookup::firstMatch(Database::customers(), key, value);
    if (!row)
        return false;
    m_panel->fill(LookedUpParty(*row));
    return true;
}

bool PartyPanelLookup::fillCustomer(qint64 id)
{
    const std::optional<CustomerRow> row = readCustomer(Database::customers(), id);
    if (!row)
        return false;
    m_panel->fill(LookedUpParty(*row));
    return true;
}

void PartyPanelLookup::nobodyFound(LookupKey key, const QString &value, int keyBox)
{
    // When the add is refused or declined, the key box goes back to the key kept at the last fill.
    if (!offerBareCustomer(key, value)) {
        m_panel->restoreKey(keyBox);
        return;
    }
    // The previous person's boxes are emptied, keeping only the typed key, before the customer
    // window opens.
    m_panel->emptyAllBut(keyBox);
    // A guarantor's customer is shown by his code box, as his record button shows it.
    Session::handOver().callerTag =
        m_panel->party() == PartyPanel::Party::Borrower ? AddedCustomerTag(key) : partyRecordTag(m_panel);
    showSingleWindow<CustomerWindow>();
}

// Adding a customer needs the right that guards customers, whichever window asks.
bool PartyPanelLookup::offerBareCustomer(LookupKey key, const QString &value)
{
    // The customer right is checked here whatever the panel's party.
    if (!AccessRight::mayChange(Session::login().rights.bk)) {
        showMessage(QStringLiteral("ไม่พบรหัสลูกค้า รหัสนี้ไม่มีสิทธิเพิ่มข้อมูลลูกค้า กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ"));
        return false;
    }
    const Message question{QStringLiteral("ไม่พบรหัสลูกค้า ต้องการเพิ่มหรือไม่"), {}, Message::Icon::None, Message::Buttons::YesNo};
    // Only an explicit Yes adds the customer.
    if (Messenger::current().show(question) != Answer::Yes)
        return false;
    CustomerStore(Database::customers()).addBare(key, value);
    return true;
}

void showPartyRecord(PartyPanel *panel)
{
    // With an empty code box there is no record to show, so no window opens.
    if (panel->text(1).isEmpty())
        return;
    Session::handOver().callerTag = partyRecordTag(panel);
    showSingleWindow<CustomerWindow>();
}

} // namespace vonu
