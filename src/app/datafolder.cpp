#include "datafolder.h"

#include "scopedconnection.h"

#include "common/database.h"
#include "customers/store/postalcodes.h"
#include "common/schema/archiveschema.h"
#include "common/schema/customerschema.h"
#include "common/schema/loanschema.h"
#include "common/report/reportfiles.h"
#include "common/settingsfile.h"

#include <QDir>
#include <QFileInfo>

namespace vonu::DataFolder {

namespace {

QString createDatabase(const QString &path, void (*ensure)(const QSqlDatabase &))
{
    if (auto error = Database::createFile(path))
        return error->text();
    try {
        ScopedConnection connection(QStringLiteral("datafolder:") + path, path);
        ensure(connection.db());
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

} // namespace

QString create(const QString &dir)
{
    const QDir folder(dir);
    for (const char *sub : {"Images", "Temp", "Excel"})
        if (!folder.mkpath(QLatin1StringView(sub)))
            return QStringLiteral("Could not create the folder ") + folder.filePath(QLatin1StringView(sub));

    // A new folder only: an existing database is never taken over or replaced.
    for (const char *file : {LoanFile, CustomerFile, ArchiveFile})
        if (QFileInfo::exists(folder.filePath(QLatin1StringView(file))))
            return QStringLiteral("File already exists: ") + folder.filePath(QLatin1StringView(file));
    if (QString error = createMissingDatabases(folder.filePath(QLatin1StringView(LoanFile)),
                                               folder.filePath(QLatin1StringView(CustomerFile)),
                                               folder.filePath(QLatin1StringView(ArchiveFile)));
        !error.isEmpty())
        return error;
    if (QString error = installReportDefinitions(folder.absolutePath()); !error.isEmpty())
        return error;
    return SettingsFile::writeFirstRun(folder.absolutePath());
}

QString createMissingDatabases(const QString &loanPath, const QString &custPath, const QString &archivePath)
{
    const struct
    {
        QString path;
        void (*ensure)(const QSqlDatabase &);
    } databases[] = {{loanPath, LoanSchema::ensure},
                     {custPath,
                      [](const QSqlDatabase &db) {
                          // A new customer database starts with the Thai postal-code list.
                          CustomerSchema::ensure(db);
                          PostalCodes::installShipped(db);
                      }},
                     {archivePath, ArchiveSchema::ensure}};
    for (const auto &database : databases) {
        if (QFileInfo::exists(database.path))
            continue;
        QDir().mkpath(QFileInfo(database.path).absolutePath());
        if (QString error = createDatabase(database.path, database.ensure); !error.isEmpty())
            return error;
    }
    return {};
}

QString installReportDefinitions(const QString &dir)
{
    try {
        report::installReportDefinitions(dir);
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

} // namespace vonu::DataFolder
