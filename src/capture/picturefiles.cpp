/*
 * Names and locates the picture files the capture windows keep in an images folder. Scans go to
 * fixed per-slot names and other pictures to the next free number; a picture chosen from one of
 * the B1 to B3 scan files is first copied to a new numbered file, and that copy is what the caller
 * gets. Paths are stored relative to the data folder when they lie inside it. fileOf() turns a
 * stored path back into a file, and also finds a picture whose stored absolute path points into an
 * Images folder elsewhere, when a file of that name exists in the data folder's Images.
 */
#include "picturefiles.h"

#include "common/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace vonu::picturefiles {

QString nameWithinLimit(const QString &stem, const QString &ending)
{
    constexpr qsizetype MaxNameBytes = 255;
    // The ending is always kept whole, and only the stem is shortened to fit 255 bytes of UTF-8.
    const qsizetype room = MaxNameBytes - ending.toUtf8().size();
    if (stem.toUtf8().size() <= room)
        return stem + ending;
    // Cuts only at grapheme boundaries, so combining marks stay with their base character; with
    // room for 10 bytes, a stem of 3-byte characters keeps three of them.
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
    // With 7 .jpg files already there, 8.jpg is tried first, and each name that is taken moves the
    // number up by one.
    int number = int(folder.entryList({QStringLiteral("*.jpg")}, QDir::Files).size()) + 1;
    for (int tries = 0; tries < 100000; ++tries, ++number) {
        const QString path = folder.filePath(QString::number(number) + QStringLiteral(".jpg"));
        QFile file(path);
        // NewOnly fails when the name is taken, so two callers never get the same path; the new
        // empty file holds the name.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // exists() tells a taken name apart from a folder that cannot be written.
        if (!file.exists())
            return {}; // not writable: more numbers will not help
    }
    return {};
}

static bool isScanFile(const QString &imagesFolder, const QString &path)
{
    // B1, B2 or B3 with .jpg, in any letter case.
    static const QRegularExpression slotName(QStringLiteral("^B[123]\\.jpg$"), QRegularExpression::CaseInsensitiveOption);
    const QFileInfo chosen(path);
    // Canonical paths compare the real folders, so links or other spellings of the images folder
    // still match.
    return slotName.match(chosen.fileName()).hasMatch()
        && QFileInfo(chosen.absolutePath()).canonicalFilePath() == QFileInfo(imagesFolder).canonicalFilePath();
}

QString ownPicture(const QString &imagesFolder, const QString &chosen, QString *error)
{
    // Any picture that is not a scan file is used where it is.
    if (!isScanFile(imagesFolder, chosen))
        return chosen;
    const QString copy = newNumberedFile(imagesFolder);
    if (copy.isEmpty()) {
        if (error)
            *error = QStringLiteral("สร้างแฟ้มภาพในโฟลเดอร์ ") + QDir::toNativeSeparators(imagesFolder)
                + QStringLiteral(" ไม่ได้ ตรวจพื้นที่ในดิสก์และสิทธิ์เขียนของโฟลเดอร์ แล้วลองอีกครั้ง");
        return {};
    }
    QFile source(chosen);
    WholeFile target(copy);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("อ่านไฟล์ ") + chosen + QStringLiteral(" ไม่ได้: ") + source.errorString();
        // The reserved empty numbered file is removed on every failure.
        QFile::remove(copy);
        return {};
    }
    if (!target.open(QIODevice::WriteOnly) || !target.writeFrom(source) || !target.commit()) {
        if (error)
            *error = target.errorString();
        QFile::remove(copy);
        return {};
    }
    return copy;
}

namespace {

const QString ImagesName = QStringLiteral("Images");

QString cleanAbsolute(const QString &path)
{
    // Backslashes become slashes first, so Windows-style stored paths compare the same on any
    // platform.
    return QDir::cleanPath(QDir(QString(path).replace(u'\\', u'/')).absolutePath());
}

} // namespace

QString recordPath(const QString &dataFolder, const QString &file)
{
    // A relative path with no drive colon is already a record path; "C:x" contains a colon and
    // goes on to be checked as an absolute path.
    if (file.isEmpty() || dataFolder.isEmpty() || (QDir::isRelativePath(file) && !file.contains(u':')))
        return file;
    const QString folder = cleanAbsolute(dataFolder);
    const QString path = cleanAbsolute(file);
    // The added slash keeps /data2/x from counting as inside /data.
    if (!path.startsWith(folder + u'/'))
        return file;
    // /data/Images/7.jpg under /data is stored as Images/7.jpg.
    return path.mid(folder.size() + 1);
}

QString fileOf(const QString &dataFolder, const QString &stored)
{
    const QString path = QString(stored).replace(u'\\', u'/');
    if (path.isEmpty() || dataFolder.isEmpty())
        return path;
    const QString folder = cleanAbsolute(dataFolder);
    if (QDir::isRelativePath(path) && !path.contains(u':'))
        return QDir::cleanPath(folder + u'/' + path);
    const QString absolute = QDir::cleanPath(path);
    if (absolute.startsWith(folder + u'/'))
        return absolute;
    const QFileInfo file(absolute);
    const QString here = folder + u'/' + ImagesName + u'/' + file.fileName();
    // Only a parent named Images, in any case, and only when that file exists: D:/old/Images/7.jpg
    // with data folder /data gives /data/Images/7.jpg.
    if (QFileInfo(file.path()).fileName().compare(ImagesName, Qt::CaseInsensitive) == 0 && QFileInfo::exists(here))
        return here;
    return absolute;
}

} // namespace vonu::picturefiles
