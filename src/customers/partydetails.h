#pragma once

#include "customerrow.h"

#include <QString>

namespace vonu {

// What the customer window's pick hands to the contract window's party boxes, composed from the
// boxes as they show the current customer (unsaved changes included).
struct PartyDetails
{
    QString name;      // T(9): the borrower's T1(0)
    QString surname;   // T(10): the borrower's T1(8)
    QString code;      // T(8): T1(1), T2(1), T3(1)
    QString fullName;  // prefix, name, one blank, surname, blanks cut at both ends: T…(2)
    QString age;       // T(2): T…(3)
    QString citizenId; // T(23): T…(4)
    QString phones;    // home phone, two blanks, mobile: T…(5)
    QString address;   // address lines 1 and 2, one blank, line 3: T…(6)
};

// Throws Failure when the address cannot be composed (its Bangkok flag cannot be read).
PartyDetails PartyDetailsOf(const CustomerRow &boxes);

} // namespace vonu
