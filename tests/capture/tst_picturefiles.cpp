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

    // A record keeps a picture inside the data folder relative to it, and finds it in the folder
    // the program runs on: also when the folder was moved or restored elsewhere, and when an
    // earlier run stored the path absolute while the folder was elsewhere.
    void picturesFollowTheirDataFolder_data()
    {
        QTest::addColumn<QString>("file");   // under the data folder the picture was stored from
        QTest::addColumn<QString>("record"); // what the record keeps
        QTest::addColumn<QString>("shown");  // the file shown with the folder moved to /new/data
        QTest::newRow("in Images") << "/old/data/Images/12.jpg" << "Images/12.jpg" << "/new/data/Images/12.jpg";
        QTest::newRow("deeper in the folder") << "/old/data/Temp/a/b.png" << "Temp/a/b.png" << "/new/data/Temp/a/b.png";
        QTest::newRow("outside the folder") << "/photos/b.png" << "/photos/b.png" << "/photos/b.png";
        QTest::newRow("a folder whose name starts alike") << "/old/data2/Images/3.jpg" << "/old/data2/Images/3.jpg"
                                                          << "/new/data/Images/3.jpg";
    }
    void picturesFollowTheirDataFolder()
    {
        QFETCH(QString, file);
        QFETCH(QString, record);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        const QString root = dir.path();
        QCOMPARE(picturefiles::recordPath(root + QStringLiteral("/old/data/"), root + file),
                 record.startsWith(u'/') ? root + record : record);
        // The moved folder holds its own copy of every picture of its Images.
        QVERIFY(QDir().mkpath(root + QStringLiteral("/new/data/Images")));
        for (const char *name : {"12.jpg", "3.jpg"})
            write(root + QStringLiteral("/new/data/Images/") + QLatin1StringView(name), "copy");
        const QString stored = record.startsWith(u'/') ? root + record : record;
        QCOMPARE(picturefiles::fileOf(root + QStringLiteral("/new/data/"), stored), root + shown);
    }

    // A path stored absolute, outside this folder: read by its name under this folder's Images
    // when it lay in a folder named Images and the name is there; otherwise as it stands (a
    // Windows path included).
    void absolutePathsStoredElsewhere()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data + QStringLiteral("/Images")));
        write(data + QStringLiteral("/Images/5.jpg"), "here");
        QCOMPARE(picturefiles::fileOf(data, QStringLiteral("C:\\loans\\Images\\5.jpg")), data + QStringLiteral("/Images/5.jpg"));
        QCOMPARE(picturefiles::fileOf(data, QStringLiteral("/gone/Images/6.jpg")), QStringLiteral("/gone/Images/6.jpg"));
        QCOMPARE(picturefiles::fileOf(data, QStringLiteral("/gone/Pictures/5.jpg")), QStringLiteral("/gone/Pictures/5.jpg"));
        QCOMPARE(picturefiles::fileOf(data, data + QStringLiteral("/Images/5.jpg")), data + QStringLiteral("/Images/5.jpg"));
        QCOMPARE(picturefiles::fileOf(data, QString()), QString());
    }
};

QTEST_GUILESS_MAIN(PictureFilesTest)
#include "tst_picturefiles.moc"
