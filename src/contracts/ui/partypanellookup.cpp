#include "borrowerlookup.h"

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

void BorrowerLookup::byCode()
{
    runTrapped([this] {
        const QString code = m_borrower->text(1);
        if (!search(LookupKey::Code, code))
            nobodyFound(LookupKey::Code, code, 1);
    });
}

void BorrowerLookup::byCitizenId()
{
    runTrapped([this] {
        const QString id = m_borrower->text(4);
        if (!search(LookupKey::CitizenId, id))
            nobodyFound(LookupKey::CitizenId, id, 4);
    });
}

namespace {

void listCandidates(PartyPanel *borrower, const std::vector<CustomerLookup::NameCandidate> &candidates)
{
    QComboBox *names = borrower->nameList();
    names->clear();
    for (const CustomerLookup::NameCandidate &c : candidates)
        names->addItem(c.itemText(), c.id);
    names->setCurrentIndex(-1);
    borrower->fitNameDropDowns();
}

// The customer of the item the list shows, picked or taken from its drop-down; nothing for a
// text that is no item (a first name typed).
std::optional<qint64> pickedCustomer(const QComboBox *names)
{
    const int i = names->findText(names->currentText(), Qt::MatchExactly);
    if (i < 0)
        return std::nullopt;
    return names->itemData(i).toLongLong();
}

} // namespace

void BorrowerLookup::nameButton()
{
    QComboBox *names = m_borrower->nameList();
    runTrapped([&] {
        if (names->isHidden()) {
            m_borrower->showNameList(true);
            listCandidates(m_borrower, CustomerLookup::nameCandidates(Database::customers()));
            names->setFocus();
            return;
        }
        if (const std::optional<qint64> picked = pickedCustomer(names)) {
            if (fillCustomer(*picked))
                m_borrower->showNameList(false);
            return;
        }
        const QString name = names->currentText();
        const std::vector<CustomerLookup::NameCandidate> found = CustomerLookup::nameCandidates(Database::customers(), name);
        if (found.size() == 1 && fillCustomer(found.front().id)) {
            m_borrower->showNameList(false);
        } else if (found.size() > 1) { // namesakes: the user tells them apart
            m_borrower->closeNameDropDowns();
            listCandidates(m_borrower, found);
            names->setEditText(name);
            names->setFocus();
            names->showPopup();
        } else if (found.empty()) {
            nobodyFound(LookupKey::FirstName, name, -1);
        }
    });
}

void BorrowerLookup::namePicked()
{
    runTrapped([this] {
        if (const std::optional<qint64> picked = pickedCustomer(m_borrower->nameList()); picked && fillCustomer(*picked))
            m_borrower->showNameList(false);
    });
}

bool BorrowerLookup::search(LookupKey key, const QString &value)
{
    const std::optional<CustomerRow> row = CustomerLookup::firstMatch(Database::customers(), key, value);
    if (!row)
        return false;
    m_borrower->fill(LookedUpParty(*row));
    return true;
}

bool BorrowerLookup::fillCustomer(qint64 id)
{
    const std::optional<CustomerRow> row = readCustomer(Database::customers(), id);
    if (!row)
        return false;
    m_borrower->fill(LookedUpParty(*row));
    return true;
}

void BorrowerLookup::nobodyFound(LookupKey key, const QString &value, int keyBox)
{
    if (!offerBareCustomer(key, value)) {
        m_borrower->restoreKey(keyBox);
        return;
    }
    m_borrower->emptyAllBut(keyBox);
    Session::handOver().callerTag = AddedCustomerTag(key);
    showSingleWindow<CustomerWindow>();
}

// Adding a customer needs the right that guards customers, whichever window asks.
bool BorrowerLookup::offerBareCustomer(LookupKey key, const QString &value)
{
    if (!AccessRight::mayChange(Session::login().rights.bk)) {
        showMessage(QStringLiteral("ไม่พบรหัสลูกค้า รหัสนี้ไม่มีสิทธิเพิ่มข้อมูลลูกค้า กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ"));
        return false;
    }
    const Message question{QStringLiteral("ไม่พบรหัสลูกค้า ต้องการเพิ่มหรือไม่"), {}, Message::Icon::None, Message::Buttons::YesNo};
    if (Messenger::current().show(question) != Answer::Yes)
        return false;
    CustomerStore(Database::customers()).addBare(key, value);
    return true;
}

void showPartyRecord(PartyPanel *panel, int party)
{
    if (panel->text(1).isEmpty())
        return;
    Session::handOver().callerTag = QStringLiteral("K%1_detail").arg(party);
    showSingleWindow<CustomerWindow>();
}

} // namespace vonu
