/*
 * Tests the pure capture rules, none of which touch a device or a window: picking the file name
 * out of a stored path, deciding which files open in the viewer, turning a slot tag into an index,
 * laying out the scan window around a picture, and reading device choices from the ini file. Each
 * slot builds its own input, so no state is shared and the order of the tests does not matter. The
 * layout tests call LayOutScan and ScanPicturePosition directly, with the same numbers the scan
 * window would pass them.
 */
#include "capture/capturesettings.h"
#include "capture/picturepaths.h"
#include "capture/scanlayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

class CaptureRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void bareFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name"); // "(none)": the description stays as it is
        QTest::newRow("windows path") << "C:\\data\\Images\\123.jpg" << "123.jpg";
        QTest::newRow("unix path") << "/home/a/Images/123.jpg" << "123.jpg";
        // Either separator splits the path, so a mix of both still yields the last part.
        QTest::newRow("mixed separators") << "C:\\data/Images\\b.png" << "b.png";
        QTest::newRow("bare name") << "photo.png" << "photo.png";
        // Only the last part counts: a dot in a folder name does not make a file name, so a path
        // whose last part has no dot yields nothing.
        QTest::newRow("dot in a folder") << "C:\\my.docs\\a.jpg" << "(none)";
        QTest::newRow("dot in a unix folder") << "/home/a.b/c.jpg" << "(none)";
        QTest::newRow("no dot") << "C:\\data\\Images\\scan" << "(none)";
        QTest::newRow("empty") << "" << "(none)";
    }
    void bareFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        // value_or turns an empty result into "(none)", so one string column covers both the found
        // and the not-found cases.
        QCOMPARE(picturepaths::BareFileName(path).value_or(QStringLiteral("(none)")), name);
    }

    void viewerTakesJpgOnly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("viewer");
        QTest::newRow("jpg") << "C:\\p\\a.jpg" << true;
        // The extension is compared without regard to case, but only "jpg" qualifies; "jpeg" does
        // not.
        QTest::newRow("JPG") << "/p/a.JPG" << true;
        QTest::newRow("jpeg") << "/p/a.jpeg" << false;
        QTest::newRow("png") << "/p/a.png" << false;
        QTest::newRow("pdf") << "/p/scan.pdf" << false;
        QTest::newRow("no dot") << "/p/scan" << false;
    }
    void viewerTakesJpgOnly()
    {
        QFETCH(QString, path);
        QFETCH(bool, viewer);
        QCOMPARE(picturepaths::OpensInViewer(path), viewer);
    }

    void slotTags()
    {
        // Only an upper-case B followed by the number matches, and the index is that number minus
        // one (B1 gives 0, B3 gives 2); any other form, including a prefix or a suffix, gives -1.
        QCOMPARE(picturepaths::SlotIndex("B1"), 0);
        QCOMPARE(picturepaths::SlotIndex("B3"), 2);
        QCOMPARE(picturepaths::SlotIndex("b1"), -1);
        QCOMPARE(picturepaths::SlotIndex("K1_detail"), -1);
        QCOMPARE(picturepaths::SlotIndex("../B1"), -1);
    }

    // A picture smaller than the window: the window shrinks to it, no bars, no steps.
    void layoutShrinksToASmallPicture()
    {
        // The window is the picture plus 355 across and 655 down: 3000 + 355 = 3355 and 2000 + 655
        // = 2655.
        const ScanLayout l = LayOutScan(QSize(3000, 2000), QSize(9000, 8000), 255, 255);
        QCOMPARE(l.window, QSize(3355, 2655));
        QVERIFY(!l.hScrollShown);
        QVERIFY(!l.vScrollShown);
        QCOMPARE(l.hStep, 0.0);
        QCOMPARE(l.vStep, 0.0);
        // The expected bar rectangles are written as the window size minus the bar thickness and
        // fixed margins, so they follow the window size.
        QCOMPARE(l.vScroll, QRect(3355 - 255 - 100, 0, 255, 2655 - 255 - 800));
        QCOMPARE(l.hScroll, QRect(0, 2655 - 255 - 800, 3355 - 255 - 100, 255));
        // The corner sits where the two bars meet: at the horizontal bar's width and the vertical
        // bar's height.
        QCOMPARE(l.corner, QPoint(l.hScroll.width(), l.vScroll.height()));
        // A second run on the new size changes nothing.
        const ScanLayout again = LayOutScan(QSize(3000, 2000), l.window, 255, 255);
        QCOMPARE(again.window, l.window);
    }

    // A taller picture keeps the height and shows VScroll1; at 100 the picture's bottom stands at
    // window height - 655.
    void layoutScrollsATallPicture()
    {
        // 12000 is more than the 8000 - 655 = 7345 that can be shown, so the height stays at 8000
        // while the width still shrinks to the picture.
        const ScanLayout l = LayOutScan(QSize(3000, 12000), QSize(9000, 8000), 255, 255);
        QCOMPARE(l.window, QSize(3355, 8000));
        QVERIFY(l.vScrollShown);
        QVERIFY(!l.hScrollShown);
        // The hidden 12000 - 7345 = 4655 pixels are spread over 100 steps, which gives 46.55
        // pixels for each step.
        QCOMPARE(l.vStep, (12000 - (8000 - 655)) / 100.0);
        const QPoint bottom = ScanPicturePosition(l, 0, 100);
        // At value 100 the picture's top is at -4655, so its bottom is at 7345.
        QCOMPARE(bottom.y() + 12000, 8000 - 655);
        QCOMPARE(ScanPicturePosition(l, 0, 0), QPoint(0, 0));
    }

    void settingsChooseTheDevices()
    {
        QTemporaryDir dir;
        // With no ini file in the folder, the defaults are the Sane scanner and the system camera.
        QCOMPARE(CaptureSettings::read(dir.path()).scanner, CaptureSettings::Scanner::Sane);
        QCOMPARE(CaptureSettings::read(dir.path()).camera, CaptureSettings::Camera::System);
        QFile ini(dir.filePath("vonu.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The file uses CRLF line ends, spaces around each '=' and a backslash in the path, and
        // reading must accept all three.
        ini.write(
            "[Path Setting]\r\nDrivePath = ./\r\n[capture]\r\nscanner = Test\r\ncamera = none\r\nTestScanImage = pics\\page.png\r\n");
        ini.close();
        const CaptureSettings s = CaptureSettings::read(dir.path());
        QCOMPARE(s.scanner, CaptureSettings::Scanner::Test);
        QCOMPARE(s.camera, CaptureSettings::Camera::None);
        // The relative image path is resolved against the folder that was read and comes back with
        // forward slashes.
        QCOMPARE(s.testScanImage, dir.filePath("pics/page.png"));
    }
};

QTEST_GUILESS_MAIN(CaptureRulesTest)
#include "tst_capturerules.moc"
