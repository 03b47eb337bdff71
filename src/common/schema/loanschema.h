#pragma once

#include <QSqlDatabase>

namespace vonu::LoanSchema {

inline constexpr int Version = 4;

// Creates the loan database's tables, the view query2 and, in a new file, the settings row (all
// counters at 1) and the ten kitchen-printer rows; brings an older schema up to date. Does
// nothing when the schema is current; throws Failure for a newer one or a database error.
void ensure(const QSqlDatabase &db);

// The indexes of the daily lookups (a receipt number, a contract number with its status). A
// bulk fill (the demo's millions of card rows) drops them first and builds them after the rows,
// which is several times faster than keeping them up to date row by row.
void createLookupIndexes(const QSqlDatabase &db);
void dropLookupIndexes(const QSqlDatabase &db);

} // namespace vonu::LoanSchema
