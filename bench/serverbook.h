#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vonu::bench {

// A demo folder's loan database copied into a schema of the PostgreSQL server that
// VONU_TEST_SERVER_FILE names (scripts/bench starts a throw-away cluster and names it there): every
// table and column the two have in common, keys kept, the key counters put past them. Made on
// first use and kept in the cluster; opened as the connection `connection`. Nothing when no server
// is named; throws Failure when the copy fails.
std::optional<QSqlDatabase> serverBook(const QString &folder, const QString &schema, const QString &connection);

} // namespace vonu::bench
