#include "reportfiles.h"

#include "common/failure.h"
#include "common/ownerfiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace vonu::report {

namespace {

const QString &resourceFolder()
{
    // Embedded by the build (the resource object is linked into every program that links this
    // library, so nothing needs to initialise it).
    static const QString folder = QStringLiteral(":/reports/");
    return folder;
}

} // namespace

QStringList shippedReportNames()
{
    return QDir(resourceFolder()).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
}

QString shippedReportText(const QString &fileName)
{
    QFile f(resourceFolder() + fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void installReportDefinitions(const QString &dataFolder)
{
    const QDir dir(dataFolder);
    for (const QString &name : shippedReportNames()) {
        const QString target = dir.filePath(name);
        if (QFile::exists(target))
            continue;
        QFile source(resourceFolder() + name);
        QSaveFile out(target);
        if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(source.readAll()) < 0
            || !out.commit() || !OwnerFiles::restrict(target))
            throw Failure(QStringLiteral("Cannot write the report file ") + QDir::toNativeSeparators(target));
    }
}

} // namespace vonu::report
