#pragma once

#include "customers/customerrow.h"
#include "customers/partylookup.h"

#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace vonu {

// The reads of the contract window's borrower lookup. Values are bound, never part of the SQL.
namespace CustomerLookup {

// The first customer (lowest ID) whose code, first name or citizen ID equals `value`; ASCII
// letters match in either case. Throws DbFailure.
std::optional<CustomerRow> firstMatch(const QSqlDatabase &db, LookupKey key, const QString &value);

// Every first name that is neither null nor empty, ordered by name (equal names stay, one for
// each customer). Throws DbFailure.
QStringList firstNames(const QSqlDatabase &db);

} // namespace CustomerLookup
} // namespace vonu
