#pragma once

#include "common/database.h"
#include "common/schema/archiveschema.h"
#include "common/schema/columns.h"
#include "common/sqlquery.h"
#include "support/testserver.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Closed contracts whose every column holds a value, for the archive-move tests and the helper
// that another process runs.
namespace archivesample {

// A new, empty archive file at `path` with its tables.
inline void newArchive(const QString &path, const QString &connection)
{
    if (auto error = vonu::Database::createFile(path))
        throw vonu::DbFailure(error->description, error->number);
    vonu::ArchiveSchema::ensure(vonu::Database::openPrivate(connection, path));
    QSqlDatabase::removeDatabase(connection);
}

// The server's archive schema (already made, empty) given its tables, opened as `connection`.
inline QSqlDatabase newArchiveSchema(const vonu::ServerSettings &server, const QString &connection)
{
    QSqlDatabase db = vonu::Database::openPrivateServer(connection, server, server.archiveSchema);
    vonu::ArchiveSchema::ensure(db);
    return db;
}

// Contract `number` (closed unless `open`), with `cards` card rows: every column but the keys
// holds a value of its own (text, number or date as the column takes it).
inline void addContract(const QSqlDatabase &db, const QString &number, int cards, bool open = false)
{
    const QStringList policy = vonu::Columns::policy().mid(1);
    QVariantList values;
    for (int i = 0; i < policy.size(); ++i)
        values << (policy[i] == u"Policy_no"      ? QVariant(number)
                       : policy[i] == u"P_status" ? QVariant(open ? 1 : 0)
                                                  : QVariant(number + QString::number(i)));
    vonu::execSql(db, vonu::SqlStatement::withNames("INSERT INTO Policy ({names}) VALUES ({placeholders})", policy, policy),
                  values);
    const QStringList card = vonu::Columns::card().mid(1);
    for (int row = 1; row <= cards; ++row) {
        QVariantList cells;
        for (int i = 0; i < card.size(); ++i)
            cells << (card[i] == u"Policy_no"    ? QVariant(number)
                          : card[i] == u"pay_no" ? QVariant(row)
                                                 : QVariant(row * 1000.5 + i));
        vonu::execSql(db, vonu::SqlStatement::withNames("INSERT INTO card ({names}) VALUES ({placeholders})", card, card), cells);
    }
}

} // namespace archivesample
