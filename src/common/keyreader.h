#pragma once

#include "sqlstatement.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariantList>

namespace vonu {

// The first column of every row a statement returns, read as whole numbers (row keys). On
// SQLite the rows are stepped through the engine's own interface on the connection's handle: a
// list of a million keys read through QSqlQuery costs a Qt value object per row, most of the
// time it takes. Other engines read through SqlQuery. The statement is traced as SqlQuery
// traces it; a failure throws DbFailure.
QList<qint64> readKeys(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values = {});

} // namespace vonu
