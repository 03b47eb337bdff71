#pragma once

#include <QSqlDatabase>

namespace vonu::ContractTables {

// Creates Policy and card with their indexes: the loan database and the archive share these
// definitions, so rows copy between them by position.
void create(const QSqlDatabase &db);

} // namespace vonu::ContractTables
