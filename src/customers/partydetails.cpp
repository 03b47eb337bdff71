/*
 * Builds the contract window's party details from the customer boxes, passing the name parts, both
 * phones and the address parts to PartyFullName, PartyPhones and PartyAddress.
 */
#include "partydetails.h"

#include "customernames.h"
#include "customersave.h"
#include "thaiaddress.h"

namespace vonu {

PartyDetails PartyDetailsOf(const CustomerRow &boxes)
{
    // Values follow PartyDetails' declaration order, because this is aggregate initialisation.
    return {boxes.text(u"C_name"),
            boxes.text(u"C_Sname"),
            boxes.text(u"C_code"),
            PartyFullName(boxes.text(u"C_prename"), boxes.text(u"C_name"), boxes.text(u"C_Sname")),
            boxes.text(u"C_age"),
            boxes.text(u"C_ID"),
            PartyPhones(boxes.text(u"C_HP"), boxes.text(u"C_MP")),
            PartyAddress(AddressPartsOf(boxes))};
}

} // namespace vonu
