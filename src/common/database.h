#pragma once

#include "dbfailure.h"
#include "serversettings.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vonu {

// The three shared connections: the loan database, the customer database and the archive.
namespace Database {

inline constexpr auto LoanConn = "LoanConn";
inline constexpr auto CustConn = "CustConn";
inline constexpr auto ArchiveConn = "ArchiveConn";

// Why a database could not be opened. `lockWait`: another workstation held it longer than the
// program waits (a long write); the description is then the Thai lock text, said as it stands,
// and opening it again later may work.
struct OpenError
{
    int number = 0;
    QString description;
    bool lockWait = false;
    QString text() const
    {
        return lockWait ? description : QStringLiteral("Error : ") + QString::number(number) + u' ' + description;
    }
};

// The descriptive connection text of a database (kept as LoanConnStr / CustConnStr). It carries
// the password: never show or log it.
QString connectionString(const QString &path, const QString &password);

// Opens (or keeps, when already open on the same files) the loan and customer connections.
// A missing file, or one that is not a database (an empty file included), is an error naming the
// file; nothing is created or written.
std::optional<OpenError> openDatabases(const QString &loanPath, const QString &custPath);
std::optional<OpenError> openArchive(const QString &path);

// Creates an empty database file (first-run and demo set-up only); fails when it exists.
std::optional<OpenError> createFile(const QString &path);

// The open connection of that name; throws DbFailure when it is not open.
QSqlDatabase connection(const char *name);
inline QSqlDatabase loan()
{
    return connection(LoanConn);
}
inline QSqlDatabase customers()
{
    return connection(CustConn);
}
inline QSqlDatabase archive()
{
    return connection(ArchiveConn);
}

// Where a connection's data lies, for messages: "host:port/database" or the file's path (never
// the user or the password).
QString placeOf(const QSqlDatabase &db);

// Opens a private connection on an existing file (tools, tests, other processes). Throws
// LockWait when another workstation holds the file longer than the program waits, DbFailure on
// any other error.
QSqlDatabase openPrivate(const QString &connectionName, const QString &path);

// The same on a PostgreSQL server, where each database is a schema. A schema that does not exist
// is an error naming it; nothing is created. Errors name the server's place, never the password.
std::optional<OpenError> openServer(const ServerSettings &server);
QSqlDatabase openPrivateServer(const QString &connectionName, const ServerSettings &server, const QString &schema);
// Creates an empty schema (first-run and demo set-up only); fails when it exists.
std::optional<OpenError> createServerSchema(const ServerSettings &server, const QString &schema);
// Renames a schema (a set-up made under another name takes its own); fails when `to` exists.
std::optional<OpenError> renameServerSchema(const ServerSettings &server, const QString &from, const QString &to);
// Drops a schema and everything in it, when it exists (what an interrupted set-up left behind).
std::optional<OpenError> dropServerSchema(const ServerSettings &server, const QString &schema);
// Renames each `from` schema to its `to`, then drops each of `drops` that exists with everything in
// it, all in one transaction: either all of it is done or none.
std::optional<OpenError> moveServerSchemas(const ServerSettings &server, const QList<std::pair<QString, QString>> &renames,
                                           const QStringList &drops = {});
// The server the shared connections were last opened on; nothing while they are the files.
// openArchive then opens the server's archive schema, whatever path it is given.
const std::optional<ServerSettings> &currentServer();

// Closes and forgets every connection this layer opened (tests).
void closeAll();

} // namespace Database
} // namespace vonu
