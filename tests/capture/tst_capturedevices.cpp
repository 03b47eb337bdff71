#include "capture/devices/jpegfile.h"
#include "capture/devices/sanescanner.h"
#include "capture/devices/testscanner.h"

#include "common/failure.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace vonu;

namespace {
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class CaptureDevicesTest : public QObject
{
    Q_OBJECT

private slots:
    // A real JPEG file (SOI marker, readable as JPEG), the folder made when missing; a second
    // write replaces the first as a whole.
    void jpegFilesAreRealJpeg()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Images/B2.jpg");
        QVERIFY(jpegfile::write(TestScanner::drawnPage(), path).isEmpty());
        QVERIFY(read(path).startsWith("\xFF\xD8\xFF"));
        QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
        QCOMPARE(QImage(path).size(), QSize(600, 800));
        QImage small(10, 10, QImage::Format_RGB32);
        small.fill(Qt::red);
        QVERIFY(jpegfile::write(small, path).isEmpty());
        QCOMPARE(QImage(path).size(), QSize(10, 10));
    }

    // A write that cannot happen leaves the old file as it was (never deleted first).
    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("B1.jpg");
        QVERIFY(jpegfile::write(TestScanner::drawnPage(), path).isEmpty());
        const QByteArray before = read(path);
        QVERIFY(!jpegfile::write(QImage(), path).isEmpty());
        QCOMPARE(read(path), before);
        // A folder that cannot be made (a file stands in its way).
        QVERIFY(!jpegfile::write(QImage(5, 5, QImage::Format_RGB32), path + "/inside.jpg").isEmpty());
        QCOMPARE(read(path), before);
        if (geteuid() == 0)
            QSKIP("a folder's write permission does not bind the superuser");
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString error = jpegfile::write(QImage(5, 5, QImage::Format_RGB32), path);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!error.isEmpty());
        QCOMPARE(read(path), before);
    }

    void testScannerReturnsItsPicture()
    {
        TestScanner scanner;
        QCOMPARE(scanner.acquire().size(), QSize(600, 800));
        scanner.cancelNext();
        QVERIFY(scanner.acquire().isNull());
        QCOMPARE(scanner.scans(), 1);
        QTemporaryDir dir;
        QImage page(40, 30, QImage::Format_RGB32);
        page.fill(Qt::blue);
        QVERIFY(page.save(dir.filePath("page.png")));
        QCOMPARE(TestScanner(dir.filePath("page.png")).acquire().size(), QSize(40, 30));
    }

    // SANE itself, through its own test backend (configured for this process only): the devices
    // are listed and a scan reads a picture.
    void saneReadsAPicture()
    {
        QTemporaryDir config;
        QFile dll(config.filePath("dll.conf"));
        QVERIFY(dll.open(QIODevice::WriteOnly));
        dll.write("test\n");
        dll.close();
        qputenv("SANE_CONFIG_DIR", config.path().toLocal8Bit());
        SaneScanner scanner;
        const QStringList sources = scanner.sources();
        if (sources.isEmpty())
            QSKIP("the SANE test backend is not installed");
        QVERIFY2(sources.first().contains("test:0"), qPrintable(sources.join(", ")));
        scanner.chooseSource(sources.last());
        const QImage picture = scanner.acquire();
        QVERIFY(!picture.isNull()); // the backend's default page is tiny (1 × 1)
    }

    // No scanner at all: a message that says what to do, not a silent nothing.
    void saneWithoutScannerSaysSo()
    {
        QTemporaryDir config;
        QFile dll(config.filePath("dll.conf"));
        QVERIFY(dll.open(QIODevice::WriteOnly));
        dll.close();
        qputenv("SANE_CONFIG_DIR", config.path().toLocal8Bit());
        SaneScanner scanner;
        QVERIFY(scanner.sources().isEmpty());
        try {
            scanner.acquire();
            QFAIL("no failure");
        } catch (const Failure &e) {
            QVERIFY(e.message().startsWith(QStringLiteral("ไม่พบเครื่องสแกน")));
        }
    }
};

QTEST_MAIN(CaptureDevicesTest)
#include "tst_capturedevices.moc"
