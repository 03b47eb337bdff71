#pragma once

#include "common/serversettings.h"

#include <QSqlDatabase>
#include <QString>

namespace vonu {

// A private connection to an existing database file or server schema, closed and forgotten when
// it goes out of scope. Throws DbFailure when the file cannot be opened.
class ScopedConnection
{
public:
    ScopedConnection(const QString &name, const QString &path);
    // The same on a schema of the server.
    ScopedConnection(const QString &name, const ServerSettings &server, const QString &schema);
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection &) = delete;
    ScopedConnection &operator=(const ScopedConnection &) = delete;

    const QSqlDatabase &db() const { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

} // namespace vonu
