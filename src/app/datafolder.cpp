/*
 * Creates a data folder's databases, either as files or as schemas on a PostgreSQL server, and the
 * folders and files that go with them. Each database is built under a temporary name (a ".new"
 * file or a "_new" schema) and filled by fillNew with its tables and starting rows. Only then is
 * it renamed to its real name, and only if that name is still free. create() runs the steps in a
 * fixed order: working folders, databases, report definitions, and the settings file last. Errors
 * come back as text, empty on success, and a thrown Failure is turned into its message.
 */
#include "datafolder.h"

#include "common/scopedconnection.h"

#include "common/database.h"
#include "admin/store/printerstore.h"
#include "customers/store/postalcodes.h"
#include "common/schema/archiveschema.h"
#include "common/schema/customerschema.h"
#include "common/schema/loanschema.h"
#include "common/report/reportfiles.h"
#include "common/ownerfiles.h"
#include "common/settingsfile.h"
#include "common/sqlquery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace vonu::DataFolder {

namespace {

// Shared by makeWorkingFolders and entryNames, so the folders made and the folders listed stay the
// same.
constexpr const char *WorkingFolders[] = {"Images", "Temp", "Excel"};

// A new database's tables and the rows it starts with.
void fillNew(const QSqlDatabase &db, DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Loan:
        // The printer-settings window lists the program's reports from the start.
        LoanSchema::ensure(db);
        PrinterStore::addMissingReports(db);
        break;
    case DatabaseKind::Customer:
        // A new customer database starts with the Thai postal-code list.
        CustomerSchema::ensure(db);
        PostalCodes::installShipped(db);
        break;
    case DatabaseKind::Archive:
        ArchiveSchema::ensure(db);
        break;
    }
}

} // namespace

QString buildingPath(const QString &path)
{
    // The temporary file sits beside the final one, so putInPlace renames within one folder:
    // "D:/shop/koo.mdb" is built as "D:/shop/koo.mdb.new".
    return path + QStringLiteral(".new");
}

QString buildingSchema(const QString &schema)
{
    // The result is at most 63 characters (59 kept plus 4): a 70-character schema keeps its first
    // 59 characters and gains "_new".
    return schema.left(59) + QStringLiteral("_new");
}

bool schemaExists(const ServerSettings &server, const QString &schema)
{
    // Connects to "public" rather than to `schema`, since `schema` may not exist yet.
    ScopedConnection connection(QStringLiteral("datafolder:server"), server, QStringLiteral("public"));
    // The query yields a row only when a namespace of that name exists, so has_value() is the
    // answer.
    return scalarSql(connection.db(), "SELECT 1 FROM pg_namespace WHERE nspname = ?", {schema}).has_value();
}

QString buildSchema(const ServerSettings &server, const QString &schema, DatabaseKind kind)
{
    const QString building = buildingSchema(schema);
    try {
        // Dropping first clears a schema an interrupted run left behind, so the fill always starts
        // on an empty schema.
        if (auto error = Database::dropServerSchema(server, building))
            return error->text();
        if (auto error = Database::createServerSchema(server, building))
            return error->text();
        // The connection opens on the building schema, so the tables fillNew makes land there and
        // not in the final schema.
        ScopedConnection connection(QStringLiteral("datafolder:") + building, server, building);
        fillNew(connection.db(), kind);
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

QString putSchemaInPlace(const ServerSettings &server, const QString &schema)
{
    try {
        // On refusal the building schema stays where it is; the next buildSchema drops it.
        if (schemaExists(server, schema))
            return QStringLiteral("Schema already exists: ") + schema + QStringLiteral(" on ") + server.place();
        if (auto error = Database::renameServerSchema(server, buildingSchema(schema), schema))
            return error->text();
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

QString createMissingSchemas(const ServerSettings &server, bool mustBeNew)
{
    const std::pair<QString, DatabaseKind> schemas[] = {{server.loanSchema, DatabaseKind::Loan},
                                                        {server.customerSchema, DatabaseKind::Customer},
                                                        {server.archiveSchema, DatabaseKind::Archive}};
    try {
        for (const auto &[schema, kind] : schemas) {
            // Every schema is checked before any is made, so with mustBeNew a single existing
            // schema stops the run with nothing created.
            if (mustBeNew && schemaExists(server, schema))
                return QStringLiteral("Schema already exists: ") + schema + QStringLiteral(" on ") + server.place();
        }
        for (const auto &[schema, kind] : schemas) {
            // Without mustBeNew, existing schemas are kept and only the missing ones are made.
            if (schemaExists(server, schema))
                continue;
            // Each schema is built and renamed before the next is started. A failure returns at
            // once, and the schemas already in place stay.
            if (QString error = buildSchema(server, schema, kind); !error.isEmpty())
                return error;
            if (QString error = putSchemaInPlace(server, schema); !error.isEmpty())
                return error;
        }
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

QString buildDatabase(const QString &path, DatabaseKind kind)
{
    const QString building = buildingPath(path);
    // Makes the parent folder so the temporary file can be created inside it.
    OwnerFiles::makeFolder(QFileInfo(path).absolutePath());
    // A leftover temporary file that cannot be removed stops the build, so a new database is never
    // written over it.
    if (QFileInfo::exists(building) && !QFile::remove(building))
        return QStringLiteral("Could not remove the unfinished file ") + building;
    // Removes a stale SQLite rollback journal for the temporary name, which could otherwise be
    // applied to the fresh file.
    QFile::remove(building + QStringLiteral("-journal"));
    if (auto error = Database::createFile(building))
        return error->text();
    // The owner-only restriction is set before any table or row is written.
    if (!OwnerFiles::restrict(building))
        return QStringLiteral("Could not restrict ") + building;
    try {
        ScopedConnection connection(QStringLiteral("datafolder:") + building, building);
        fillNew(connection.db(), kind);
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

QString putInPlace(const QString &path)
{
    // Refuses rather than overwrite; the finished database stays under its temporary name.
    if (QFileInfo::exists(path))
        return QStringLiteral("File already exists: ") + path;
    if (!QFile::rename(buildingPath(path), path))
        return QStringLiteral("Could not move ") + buildingPath(path) + QStringLiteral(" to ") + path;
    return {};
}

QString create(const QString &dir)
{
    const QDir folder(dir);
    if (QString error = makeWorkingFolders(dir); !error.isEmpty())
        return error;

    // A new folder only: an existing database is never taken over or replaced.
    for (const char *file : {LoanFile, CustomerFile, ArchiveFile})
        if (QFileInfo::exists(folder.filePath(QLatin1StringView(file))))
            return QStringLiteral("File already exists: ") + folder.filePath(QLatin1StringView(file));
    // All three paths are non-empty here, so createMissingDatabases skips none of them.
    if (QString error =
            createMissingDatabases(folder.filePath(QLatin1StringView(LoanFile)), folder.filePath(QLatin1StringView(CustomerFile)),
                                   folder.filePath(QLatin1StringView(ArchiveFile)));
        !error.isEmpty())
        return error;
    if (QString error = installReportDefinitions(folder.absolutePath()); !error.isEmpty())
        return error;
    // Written last, so a folder that has a settings file went through every step before it; its
    // error text, or an empty text, is the result.
    return SettingsFile::writeFirstRun(folder.absolutePath());
}

QStringList entryNames()
{
    QStringList names;
    for (const char *name : WorkingFolders)
        names << QLatin1StringView(name);
    for (const char *file : {LoanFile, CustomerFile, ArchiveFile})
        names << QLatin1StringView(file);
    // SettingsFile::path is called only to get the settings file's name; the "/" folder it is
    // given is dropped by fileName().
    return names << report::shippedReportNames() << QFileInfo(SettingsFile::path(QStringLiteral("/"))).fileName();
}

QString makeWorkingFolders(const QString &dir)
{
    const QDir folder(dir);
    // The data folder itself is made before its subfolders; the first folder that cannot be made
    // stops the run.
    if (!OwnerFiles::makeFolder(folder.absolutePath()))
        return QStringLiteral("Could not create the folder ") + folder.absolutePath();
    for (const char *sub : WorkingFolders)
        if (!OwnerFiles::makeFolder(folder.filePath(QLatin1StringView(sub))))
            return QStringLiteral("Could not create the folder ") + folder.filePath(QLatin1StringView(sub));
    return {};
}

QString createMissingDatabases(const QString &loanPath, const QString &custPath, const QString &archivePath)
{
    const std::pair<QString, DatabaseKind> databases[] = {
        {loanPath, DatabaseKind::Loan}, {custPath, DatabaseKind::Customer}, {archivePath, DatabaseKind::Archive}};
    for (const auto &[path, kind] : databases) {
        // An empty path means that database is not wanted; an existing file is left untouched.
        if (path.isEmpty() || QFileInfo::exists(path))
            continue;
        if (QString error = buildDatabase(path, kind); !error.isEmpty())
            return error;
        if (QString error = putInPlace(path); !error.isEmpty())
            return error;
    }
    return {};
}

QString installReportDefinitions(const QString &dir)
{
    try {
        // Any Failure thrown while copying comes back as its message.
        report::installReportDefinitions(dir);
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

} // namespace vonu::DataFolder
