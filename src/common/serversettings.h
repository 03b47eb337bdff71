#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vonu {

class IniFile;

// A PostgreSQL server that keeps the loan, customer and archive databases as three schemas of one
// database, for several workstations. Read from the settings file's [Database] section:
//   Engine = PostgreSQL (absent or "SQLite": the database files of [Path Setting])
//   Host, Port (5432), Name (the database), User, LoanSchema ("loan"), CustomerSchema
//   ("customer"), ArchiveSchema ("archive"), Password.
// The password is taken from $VONU_DB_PASSWORD when set, else from the file's Password entry (the
// settings file is readable by its owner only); it is never shown or logged.
struct ServerSettings
{
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString loanSchema = QStringLiteral("loan");
    QString customerSchema = QStringLiteral("customer");
    QString archiveSchema = QStringLiteral("archive");

    // Where the data lies, for messages: "host:port/database" (no user, no password).
    QString place() const { return host + u':' + QString::number(port) + u'/' + database; }
};

inline constexpr auto PasswordEnvironment = "VONU_DB_PASSWORD";

// A schema name the program accepts: lower-case ASCII letters, digits and "_", starting with a
// letter, at most 63 characters (it is written into statements as a name, never as a value).
bool isPlainSchemaName(const QString &name);

// The server of the settings file, or nothing when the file keeps the SQLite files. A server
// section that lacks a host, database or user, or names a schema badly, sets `error` (Thai-free
// technical text naming the entry) and returns nothing.
std::optional<ServerSettings> readServerSettings(const IniFile &ini, QString *error);

// The [Database] lines that name `server` (CR LF, without the password).
QString serverSettingsText(const ServerSettings &server);

// The bounds of every link to the server: the program's own connections and every program it
// starts against the server (pg_dump) keep the same ones.
// A link that falls silent (a pulled cable, a dead access point: nothing answers, nothing closes)
// is a lost connection within about 30 s, never the kernel's 15 minutes or forever: keepalive
// probes after 10 s without a word, every 5 s, and at most 30 s for anything sent to go
// unacknowledged. Both act on the link, not on how long the server works: a long statement or a
// wait for another workstation's lock keeps answering the probes. A connection attempt to a
// silent server gives up after 10 s. A writer waits for another workstation's write at most
// LockWaitMs; the server ends a session that sits in an open transaction without a word for
// IdleInTransactionMs (its workstation's link went silent, or its COMMIT never came), and with
// it the locks it holds.
namespace ServerLink {
inline constexpr int ConnectTimeoutS = 10;
inline constexpr int KeepaliveIdleS = 10;
inline constexpr int KeepaliveIntervalS = 5;
inline constexpr int KeepaliveCount = 4;
inline constexpr int UserTimeoutMs = 30000;
inline constexpr int LockWaitMs = 10000;
inline constexpr int IdleInTransactionMs = 60000;

// libpq's connection parameters for the link's bounds (keyword, value), in order.
QList<std::pair<QString, QString>> parameters();
// The same bounds on the server's end of the link, as a session's server settings (libpq's
// `options`: "-c name=value ..."): for a program that turns a session's idle timeout off
// (pg_dump does), so that the server still ends the session of a link gone silent.
QString serverEndOptions();
} // namespace ServerLink

} // namespace vonu
