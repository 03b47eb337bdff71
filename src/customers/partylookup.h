#pragma once

#include "customerrow.h"
#include "partydetails.h"

#include <QString>

namespace vonu {

// The contract window's borrower lookup in the customer register: by code, by first name or by
// citizen ID, each a match of the whole value (letters compared without regard to ASCII case, as
// the customer search compares them; a code also without its surrounding blanks).
enum class LookupKey { Code, FirstName, CitizenId };

// A customer code as it is stored and looked up: without surrounding blanks, which a screen does
// not show. Two codes are one customer's when they are equal so, ASCII letters in either case.
QString CustomerCodeOf(const QString &text);
bool SameCustomerCode(const QString &a, const QString &b);

// What the lookup writes into the borrower's boxes from the first customer found, his first name
// and surname (C_name, C_Sname) included, so the stored name columns belong to that customer:
// - fullName: prefix and first name without a blank, one blank, surname;
// - citizenId: C_ID (empty when it has none);
// - address: Full_address1, then " " and Full_address2, then " " and Spare3, each only when not
//   empty (so an address without a first line begins with a blank);
// - phones: the home phone, then " , " and the mobile when there is one (the mobile alone
//   when there is no home phone).
// A missing code or age shows as the empty text.
PartyDetails LookedUpParty(const CustomerRow &row);

// The caller tag with which the customer window shows a bare customer just added by a lookup of
// this key: "K1_detail_C_Code", "K1_detail_C_Name" or "K1_detail_ID".
QString AddedCustomerTag(LookupKey key);

} // namespace vonu
