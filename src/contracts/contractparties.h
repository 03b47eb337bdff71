#pragma once

#include "common/failure.h"
#include "customers/partydetails.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vonu {

// A party of a contract as a save writes it: the borrower (index 0, columns Ku_…) or a guarantor
// (1: K1_…, 2: K2_…).
struct ContractParty
{
    int index = 0;
    QString code;      // Ku_code, K1_code, K2_code
    QString nameLine;  // …_name: prefix, name and surname
    QString citizenId; // …_ID
    QString firstName; // Ku_Fname (the borrower's only)
    QString lastName;  // Ku_Lname

    // The party `index` from a contract's columns, read by `column` (name to text).
    static ContractParty of(int index, const std::function<QString(const QString &)> &column);
    // The columns the party is read from, code first.
    static QStringList columns(int index);
    // "ผู้กู้", "ผู้ค้ำประกัน1", "ผู้ค้ำประกัน2".
    QString role() const;
    bool operator==(const ContractParty &other) const = default;
};

// A party that carries a customer code is that customer: refused (under ErrorTitle, code the
// party's code column) when no customer has the code, or when its name line (blanks not
// counted), citizen ID and, for the borrower, first name and surname are not those of any
// customer in `withCode` (the register's customers with that code, as a lookup fills a party
// from each). A party without a code is not checked: a guarantor may be typed by hand.
std::optional<Refusal> CheckContractParty(const ContractParty &party, const std::vector<PartyDetails> &withCode);

} // namespace vonu
