#include "capture/picturefiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PictureFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void numberedFilesNeverReplaceAnother()
    {
        QTemporaryDir dir;
        const QString images = dir.filePath(QStringLiteral("Images"));
        const QString first = picturefiles::newNumberedFile(images); // makes the folder
        QVERIFY(!first.isEmpty());
        write(first, "first");
        write(images + QStringLiteral("/3.jpg"), "someone else's");
        QStringList made;
        for (int i = 0; i < 4; ++i)
            made << picturefiles::newNumberedFile(images);
        made.removeDuplicates();
        QCOMPARE(made.size(), 4);
        QVERIFY(!made.contains(first));
        QCOMPARE(read(first), QByteArray("first"));
        QCOMPARE(read(images + QStringLiteral("/3.jpg")), QByteArray("someone else's"));
    }

    void aScanFileIsCopiedToAPictureOfItsOwn()
    {
        QTemporaryDir dir;
        const QString images = dir.filePath(QStringLiteral("Images"));
        QVERIFY(QDir().mkpath(images));
        const QString scan = picturefiles::scanFile(images, QStringLiteral("B2"));
        write(scan, "scan one");

        const QString kept = picturefiles::ownPicture(images, scan);
        QVERIFY(!kept.isEmpty());
        QVERIFY(kept != scan);
        write(scan, "scan two"); // the next scan for the slot
        QCOMPARE(read(kept), QByteArray("scan one"));
    }

    void otherPicturesAreKeptWhereTheyAre()
    {
        QTemporaryDir dir;
        const QString images = dir.filePath(QStringLiteral("Images"));
        QVERIFY(QDir().mkpath(images));
        const QString elsewhere = dir.filePath(QStringLiteral("B1.jpg")); // not in Images
        const QString numbered = images + QStringLiteral("/7.jpg");
        write(elsewhere, "x");
        write(numbered, "y");
        QCOMPARE(picturefiles::ownPicture(images, elsewhere), elsewhere);
        QCOMPARE(picturefiles::ownPicture(images, numbered), numbered);
    }
};

QTEST_GUILESS_MAIN(PictureFilesTest)
#include "tst_picturefiles.moc"
