/*
 * Builds the printed lines of a Thai address from its parts: a house line, a line with soi, road
 * and sub-district, and a line with district, province and postcode, which PartyAddress() joins.
 * The prefix words depend on whether the address is in Bangkok, read from the stored city_call
 * flag; an unreadable flag throws Failure. CityCallFor() gives the flag value to store for a
 * chosen province.
 */
#include "thaiaddress.h"

#include "common/failure.h"
#include "common/storedflag.h"

namespace vonu {

namespace {

const QString Bangkok = QStringLiteral("กรุงเทพมหานคร");

// Only spaces are stripped, and only at the start: house "" with village "A" gives " A", returned
// as "A". Trailing blanks stay.
QString withoutLeadingBlanks(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

bool inBangkok(const AddressParts &parts)
{
    const std::optional<bool> flag = ReadCityCall(parts.cityCall);
    if (!flag)
        throw Failure(QStringLiteral("ไม่ทราบว่าที่อยู่นี้อยู่ในกรุงเทพมหานครหรือไม่ (city_call = \"") + parts.cityCall
                      + QStringLiteral("\"): โปรดเลือกจังหวัดอีกครั้ง"));
    return *flag;
}

} // namespace

QString FullAddress(const AddressParts &parts)
{
    return withoutLeadingBlanks(parts.house + u' ' + parts.village);
}

QString FullAddress2(const AddressParts &parts)
{
    QString line;
    if (!parts.soi.isEmpty())
        line += QStringLiteral(" ซอย") + parts.soi;
    if (!parts.road.isEmpty())
        line += QStringLiteral("  ถนน") + parts.road;
    if (!parts.subDistrict.isEmpty())
        line += (inBangkok(parts) ? QStringLiteral("  แขวง") : QStringLiteral("  ตำบล")) + parts.subDistrict;
    return withoutLeadingBlanks(line);
}

QString FullAddress3(const AddressParts &parts)
{
    QString line;
    if (!parts.district.isEmpty())
        line += (inBangkok(parts) ? QStringLiteral("  เขต") : QStringLiteral("  อำเภอ")) + parts.district;
    else
        line += u' ';
    // This prefix is chosen even when there is no district, so FullAddress3 always reads the flag
    // and throws whenever it is unreadable.
    line += inBangkok(parts) ? QStringLiteral("  ") : QStringLiteral("  จ.");
    line += parts.province + u' ';
    // An empty postcode still leaves a blank in its place.
    line += parts.postcode.isEmpty() ? QStringLiteral(" ") : parts.postcode;
    return withoutLeadingBlanks(line);
}

QString PartyAddress(const AddressParts &parts)
{
    return FullAddress(parts) + FullAddress2(parts) + u' ' + FullAddress3(parts);
}

std::optional<bool> ReadCityCall(const QString &flag)
{
    return ReadStoredFlag(flag);
}

QString CityCallFor(const QString &province)
{
    // Only an exact match with the Bangkok name gives "True"; any other text, including an empty
    // one, gives "False".
    return province == Bangkok ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace vonu
