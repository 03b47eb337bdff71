#pragma once

#include "customers/partylookup.h"

#include <QString>

namespace vonu {

class PartyPanel;

// A party panel's lookups in the customer register. Any party's code box (T1(1), T2(1), T3(1)):
// Enter, and the borrower's "หา" beside it, looks the customer up by code; the borrower's other
// "หา" buttons and his name list `Combo3` look him up by first name or citizen ID (T1(4)). The
// customer found fills every box of that party (1 to 6, the borrower's hidden first and last
// name). When nobody is found the user may add a bare customer (with the right to change
// customers), which the customer window then shows for completion; the panel then keeps only the
// searched key, so the same search finds the customer once saved. Otherwise the typed key goes
// back to what the box held: the panel never shows one person's key with another's names.
// Each action reports a database failure in a message and abandons the rest.
class PartyPanelLookup
{
public:
    explicit PartyPanelLookup(PartyPanel *panel) : m_panel(panel) {}

    void byCode();      // Command35, and Enter in any party's code box
    void byCitizenId(); // Command37 (the borrower's)
    // Command36 (the borrower's): the first press lists every customer with a first name in
    // Combo3 (name and surname, code, citizen ID), shown over the name box, and searches nothing;
    // a press while the list is shown takes the picked customer, or looks the typed first name
    // up: one customer of that name fills the panel, several are listed alone to pick from.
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

    PartyPanel *m_panel;
};

// "K1_detail", "K2_detail", "K3_detail": shows the party's record (the borrower's, the first or
// the second guarantor's) in the customer window; nothing for an empty code box.
void showPartyRecord(PartyPanel *panel);

} // namespace vonu
