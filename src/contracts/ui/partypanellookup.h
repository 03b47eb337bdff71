#pragma once

#include "customers/partylookup.h"

#include <QString>

namespace vonu {

class PartyPanel;

// The borrower panel's three "หา" buttons and its name list `Combo3`: look the borrower up in
// the customer register by code (T1(1)), first name (Combo3) or citizen ID (T1(4)) and fill
// every box of the borrower (1 to 6, the hidden first and last name) from the customer found.
// When nobody is found the user may add a bare customer (with the right to change customers),
// which the customer window then shows for completion; the panel then keeps only the searched
// key, so the same search finds the customer once saved. Otherwise the typed key goes back to
// what the box held: the panel never shows one person's key with another's names.
// Each action reports a database failure in a message and abandons the rest.
class BorrowerLookup
{
public:
    explicit BorrowerLookup(PartyPanel *borrower) : m_borrower(borrower) {}

    void byCode();      // Command35
    void byCitizenId(); // Command37
    // Command36: the first press lists every customer with a first name in Combo3 (name and
    // surname, code, citizen ID), shown over the name box, and searches nothing; a press while
    // the list is shown takes the picked customer, or looks the typed first name up: one
    // customer of that name fills the panel, several are listed alone to pick from.
    void nameButton();
    // An item picked in Combo3: that customer; one deleted meanwhile does nothing.
    void namePicked();

private:
    // True when a customer was found and the boxes filled.
    bool search(LookupKey key, const QString &value);
    bool fillCustomer(qint64 id);
    // Nobody has `value` as `key`: offers to add a bare customer and shows it in the customer
    // window; the panel then keeps only box `keyBox` (-1: the name list's text). Otherwise the
    // box goes back to what it held.
    void nobodyFound(LookupKey key, const QString &value, int keyBox);
    // True when the user may and chose to add a bare customer, and it was added.
    bool offerBareCustomer(LookupKey key, const QString &value);

    PartyPanel *m_borrower;
};

// "K1_detail", "K2_detail", "K3_detail": shows the party's record (1 borrower, 2 and 3 the
// guarantors) in the customer window; nothing for an empty code box.
void showPartyRecord(PartyPanel *panel, int party);

} // namespace vonu
