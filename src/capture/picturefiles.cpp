#include "picturefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace vonu::picturefiles {

QString nameWithinLimit(const QString &stem, const QString &ending)
{
    constexpr qsizetype MaxNameBytes = 255;
    const qsizetype room = MaxNameBytes - ending.toUtf8().size();
    if (stem.toUtf8().size() <= room)
        return stem + ending;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, stem);
    qsizetype cut = 0;
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
        if (QStringView(stem).left(at).toUtf8().size() > room)
            break;
        cut = at;
    }
    return stem.left(cut) + ending;
}

QString scanFile(const QString &imagesFolder, const QString &slotTag)
{
    return QDir(imagesFolder).filePath(slotTag + QStringLiteral(".jpg"));
}

QString newNumberedFile(const QString &imagesFolder)
{
    QDir folder(imagesFolder);
    if (!folder.mkpath(QStringLiteral(".")))
        return {};
    int number = int(folder.entryList({QStringLiteral("*.jpg")}, QDir::Files).size()) + 1;
    for (int tries = 0; tries < 100000; ++tries, ++number) {
        const QString path = folder.filePath(QString::number(number) + QStringLiteral(".jpg"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!file.exists())
            return {}; // not writable: more numbers will not help
    }
    return {};
}

static bool isScanFile(const QString &imagesFolder, const QString &path)
{
    static const QRegularExpression slotName(QStringLiteral("^B[123]\\.jpg$"), QRegularExpression::CaseInsensitiveOption);
    const QFileInfo chosen(path);
    return slotName.match(chosen.fileName()).hasMatch()
        && QFileInfo(chosen.absolutePath()).canonicalFilePath() == QFileInfo(imagesFolder).canonicalFilePath();
}

QString ownPicture(const QString &imagesFolder, const QString &chosen)
{
    if (!isScanFile(imagesFolder, chosen))
        return chosen;
    const QString copy = newNumberedFile(imagesFolder);
    if (copy.isEmpty())
        return {};
    QFile source(chosen);
    QFile target(copy);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || target.write(source.readAll()) != source.size() || !target.flush()) {
        target.remove();
        return {};
    }
    return copy;
}

} // namespace vonu::picturefiles
