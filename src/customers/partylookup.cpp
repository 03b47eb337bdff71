/*
 * Compares customer codes and turns a found customer row into the borrower's party details for the
 * contract window's lookup. It also gives the caller tag for a customer that a lookup adds. Both
 * codes are trimmed first, so CustomerCodeOf decides what SameCustomerCode treats as equal.
 */
#include "partylookup.h"

namespace vonu {

QString CustomerCodeOf(const QString &text)
{
    return text.trimmed();
}

bool SameCustomerCode(const QString &a, const QString &b)
{
    const QString x = CustomerCodeOf(a), y = CustomerCodeOf(b);
    if (x.size() != y.size())
        return false;
    // Only ASCII A to Z are lowered, by adding 32: 'K' (75) becomes 'k' (107). Thai and other
    // characters must match exactly.
    const auto folded = [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c; };
    for (qsizetype i = 0; i < x.size(); ++i)
        if (folded(x.at(i)) != folded(y.at(i)))
            return false;
    return true;
}

PartyDetails LookedUpParty(const CustomerRow &row)
{
    PartyDetails p;
    p.name = row.text(u"C_name");
    p.surname = row.text(u"C_Sname");
    p.code = row.text(u"C_code");
    p.fullName = row.text(u"C_prename") + row.text(u"C_name") + u' ' + row.text(u"C_Sname");
    p.age = row.text(u"C_age");
    p.citizenId = row.text(u"C_ID");
    const QString lines[] = {row.text(u"Full_address1"), row.text(u"Full_address2"), row.text(u"Spare3")};
    if (!lines[0].isEmpty())
        p.address = lines[0];
    for (const QString &line : {lines[1], lines[2]})
        if (!line.isEmpty())
            p.address += u' ' + line;
    p.phones = row.text(u"C_HP");
    if (const QString mobile = row.text(u"C_MP"); !mobile.isEmpty())
        p.phones += p.phones.isEmpty() ? mobile : QStringLiteral(" , ") + mobile; // no separator before nothing
    return p;
}

QString AddedCustomerTag(LookupKey key)
{
    switch (key) {
    case LookupKey::Code:
        return QStringLiteral("K1_detail_C_Code");
    case LookupKey::FirstName:
        return QStringLiteral("K1_detail_C_Name");
    case LookupKey::CitizenId:
        // CitizenId breaks out to the shared return, which also serves any value outside the three
        // cases.
        break;
    }
    return QStringLiteral("K1_detail_ID");
}

} // namespace vonu
