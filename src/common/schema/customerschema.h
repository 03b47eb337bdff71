#pragma once

#include <QSqlDatabase>

namespace vonu::CustomerSchema {

inline constexpr int Version = 6;

// The trigram index of Customer's "contains" columns (an FTS5 table keyed by Customer.ID): the
// report layer's query builder narrows a "contains" comparison on one of its columns through it.
inline constexpr char ContainsIndex[] = "Customer_contains";

// Creates the customer database's tables and, in a new file, its settings row and the five
// user-field captions; brings an older schema up to date. Does nothing when the schema is current;
// throws Failure for a newer one or a database error.
void ensure(const QSqlDatabase &db);

} // namespace vonu::CustomerSchema
