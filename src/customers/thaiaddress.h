#pragma once

#include <QString>

#include <optional>

namespace vonu {

// A customer's address in parts, as the customer window's boxes hold them (C_address, C_moo,
// C_soi, C_road, C_tumbol, C_Ampor, C_Province, zip) and the Bangkok flag city_call.
struct AddressParts
{
    QString house = {};   // house number and village-group number
    QString village = {}; // village or building
    QString soi = {};
    QString road = {};
    QString subDistrict = {}; // tambon, khwaeng in Bangkok
    QString district = {};    // amphoe, khet in Bangkok
    QString province = {};
    QString postcode = {};
    QString cityCall = {}; // "True" / "False" ("0" on a row just added)
};

// The composed lines stored beside the parts. Each joins its pieces and drops the blanks at its
// start (blanks at its end stay); the Bangkok flag chooses แขวง/เขต and no "จ." over ตำบล/อำเภอ/จ.
// Line 1 (Full_address1): house number and village.
QString FullAddress(const AddressParts &parts);
// Line 2 (Full_address2): soi, road, sub-district. Throws Failure when the sub-district is given
// and the Bangkok flag cannot be read.
QString FullAddress2(const AddressParts &parts);
// Line 3 (Spare3): district, province, postcode. Throws Failure when the Bangkok flag cannot be read.
QString FullAddress3(const AddressParts &parts);
// The whole address as the contract window's party box gets it: lines 1 and 2, one blank, line 3.
QString PartyAddress(const AddressParts &parts);

// The Bangkok flag read as a Boolean: "True"/"False" in any letter case, or a number (0 is false);
// nothing for any other text, the empty one included.
std::optional<bool> ReadCityCall(const QString &flag);
// The flag a province gives: "True" exactly for "กรุงเทพมหานคร", else "False".
QString CityCallFor(const QString &province);

} // namespace vonu
