#include "jointconnection.h"

#include "database.h"
#include "sqldialect.h"
#include "sqlquery.h"

#include <QFileInfo>

namespace vonu {

namespace {

// Leaves a file the connection opened in WAL mode in a rollback-journal mode; fails when another
// connection holds it in WAL mode (the mode cannot change then).
void useRollbackJournal(const QSqlDatabase &db, const SqlStatement &read, const SqlStatement &toDelete)
{
    if (scalarSql(db, read).value_or(QString()).toString().compare(u"wal", Qt::CaseInsensitive) != 0)
        return;
    if (scalarSql(db, toDelete).value_or(QString()).toString().compare(u"wal", Qt::CaseInsensitive) == 0)
        throw DbFailure(QStringLiteral("The database is in WAL mode and in use elsewhere: writing two databases at once needs it alone"));
}

} // namespace

JointConnection::JointConnection(const QString &name, const QString &firstPath, const QString &secondPath, const QString &alias)
    : m_connection(name, firstPath), m_first(QStringLiteral("main")), m_second(alias)
{
    // Attaching a missing file would create it.
    const QFileInfo second(secondPath);
    if (!second.isFile() || second.size() == 0)
        throw DbFailure(QStringLiteral("Could not find file '") + secondPath + u'\'');
    // The alias is a plain name, written bare (the engine reads the name after AS as an
    // expression); the path is a bound value.
    if (!isPlainSchemaName(alias))
        throw DbFailure(QStringLiteral("Not a database name: ") + alias);
    execSql(db(), SqlStatement::withName("ATTACH DATABASE ? AS {name}", alias, {alias}), {secondPath});
    useRollbackJournal(db(), named("PRAGMA {from}.journal_mode"), named("PRAGMA {from}.journal_mode = DELETE"));
    useRollbackJournal(db(), named("PRAGMA {to}.journal_mode"), named("PRAGMA {to}.journal_mode = DELETE"));
}

JointConnection::JointConnection(const QString &name, const ServerSettings &server, const QString &firstSchema,
                                 const QString &secondSchema)
    : m_connection(name, server, firstSchema), m_first(firstSchema), m_second(secondSchema), m_onServer(true)
{
    // A missing second schema is never made here.
    if (!scalarSql(db(), "SELECT 1 FROM pg_namespace WHERE nspname = ?", {secondSchema}))
        throw DbFailure(QStringLiteral("Could not find schema '") + secondSchema + QStringLiteral("' on '") + server.place() + u'\'');
}

SqlStatement JointConnection::named(const SqlStatement &statement) const
{
    return statement.withSchemas(m_first, m_second);
}

void JointConnection::lockSecond() const
{
    if (m_onServer)
        SqlDialect::lockSchemaForWrite(db(), m_second);
}

} // namespace vonu
