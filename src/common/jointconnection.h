#pragma once

#include "scopedconnection.h"
#include "serversettings.h"
#include "sqlstatement.h"

#include <QSqlDatabase>
#include <QString>

namespace vonu {

// One private connection that writes two databases in one transaction. On the files: the first
// database's file opened, the second attached under `alias`, both in a rollback-journal mode (the
// engine commits across attached files atomically only then; BEGIN IMMEDIATE takes both files'
// write locks). On the server: a connection on the first schema, the statements naming both; a
// transaction takes the second schema's write lock with lockSecond(), after the first's, as every
// writer of two schemas takes them. Closed and forgotten when it goes out of scope. Throws
// DbFailure when a file (the second is never made here) or a schema cannot be opened.
class JointConnection
{
public:
    JointConnection(const QString &name, const QString &firstPath, const QString &secondPath, const QString &alias);
    JointConnection(const QString &name, const ServerSettings &server, const QString &firstSchema, const QString &secondSchema);

    const QSqlDatabase &db() const { return m_connection.db(); }
    // How statements name the two databases: "main" and the alias, or the two schemas.
    const QString &first() const { return m_first; }
    const QString &second() const { return m_second; }
    bool onServer() const { return m_onServer; }
    // The statement with "{from}" naming the first database and "{to}" the second.
    SqlStatement named(const SqlStatement &statement) const;
    // Within a transaction begun on db() (Transaction), which holds the first database's write
    // lock: on the server also the second schema's. Nothing to do on the files.
    void lockSecond() const;

private:
    ScopedConnection m_connection;
    QString m_first, m_second;
    bool m_onServer = false;
};

} // namespace vonu
