#pragma once

#include "common/serversettings.h"
#include "common/settingsfile.h"

#include <QString>
#include <QStringList>

namespace vonu::DataFolder {

// The database files of a data folder.
inline constexpr auto LoanFile = "koo.mdb";
inline constexpr auto CustomerFile = "QXcustomer.mdb";
inline constexpr auto ArchiveFile = SettingsFile::ArchiveFile;

// Makes a new data folder at `dir`, every folder and file in it readable by its owner only: the
// folder with Images, Temp and Excel, the loan, customer
// and archive databases with their tables and settings rows, the report definitions and, last,
// the settings file (so a folder with a settings file is complete). Never replaces an existing
// database file. Returns an error text, or an empty text on success.
QString create(const QString &dir);

// The names of what create() makes in its folder: the working folders, the databases, the report
// definitions and the settings file.
QStringList entryNames();

// Makes `dir` with Images, Temp and Excel in it, each new folder readable by its owner only; an
// existing folder is left as it is. Returns an error text, or an empty text.
QString makeWorkingFolders(const QString &dir);

// Creates whichever of the three database files does not exist yet, each with its tables and
// settings rows; an existing file is left as it is. Each is made under a temporary name and moved
// into place when whole, so an interrupted run never leaves a part-made database behind. An empty
// path is skipped. Returns an error text, or an empty text.
QString createMissingDatabases(const QString &loanPath, const QString &custPath, const QString &archivePath);

// The kinds of database a data folder holds.
enum class DatabaseKind { Loan, Customer, Archive };

// The temporary name a database is made under, beside `path`.
QString buildingPath(const QString &path);
// Makes a new database of `kind` with its tables and settings rows at buildingPath(path),
// replacing a file an interrupted run left there. Returns an error text, or an empty text.
QString buildDatabase(const QString &path, DatabaseKind kind);
// Moves the database made by buildDatabase into place; refuses when `path` exists.
QString putInPlace(const QString &path);

// The same on a server, where each database is a schema: buildSchema makes a new schema of `kind`
// with its tables and settings rows under buildingSchema(schema) (dropping one an interrupted run
// left there), and putSchemaInPlace renames it, refusing when `schema` exists.
QString buildingSchema(const QString &schema);
QString buildSchema(const ServerSettings &server, const QString &schema, DatabaseKind kind);
QString putSchemaInPlace(const ServerSettings &server, const QString &schema);
// Creates whichever of the server's three schemas does not exist yet, as createMissingDatabases
// does the files; `mustBeNew` refuses, before anything is made, when any of them exists. Returns an
// error text, or an empty text.
QString createMissingSchemas(const ServerSettings &server, bool mustBeNew);
// Whether `schema` exists on the server; throws DbFailure when the server cannot be reached.
bool schemaExists(const ServerSettings &server, const QString &schema);

// Copies the shipped report definitions into `dir`, keeping any already there. Returns an error
// text, or an empty text.
QString installReportDefinitions(const QString &dir);

} // namespace vonu::DataFolder
