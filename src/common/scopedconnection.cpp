/*
 * Ties a named private connection's life to the object: it is opened on construction, then closed
 * and unregistered on destruction.
 */
#include "scopedconnection.h"

#include "common/database.h"

namespace vonu {

ScopedConnection::ScopedConnection(const QString &name, const QString &path)
    : m_name(name), m_db(Database::openPrivate(name, path))
{
}

ScopedConnection::ScopedConnection(const QString &name, const ServerSettings &server, const QString &schema)
    : m_name(name), m_db(Database::openPrivateServer(name, server, schema))
{
}

ScopedConnection::~ScopedConnection()
{
    m_db.close();
    // Drops this handle first so removeDatabase finds no connection still in use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

} // namespace vonu
