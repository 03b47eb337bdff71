/*
 * Answers what a caller tag asks of the customer window. "bill_find" tags are matched directly,
 * while the DetailTags table pairs each "K…_detail" tag with a Customer column and the
 * ContractBoxes member that holds its value. listFormula uses such a pair to build
 * "{Customer.column} = " followed by that box's value made a literal by report::textLiteral.
 */
#include "callertag.h"

#include "common/report/formulaliteral.h"

#include <array>

namespace vonu::CallerTag {

namespace {

// The "K…_detail" tags: the column the list is restricted by and the box that holds its value.
struct DetailTag
{
    const char16_t *tag;
    const char *column;
    QString ContractBoxes::*box;
};
const std::array<DetailTag, 6> DetailTags = {{
    {u"K1_detail", "C_code", &ContractBoxes::borrowerCode},
    {u"K1_detail_C_Code", "C_code", &ContractBoxes::borrowerCode},
    {u"K1_detail_ID", "C_ID", &ContractBoxes::borrowerCitizenId},
    {u"K1_detail_C_Name", "C_Name", &ContractBoxes::borrowerName},
    {u"K2_detail", "C_code", &ContractBoxes::guarantor1Code},
    {u"K3_detail", "C_code", &ContractBoxes::guarantor2Code},
}};

// A linear scan with an exact, case-sensitive match; nullptr for any tag not in the table, which
// readsContractBoxes and listFormula treat as "not a detail tag".
const DetailTag *detailTag(const QString &tag)
{
    for (const DetailTag &d : DetailTags)
        if (tag == QStringView(d.tag))
            return &d;
    return nullptr;
}

} // namespace

std::optional<Party> pickParty(const QString &tag)
{
    if (tag == u"bill_find1")
        return Party::Borrower;
    if (tag == u"bill_find2")
        return Party::Guarantor1;
    if (tag == u"bill_find3")
        return Party::Guarantor2;
    return std::nullopt;
}

bool opensForPick(const QString &tag)
{
    // A tag shorter than nine characters fails this test. "bill_findX" opens for a pick even
    // though pickParty gives no party for it.
    return tag.left(9) == u"bill_find";
}

bool readsContractBoxes(const QString &tag)
{
    return detailTag(tag) != nullptr;
}

QString listFormula(const QString &tag, const ContractBoxes &boxes)
{
    const DetailTag *d = detailTag(tag);
    if (!d)
        return {};
    return QStringLiteral("{Customer.") + QLatin1StringView(d->column) + QStringLiteral("} = ")
        + report::textLiteral(boxes.*(d->box));
}

} // namespace vonu::CallerTag
