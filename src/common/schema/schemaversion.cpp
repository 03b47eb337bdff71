/*
 * Reads a database's stored schema version through the SQL dialect layer and, when it differs from
 * the wanted one, reads it again inside a transaction. It then refuses a newer file, runs the
 * caller's upgrade from the version found, and commits.
 */
#include "schemaversion.h"

#include "common/failure.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"

namespace vonu::SchemaVersion {

int read(const QSqlDatabase &db)
{
    return SqlDialect::schemaVersion(db);
}

void ensure(const QSqlDatabase &db, int current, const char *what, const std::function<void(int from)> &upgrade)
{
    if (read(db) == current)
        return;
    Transaction transaction(db);
    const int version = read(db); // again, now that this workstation holds the write lock
    if (version > current)
        throw Failure(QStringLiteral("The %1 database %2 was made by a newer version of the program (schema %3, known %4)")
                          .arg(QLatin1StringView(what), db.databaseName())
                          .arg(version)
                          .arg(current));
    if (version < current)
        upgrade(version);
    // Also reached when another workstation finished the upgrade between the two reads: then
    // version equals current, no upgrade runs, and only the commit is done.
    transaction.commitHousekeeping();
}

} // namespace vonu::SchemaVersion
