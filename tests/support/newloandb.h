#pragma once

#include "common/database.h"
#include "testserver.h"
#include "common/schema/loanschema.h"

#include <QSqlDatabase>
#include <QString>

// A new loan database file at `path` with the current schema, opened as `connection`.
inline QSqlDatabase newLoanDatabase(const QString &path, const QString &connection)
{
    if (testsOnServer()) { // a schema of its own on the test server
        const vonu::ServerSettings server = newTestServerSchemas();
        QSqlDatabase db = vonu::Database::openPrivateServer(connection, server, server.loanSchema);
        vonu::LoanSchema::ensure(db);
        return db;
    }
    if (auto error = vonu::Database::createFile(path))
        throw vonu::DbFailure(error->description, error->number);
    QSqlDatabase db = vonu::Database::openPrivate(connection, path);
    vonu::LoanSchema::ensure(db);
    return db;
}
