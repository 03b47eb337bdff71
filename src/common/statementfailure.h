#pragma once

#include <QSqlDatabase>
#include <QSqlError>

namespace vonu::Database {

// Throws the failure of a statement that `db` refused: ConnectionLost when the connection is
// gone (after trying once to open it again, on the same file or schema with its session
// settings), else DbFailure with the engine's text, or a Thai one where the driver gave none.
[[noreturn]] void throwStatementFailure(QSqlDatabase db, const QSqlError &error);

} // namespace vonu::Database
