#include "customersave.h"

#include "derivedcolumns.h"
#include "thaiaddress.h"

#include "common/dates.h"
#include "common/numbers.h"

#include <algorithm>

namespace vonu {

QDate ParseTypedDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.contains(u'/'))
        return ParseShortDate(t);
    const QDate iso = QDate::fromString(t, Qt::ISODate);
    return iso;
}

Result<QDate> ReadDateBox(const QString &text, const QString &caption, const QString &code)
{
    if (text.trimmed().isEmpty())
        return QDate();
    const QDate d = ParseTypedDate(text);
    if (!d.isValid())
        return Refusal{caption + DateTextRefusalSuffix, code};
    if (!IsStorableDate(d))
        return DateRangeRefusal();
    return d;
}

AddressParts AddressPartsOf(const CustomerRow &row)
{
    return {row.text(u"C_address"), row.text(u"C_moo"),      row.text(u"C_soi"), row.text(u"C_road"),   row.text(u"C_tumbol"),
            row.text(u"C_Ampor"),   row.text(u"C_Province"), row.text(u"zip"),   row.text(u"city_call")};
}

int CustomerAge(const QDate &birthday, const QDate &today)
{
    return std::max(0, int(CalcAge(birthday, today)));
}

Result<CustomerRow> ComposeForSave(CustomerRow row, const QString &birthdayText, const QString &user5Text,
                                   const QString &user4Caption, const QString &user5Caption, const QDate &today)
{
    // A typed date that is not one would be stored as no date at all, and the typing lost.
    const Result<QDate> birthday = ReadDateBox(birthdayText, QStringLiteral("วันเกิด"), QStringLiteral("birthday"));
    if (!birthday)
        return birthday.refusal();
    const Result<QDate> user5 = ReadDateBox(user5Text, user5Caption, QStringLiteral("user5"));
    if (!user5)
        return user5.refusal();

    row.set(u"birthday", birthday->isValid() ? QVariant(IsoDate(*birthday)) : QVariant());
    row.set(u"user5", user5->isValid() ? QVariant(IsoDate(*user5)) : QVariant());

    const QString user4 = row.text(u"user4").trimmed();
    if (user4.isEmpty())
        row.set(u"user4", QVariant());
    else if (const std::optional<double> number = StorableNumber(user4))
        row.set(u"user4", *number);
    else
        return Refusal{user4Caption + QStringLiteral(" ต้องเป็นตัวเลข"), QStringLiteral("user4")};
    ComposeDerivedColumns(row, today);
    return row;
}

} // namespace vonu
