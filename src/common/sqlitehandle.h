#pragma once

#include <QSqlDatabase>

struct sqlite3;

namespace vonu {

// The SQLite handle under a connection of Qt's SQLite driver; nullptr for any other engine.
// Statements run on it share the connection's open transaction.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// Throws DbFailure with the handle's last error.
[[noreturn]] void throwSqliteFailure(sqlite3 *handle);

} // namespace vonu
