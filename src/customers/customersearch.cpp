/*
 * Builds the search panel's key list and turns a chosen key and typed value into a selection
 * formula on Customer. The Specs table is the single ordered list of keys: keys() pairs it with
 * captions for display, and criterion() uses the same index to pick the column and the match kind.
 * codeEquals gives the exact-code formula for the code key.
 */
#include "customersearch.h"

#include "customersave.h"
#include "daycondition.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/report/formulaliteral.h"

namespace vonu::CustomerSearch {

namespace {

// One row of the key table: caption, Customer column and how a value is matched.
struct KeySpec
{
    const char16_t *caption; // nullptr: the user field's caption
    const char *column;
    Match match;
};

constexpr KeySpec Specs[] = {
    {u"รหัสลูกค้า", "C_Code", Match::Contains},
    {u"ชื่อ / บริษัท", "C_Name", Match::Contains},
    {u"นามสกุล / ผู้ติดต่อ", "C_Sname", Match::Contains},
    {u"เลขที่บัตรประชาชน", "C_ID", Match::Contains},
    {u"โทรศัพท์มือถือ", "C_MP", Match::Contains},
    {nullptr, "user1", Match::Contains},
    {nullptr, "user2", Match::Contains},
    {nullptr, "user3", Match::Contains},
    {nullptr, "user4", Match::NumberEquals},
    {nullptr, "user5", Match::DateEquals},
    {u"E mail", "Email", Match::Contains},
};

} // namespace

QList<Key> keys(const QStringList &userCaptions)
{
    QList<Key> out;
    // Advances only for rows without a caption of their own, so user1 to user5 take userCaptions 0
    // to 4 in order; a missing caption comes out empty through value().
    int user = 0;
    for (const KeySpec &s : Specs) {
        const QString caption = s.caption ? QString::fromUtf16(s.caption) : userCaptions.value(user++);
        out.append({caption, QString::fromLatin1(s.column), s.match});
    }
    return out;
}

Result<QString> criterion(int index, const QString &value)
{
    // Any index outside the table, such as -1 when no key is chosen, is refused.
    if (index < 0 || index >= int(std::size(Specs)))
        return Refusal{QStringLiteral("ยังไม่ได้เลือกคีย์ค้นหา"), QStringLiteral("key")};
    const KeySpec &s = Specs[index];
    const QString field = QStringLiteral("{Customer.") + QLatin1StringView(s.column) + u'}';
    switch (s.match) {
    case Match::Contains:
        // The value, as likeLiteral writes it, goes between two "*" wildcards so it matches
        // anywhere in the column.
        return QString(field + QStringLiteral(" like ") + report::textLiteral(u'*' + report::likeLiteral(value) + u'*'));
    case Match::NumberEquals: {
        const std::optional<double> number = StorableNumber(value);
        if (!number)
            return Refusal{QStringLiteral("ค่าที่ค้นหาต้องเป็นตัวเลข"), QStringLiteral("number")};
        return QString(field + QStringLiteral(" = ") + NumberText(*number));
    }
    case Match::DateEquals: {
        // Refused both when the text is no date and when the date is outside the storable years,
        // the same range Save enforces.
        const QDate d = ParseTypedDate(value);
        if (!d.isValid() || !IsStorableDate(d))
            return Refusal{QStringLiteral("ค่าที่ค้นหาต้องเป็นวันที่ (วว/ดด/ปปปป)"), QStringLiteral("date")};
        return DayCondition(field, QStringLiteral(" ="), d);
    }
    }
    // Reached only for a Match value the switch does not handle.
    return Refusal{QStringLiteral("ยังไม่ได้เลือกคีย์ค้นหา"), QStringLiteral("key")};
}

QString codeEquals(const QString &value)
{
    // The code's index in any letter case names the rows at once, whatever the value's length.
    return QStringLiteral("{Customer.C_Code} = ") + report::textLiteral(value);
}

} // namespace vonu::CustomerSearch
