#pragma once

#include "common/archivesite.h"
#include "common/database.h"
#include "common/schema/archiveschema.h"
#include "common/sqlquery.h"
#include "testserver.h"

#include <QSqlDatabase>
#include <QString>

// An archive beside a test's loan database (newLoanDatabase), with its tables: on files a new
// file at `path`, on the server the archive schema made with the loan schema. `db` is opened as
// `connection` for the test to fill; `site` is where the stores find it.
struct ArchiveBeside
{
    vonu::ArchiveSite site;
    QSqlDatabase db;
};

inline ArchiveBeside newArchiveBeside(const QSqlDatabase &loan, const QString &path, const QString &connection)
{
    if (testsOnServer()) {
        const QString loanSchema = vonu::scalarSql(loan, "SELECT current_schema()")->toString();
        vonu::ServerSettings server = *testServer();
        server.archiveSchema = loanSchema.chopped(int(QStringLiteral("_loan").size())) + QStringLiteral("_archive");
        QSqlDatabase db = vonu::Database::openPrivateServer(connection, server, server.archiveSchema);
        vonu::ArchiveSchema::ensure(db);
        return {vonu::ArchiveSite::schema(server.archiveSchema), db};
    }
    if (auto error = vonu::Database::createFile(path))
        throw vonu::DbFailure(error->description, error->number);
    QSqlDatabase db = vonu::Database::openPrivate(connection, path);
    vonu::ArchiveSchema::ensure(db);
    return {vonu::ArchiveSite::file(path), db};
}
