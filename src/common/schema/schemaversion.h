#pragma once

#include <QSqlDatabase>

#include <functional>

namespace vonu::SchemaVersion {

// The version a database's schema was last brought to (0 for a new, empty file).
int read(const QSqlDatabase &db);

// Brings `db` to schema `current`: does nothing when it is there already; otherwise, under the
// write lock, calls `upgrade` with the version found (which must end by storing `current`) and
// commits. Throws Failure when the file was made by a newer program (`what` names the database).
void ensure(const QSqlDatabase &db, int current, const char *what, const std::function<void(int from)> &upgrade);

} // namespace vonu::SchemaVersion
