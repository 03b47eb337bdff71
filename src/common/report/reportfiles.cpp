#include "reportfiles.h"

#include "common/failure.h"
#include "common/wholefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMultiHash>
#include <QFile>
#include <QFileInfo>

namespace vonu::report {

namespace {

const QString &resourceFolder()
{
    // Embedded by the build (the resource object is linked into every program that links this
    // library, so nothing needs to initialise it).
    static const QString folder = QStringLiteral(":/reports/");
    return folder;
}

// The SHA-256 digests of earlier shipped versions of each report definition, by file name.
const QMultiHash<QString, QByteArray> &supersededVersions()
{
    static const QMultiHash<QString, QByteArray> versions = [] {
        QMultiHash<QString, QByteArray> v;
        QFile list(resourceFolder() + QStringLiteral("superseded.sha256"));
        if (!list.open(QIODevice::ReadOnly))
            return v;
        for (const QByteArray &line : list.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() == 2 && !line.startsWith('#'))
                v.insert(QString::fromUtf8(parts[1]), parts[0]);
        }
        return v;
    }();
    return versions;
}

// True when the file is an earlier shipped version of `name`, never edited in the folder.
bool isSuperseded(const QString &path, const QString &name)
{
    if (!supersededVersions().contains(name))
        return false; // never changed since it was first shipped: nothing to read
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    return supersededVersions().contains(name, digest);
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
        // A definition the folder has is kept, unless it is an earlier shipped one that nobody
        // edited: that one is brought up to date (a corrected document reaches existing folders).
        // An empty one is what an interrupted write of an earlier version left: never a definition.
        if (QFileInfo(target).size() > 0 && !isSuperseded(target, name))
            continue;
        QFile source(resourceFolder() + name);
        if (!source.open(QIODevice::ReadOnly))
            throw Failure(QStringLiteral("Cannot read the shipped report file ") + name);
        if (const QString error = WholeFile::writeFile(target, source.readAll(), WholeFile::Access::OwnerOnly); !error.isEmpty())
            throw Failure(error);
    }
}

} // namespace vonu::report
