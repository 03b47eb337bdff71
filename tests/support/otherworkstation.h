#pragma once

#include "common/database.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"
#include "testserver.h"

#include <QSqlDatabase>
#include <QString>

// Another process of a test, standing for another workstation, opens the test's database. It is
// told where the database lies by an argument: the database file, or on the test server the
// schema's name. The server and its password reach it through the environment it inherits from
// the test, never through its arguments.

// Where `db` lies, as the other process is told it.
inline QString databasePlace(const QSqlDatabase &db)
{
    if (!vonu::SqlDialect::onServer(db))
        return db.databaseName();
    return vonu::scalarSql(db, "SELECT current_schema()").value_or(QVariant()).toString();
}

// Opens the database at `place` (databasePlace of the test's connection) as `connection`.
inline QSqlDatabase openDatabaseAt(const QString &connection, const QString &place)
{
    if (!testsOnServer())
        return vonu::Database::openPrivate(connection, place);
    const auto server = testServer();
    if (!server)
        throw vonu::DbFailure(QStringLiteral("VONU_TEST_ENGINE=postgres needs VONU_TEST_SERVER or VONU_TEST_SERVER_FILE"));
    return vonu::Database::openPrivateServer(connection, *server, place);
}
