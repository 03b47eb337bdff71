#pragma once

#include "customers/partylookup.h"

#include <QString>

namespace vonu {

class PartyPanel;

// The borrower panel's three "หา" buttons and its first-name list `Combo3`: look the borrower up
// in the customer register by code (T1(1)), first name (Combo3) or citizen ID (T1(4)) and fill
// every box of the borrower (1 to 6, the hidden first and last name) from the first customer
// found. When nobody is found the user may add a bare
// customer (with the right to change customers), which the customer window then shows for
// completion; the panel keeps its text, so the same search finds the customer once saved.
// Each action reports a database failure in a message and abandons the rest.
class BorrowerLookup
{
public:
    explicit BorrowerLookup(PartyPanel *borrower) : m_borrower(borrower) {}

    void byCode();      // Command35
    void byCitizenId(); // Command37
    // Command36: the first press lists every first name in Combo3, shown over the name box, and
    // searches nothing; a press while the list is shown searches by its text (picked or typed).
    void nameButton();
    // An item picked in Combo3: searched; nobody found does nothing.
    void namePicked();

private:
    // True when a customer was found and the boxes filled.
    bool search(LookupKey key, const QString &value);
    void offerBareCustomer(LookupKey key, const QString &value);

    PartyPanel *m_borrower;
};

// "K1_detail", "K2_detail", "K3_detail": shows the party's record (1 borrower, 2 and 3 the
// guarantors) in the customer window; nothing for an empty code box.
void showPartyRecord(PartyPanel *panel, int party);

} // namespace vonu
