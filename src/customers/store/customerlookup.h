#pragma once

#include "customers/customerrow.h"
#include "customers/partylookup.h"

#include <QSqlDatabase>
#include <QStringList>

#include <optional>
#include <vector>

namespace vonu {

// The reads of the contract window's borrower lookup. Values are bound, never part of the SQL.
namespace CustomerLookup {

// The first customer (lowest ID) whose code, first name or citizen ID equals `value`; ASCII
// letters match in either case, and a code is compared without surrounding blanks on either side
// (an empty code finds no one). Throws DbFailure.
std::optional<CustomerRow> firstMatch(const QSqlDatabase &db, LookupKey key, const QString &value);

// The first customer (lowest ID) other than `customerId` who holds `code`, as the lookup finds a
// code; nothing when no other customer does. Throws DbFailure.
std::optional<CustomerRow> otherWithCode(const QSqlDatabase &db, const QString &code, qint64 customerId);
// Whether a customer other than `customerId` holds `code` so (without reading his row).
bool codeHeld(const QSqlDatabase &db, const QString &code, qint64 customerId = 0);

// A customer as a list to pick a person from shows him: what tells two people of one name apart.
struct NameCandidate
{
    qint64 id = 0;
    QString code;
    QString firstName;
    QString surname;
    QString citizenId;
    // "<first name> <surname>  รหัส <code>  บัตร <citizen ID>" ("-" for none): begins with the
    // first name, so typing one finds it.
    QString itemText() const;
};

// The customers whose first name is neither null nor empty, ordered by first name and key (one
// for each customer, equal names included); only those whose first name equals `firstName` (ASCII
// letters in either case) when it is given. Throws DbFailure.
std::vector<NameCandidate> nameCandidates(const QSqlDatabase &db, const std::optional<QString> &firstName = std::nullopt);

// The customers whose code is exactly `code`, in key order. Throws DbFailure.
std::vector<CustomerRow> withCode(const QSqlDatabase &db, const QString &code);

} // namespace CustomerLookup
} // namespace vonu
