#pragma once

#include "querybuilder.h"
#include "schema.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

namespace vonu::report {

// The tables of `tables` that the database has, with their columns as the database names them
// (a table it lacks is left out; the query builder reports it).
Schema readSchema(const QSqlDatabase &db, const QStringList &tables);

// Runs a report query; each row holds the values of query.fields in that order.
QList<QVariantList> fetchRows(const QSqlDatabase &db, const ReportQuery &query);

} // namespace vonu::report
