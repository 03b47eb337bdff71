/*
 * Drives the borrower panel's customer lookups. Each button handler reads one box, asks
 * CustomerLookup for the first matching customer and fills the panel through search. When nothing
 * matches, it falls back to offerBareCustomer. Every handler runs inside runTrapped, so a database
 * failure during the lookup or the add ends that handler with a report. showPartyRecord hands a
 * tag over the Session and opens the single customer window.
 */
#include "borrowerlookup.h"

#include "partypanel.h"

#include "admin/accessright.h"
#include "common/actionboundary.h"
#include "common/database.h"
#include "common/session.h"
#include "common/singlewindow.h"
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
            offerBareCustomer(LookupKey::Code, code);
    });
}

void BorrowerLookup::byCitizenId()
{
    runTrapped([this] {
        const QString id = m_borrower->text(4);
        if (!search(LookupKey::CitizenId, id))
            offerBareCustomer(LookupKey::CitizenId, id);
    });
}

void BorrowerLookup::nameButton()
{
    QComboBox *names = m_borrower->nameList();
    // Captures by reference because `names` is a local; the lambda runs before nameButton returns.
    runTrapped([&] {
        if (names->isHidden()) {
            m_borrower->showNameList(true);
            names->clear();
            names->addItems(CustomerLookup::firstNames(Database::customers()));
            // No item is selected after filling, so the box does not show the first name as if it
            // had been chosen.
            names->setCurrentIndex(-1);
            names->setFocus();
            // The opening press only fills and shows the list; a search waits for the next press.
            return;
        }
        const QString name = names->currentText();
        if (search(LookupKey::FirstName, name))
            m_borrower->showNameList(false);
        else
            offerBareCustomer(LookupKey::FirstName, name);
    });
}

void BorrowerLookup::namePicked()
{
    runTrapped([this] {
        // Unlike nameButton, a pick with no match offers no new customer, and the list stays shown
        // for another pick.
        if (search(LookupKey::FirstName, m_borrower->nameList()->currentText()))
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

// Adding a customer needs the right that guards customers, whichever window asks.
void BorrowerLookup::offerBareCustomer(LookupKey key, const QString &value)
{
    // The bk right of the logged-in user decides this, not any right of the contract window.
    if (!AccessRight::mayChange(Session::login().rights.bk)) {
        showMessage(QStringLiteral("ไม่พบรหัสลูกค้า รหัสนี้ไม่มีสิทธิเพิ่มข้อมูลลูกค้า กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ"));
        return;
    }
    const Message question{QStringLiteral("ไม่พบรหัสลูกค้า ต้องการเพิ่มหรือไม่"), {}, Message::Icon::None, Message::Buttons::YesNo};
    if (Messenger::current().show(question) != Answer::Yes)
        return;
    // The bare row is stored only after a Yes; any other answer leaves the register untouched.
    CustomerStore(Database::customers()).addBare(key, value);
    // The tag records which key the bare customer was added by, and it is set before the window is
    // shown.
    Session::handOver().callerTag = AddedCustomerTag(key);
    showSingleWindow<CustomerWindow>();
}

void showPartyRecord(PartyPanel *panel, int party)
{
    // Box 1 is the code box; an empty code means no party is chosen, so no window opens.
    if (panel->text(1).isEmpty())
        return;
    // Party 2 gives "K2_detail".
    Session::handOver().callerTag = QStringLiteral("K%1_detail").arg(party);
    showSingleWindow<CustomerWindow>();
}

} // namespace vonu
