/*
 * Recomputes the customer columns that follow from the others: the Bangkok flag, the three address
 * lines, the name line, the age and the birth month. ComposeDerivedColumns calls
 * ComposeAddressLines first, then writes the name line from the prefix, name, surname and sex, and
 * then the age columns from the stored birthday.
 */
#include "derivedcolumns.h"

#include "customernames.h"
#include "customersave.h"
#include "thaiaddress.h"

#include "common/dates.h"
#include "common/thaitext.h"

namespace vonu {

const QStringList &DerivedCustomerColumns()
{
    static const QStringList names = {QStringLiteral("city_call"), QStringLiteral("Full_address1"),
                                      QStringLiteral("Full_address2"), QStringLiteral("Spare3"),
                                      QStringLiteral("Spare2"), QStringLiteral("C_age"),
                                      QStringLiteral("month_birth")};
    return names;
}

AgeColumns AgeColumnsOf(const QDate &birthday, const QDate &today)
{
    return {CustomerAge(birthday, today), ThaiMonthName(birthday.month())};
}

void ComposeAddressLines(CustomerRow &row)
{
    // city_call is written first because AddressPartsOf reads it for the address lines that
    // follow.
    row.set(u"city_call", CityCallFor(row.text(u"C_Province")));
    const AddressParts address = AddressPartsOf(row);
    row.set(u"Full_address1", FullAddress(address));
    row.set(u"Full_address2", FullAddress2(address));
    row.set(u"Spare3", FullAddress3(address));
}

void ComposeDerivedColumns(CustomerRow &row, const QDate &today)
{
    ComposeAddressLines(row);
    row.set(u"Spare2", NameLine(row.text(u"C_prename"), row.text(u"C_name"), row.text(u"C_Sname"), row.text(u"sex")));
    // The birthday is read as stored text; Null or unreadable text gives age 0 and an empty month.
    const QDate birthday = ParseStoredDate(row.text(u"birthday"));
    if (birthday.isValid()) {
        const AgeColumns born = AgeColumnsOf(birthday, today);
        row.set(u"C_age", born.age);
        row.set(u"month_birth", born.month);
    } else {
        row.set(u"C_age", 0);
        row.set(u"month_birth", QString());
    }
}

} // namespace vonu
