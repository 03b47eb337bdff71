#pragma once

#include <QSqlDatabase>

namespace vonu::ArchiveSchema {

inline constexpr int Version = 2;

// Creates the archive's Policy and card tables (the loan database's columns, in the same order);
// brings an older schema up to date. Does nothing when the schema is current; throws Failure for a
// newer one or a database error.
void ensure(const QSqlDatabase &db);

} // namespace vonu::ArchiveSchema
