#pragma once

#include <QSqlDatabase>

namespace vonu::LoanSchema {

inline constexpr int Version = 2;

// Creates the loan database's tables, the view query2 and, in a new file, the settings row (all
// counters at 1) and the ten kitchen-printer rows; brings an older schema up to date. Does
// nothing when the schema is current; throws Failure for a newer one or a database error.
void ensure(const QSqlDatabase &db);

} // namespace vonu::LoanSchema
