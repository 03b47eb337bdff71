#pragma once

#include <QString>

#include <optional>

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

} // namespace vonu
