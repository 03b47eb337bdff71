#include "datafolder.h"

#include "scopedconnection.h"

#include "common/database.h"
#include "common/schema/archiveschema.h"
#include "common/schema/customerschema.h"
#include "common/schema/loanschema.h"
#include "common/settingsfile.h"

#include <QDir>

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

    const struct
    {
        const char *file;
        void (*ensure)(const QSqlDatabase &);
    } databases[] = {{LoanFile, LoanSchema::ensure},
                     {CustomerFile, CustomerSchema::ensure},
                     {ArchiveFile, ArchiveSchema::ensure}};
    for (const auto &database : databases)
        if (QString error = createDatabase(folder.filePath(QLatin1StringView(database.file)), database.ensure);
            !error.isEmpty())
            return error;

    installReportDefinitions(folder.absolutePath());
    return SettingsFile::writeFirstRun(folder.absolutePath());
}

void installReportDefinitions(const QString &dir)
{
    Q_UNUSED(dir) // filled in by the report layer: copies the shipped .rpt definitions into `dir`
}

} // namespace vonu::DataFolder
