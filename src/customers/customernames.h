#pragma once

#include <QString>

namespace vonu {

// The name line stored in Spare2 (the customer window's send2, also the envelope name):
// prefix and name joined without a blank, one blank, surname; for a juristic person (sex "OR" in
// any letter case) the contact person first: surname, one blank, prefix and name.
QString NameLine(const QString &prefix, const QString &name, const QString &surname, const QString &sex);

// The full name the contract window's party box gets: prefix, name, one blank, surname, with
// the blanks at both ends cut (so a missing surname leaves prefix and name).
QString PartyFullName(const QString &prefix, const QString &name, const QString &surname);

// The phones the contract window's party box gets: home phone, two blanks, mobile (nothing cut).
QString PartyPhones(const QString &homePhone, const QString &mobile);

} // namespace vonu
