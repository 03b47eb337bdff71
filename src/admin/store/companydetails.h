#pragma once

#include "common/failure.h"
#include "common/rowstamp.h"
#include "common/sqlquery.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace vonu {

// The lender's details (name, address, telephone, fax, tax number, representative, kind) as a
// window read them. They are one record kept in two copies: the customer database's settings row
// and the loan database's (documents print from it). Each copy holds the values of
// CompanyDetails::columns() in order; a copy whose settings row is missing is empty.
struct CompanyReading
{
    QVariantList customerCopy;
    QVariantList loanCopy;
    RowStamp stamp; // of both copies, as read

    // The columns (their positions) whose copies hold two different values (texts compared as
    // shown, the kind as its flag), as an earlier version's save that stored one copy left them.
    // A column empty in one copy is none: shown() shows the other copy's value.
    QList<int> conflicting() const;
    // What a window shows and saves: each column as the customer copy holds it (the copy such a
    // save wrote first), or as the loan copy does where the customer copy is empty.
    QVariantList shown() const;
};

namespace CompanyDetails {

// ect3_detail, company_name, address1, address2, Tel, Fax, Tax_no, com_kon.
const QStringList &columns();
// The position of the kind (com_kon) in columns().
inline constexpr int KindColumn = 7;

// Both copies, read in one statement through one connection, so that they are read as they
// stood at one moment. Throws DbFailure on a database error.
CompanyReading read();

// Writes `values` (one per column) into both copies in one transaction that holds both
// databases' write locks: both copies are written, or neither. Only while both are as the window
// read them (`asRead`), else refused in Thai (code "changed-elsewhere") with nothing written; but
// when both already hold `values`, nothing is written and nothing refused. A COMMIT whose answer
// was lost is looked up by the copies holding `values`; one that could not be told is kept in
// `earlier`, and the next save first asks whether it landed (then the copies holding it count as
// read). Throws Failure when a settings row is missing, DbFailure on a database error.
std::optional<Refusal> store(const QVariantList &values, const RowStamp &asRead, UnsettledWrite &earlier);

} // namespace CompanyDetails
} // namespace vonu
