#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vonu::AccessRight {

// A right is stored as one of these texts and compared exactly: any other text, an empty one
// included, acts as each reader's "any other value".
inline constexpr QStringView Allowed = u"อนุญาต";
inline constexpr QStringView ReadOnly = u"อ่านอย่างเดียว";
inline constexpr QStringView NotAllowed = u"ไม่อนุญาต";

// The values the users window offers for a right column, in its order; "อ่านอย่างเดียว" only for
// Policy, Card and BK (column names without regard to case).
QStringList offeredValues(const QString &column);

// Only "อนุญาต" lets its holder change what the right guards, in every window that reaches the
// data (contracts, payments, customers, penalty tables, a contract opened from the search, the
// top-up): "อ่านอย่างเดียว", "ไม่อนุญาต" and any other text leave it read only.
bool mayChange(const QString &right);

// Main menu, from the Policy right: the three new-loan buttons need "อนุญาต"; the open-contract
// button "อนุญาต" or "อ่านอย่างเดียว".
bool menuOffersNewLoans(const QString &policyRight);
bool menuOffersOpenContract(const QString &policyRight);

// Main menu, from the Card, tool, BK and RS rights: only "ไม่อนุญาต" disables the button or menu;
// every other value leaves it as designed.
bool menuDisables(const QString &right);

} // namespace vonu::AccessRight
