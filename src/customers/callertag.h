#pragma once

#include <QString>

#include <optional>

namespace vonu {

// What the caller tag that an opener sets asks of the customer window.
namespace CallerTag {

// The contract-window party the customer window's pick hands a customer to: "bill_find1" the
// borrower, "bill_find2" and "bill_find3" the first and second guarantor.
enum class Party { Borrower, Guarantor1, Guarantor2 };
std::optional<Party> pickParty(const QString &tag);

// A tag whose first nine characters are "bill_find": the window opens on the whole list with
// its search panel open.
bool opensForPick(const QString &tag);

// The contract window's boxes that a "K…_detail" tag restricts the list by.
struct ContractBoxes
{
    QString borrowerCode;      // T1(1)
    QString borrowerCitizenId; // T1(4)
    QString borrowerName;      // Combo3
    QString guarantor1Code;    // T2(1)
    QString guarantor2Code;    // T3(1)
};

// True for the tags whose list is read from the contract window's boxes.
bool readsContractBoxes(const QString &tag);

// The selection formula of the window's list for `tag`: one customer's code, citizen ID or name
// for the "K…_detail" tags, empty (every customer) for any other tag.
QString listFormula(const QString &tag, const ContractBoxes &boxes);

} // namespace CallerTag
} // namespace vonu
