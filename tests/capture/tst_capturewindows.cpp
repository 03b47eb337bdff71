#include "support/capturesupport.h"
#include "support/fulldisk.h"
#include "support/recordingmessenger.h"

#include "capture/devices/capturedevices.h"
#include "capture/devices/testcamera.h"
#include "capture/devices/testscanner.h"
#include "capture/ui/capturewindows.h"
#include "capture/ui/previewwindow.h"
#include "capture/ui/scanwindow.h"
#include "capture/ui/snapwindow.h"

#include "common/session.h"
#include "common/ui/windowkeys.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

// What a window that asked for a picture receives.
class TargetDouble : public PictureTarget
{
public:
    void storePicture(const QString &slotTag, const QString &fileName) override { stored.append({slotTag, fileName}); }
    QList<std::pair<QString, QString>> stored;
};

class WatchedTarget : public QObject, public TargetDouble
{
};

QImage filled(QColor colour, QSize size = {200, 100})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class CaptureWindowsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;
    TestScanner *m_scanner = nullptr;
    bool m_cameraPresent = true;

    QString images() const { return QDir(m_data.path()).filePath("Images"); }

private slots:
    void initTestCase() { WindowKeys::install(); }
    void init()
    {
        Session::reset();
        Session::login().drivePath = m_data.path() + u'/';
        auto scanner = std::make_unique<TestScanner>();
        m_scanner = scanner.get();
        capturedevices::installScanner(std::move(scanner));
        m_cameraPresent = true;
        capturedevices::installCameraMaker([this] { return std::make_unique<TestCamera>(m_cameraPresent); });
        QDir(images()).removeRecursively();
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The scan is written as a real JPEG named after the slot (folder made), and the window that
    // asked gets a copy of its own for that slot.
    void scanWritesTheSlotFileAndHandsACopy()
    {
        MessengerGuard messages;
        TargetDouble target;
        CaptureWindows opener;
        opener.openScan("B2", &target);
        auto *window = visibleWindow<ScanWindow>();
        QVERIFY(window);
        QCOMPARE(window->objectName(), QString("frmPicScan"));
        QCOMPARE(window->windowTitle(), QString("Picture Scan"));
        window->findChild<QAction *>("mnu_scanPic")->trigger();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        const QString scanFile = images() + "/B2.jpg";
        QVERIFY(fileBytes(scanFile).startsWith("\xFF\xD8\xFF"));
        QCOMPARE(QImage(scanFile).size(), QSize(600, 800));
        QCOMPARE(target.stored.size(), 1);
        QCOMPARE(target.stored.first().first, QString("B2"));
        const QString own = target.stored.first().second;
        QVERIFY(own != scanFile);
        QCOMPARE(QFileInfo(own).absolutePath(), images());
        QCOMPARE(fileBytes(own), fileBytes(scanFile));
    }

    // Two scans for two windows: the second replaces the slot's scan file, never the picture
    // the first window keeps.
    void twoScansKeepTwoPictures()
    {
        MessengerGuard messages;
        TargetDouble first, second;
        CaptureWindows opener;
        m_scanner->setPicture(filled(Qt::red));
        opener.openScan("B1", &first);
        visibleWindow<ScanWindow>()->scan();
        m_scanner->setPicture(filled(Qt::green, {300, 120}));
        opener.openScan("B1", &second);
        visibleWindow<ScanWindow>()->scan();
        QCOMPARE(first.stored.size(), 1);
        QCOMPARE(second.stored.size(), 1);
        const QString a = first.stored.first().second, b = second.stored.first().second;
        QVERIFY(a != b);
        QCOMPARE(QImage(a).size(), QSize(200, 100));
        QCOMPARE(QImage(b).size(), QSize(300, 120));
        QCOMPARE(QImage(images() + "/B1.jpg").size(), QSize(300, 120));
    }

    // A scan cancelled in the scanner changes nothing: picture, file and boxes stay.
    void cancelledScanChangesNothing()
    {
        MessengerGuard messages;
        TargetDouble target;
        CaptureWindows opener;
        opener.openScan("B3", &target);
        auto *window = visibleWindow<ScanWindow>();
        window->scan();
        const QByteArray before = fileBytes(images() + "/B3.jpg");
        const qsizetype files = QDir(images()).entryList(QDir::Files).size();
        m_scanner->setPicture(filled(Qt::blue));
        m_scanner->cancelNext();
        window->scan();
        QCOMPARE(fileBytes(images() + "/B3.jpg"), before);
        QCOMPARE(QDir(images()).entryList(QDir::Files).size(), files);
        QCOMPARE(target.stored.size(), 1);
        QCOMPARE(window->picture().size(), QSize(600, 800));
        QVERIFY(messages->shown.isEmpty());
    }

    // The window fits a small picture and shows bars for a big one; a bar moves the picture.
    void scanWindowSizesToThePicture()
    {
        MessengerGuard messages;
        ScanWindow window(*m_scanner);
        window.askFor("B1", nullptr);
        window.show();
        m_scanner->setPicture(filled(Qt::gray, {120, 90}));
        window.scan();
        QVERIFY(!window.hScroll()->isVisible());
        QVERIFY(!window.vScroll()->isVisible());
        QCOMPARE(window.layoutState().vStep, 0.0);
        m_scanner->setPicture(filled(Qt::gray, {300, 3000}));
        window.scan();
        QVERIFY(window.vScroll()->isVisible());
        QVERIFY(window.layoutState().vStep > 0);
        window.vScroll()->setValue(100);
        QVERIFY(window.pictureBox()->y() < 0);
        window.vScroll()->setValue(0);
        QCOMPARE(window.pictureBox()->pos(), QPoint(0, 0));
        QVERIFY(messages->shown.isEmpty());
    }

    // "เลือกเครื่อง Scan" offers the connected scanners and keeps the one picked; a cancelled
    // choice keeps the previous one.
    void sourceChoice()
    {
        MessengerGuard messages;
        ScanWindow window(*m_scanner);
        QStringList offered;
        QString answer = "Test scanner";
        window.setSourcePicker([&](QWidget *, const QStringList &sources, const QString &) {
            offered = sources;
            return answer;
        });
        window.findChild<QAction *>("mnu_selectScan")->trigger();
        QCOMPARE(offered, QStringList{"Test scanner"});
        QCOMPARE(m_scanner->chosenSource(), QString("Test scanner"));
        answer.clear();
        window.selectSource();
        QCOMPARE(m_scanner->chosenSource(), QString("Test scanner"));
        QVERIFY(messages->shown.isEmpty());
    }

    // A scan file that cannot be written is reported and nothing is handed on.
    void scanFailureIsReported()
    {
        MessengerGuard messages;
        TargetDouble target;
        QFile blocker(images());
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        ScanWindow window(*m_scanner);
        window.askFor("B1", &target);
        window.scan();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.first().title, QString("พบข้อผิดพลาด"));
        QVERIFY(target.stored.isEmpty());
        QFile::remove(images());
    }

    // Webcam: Snap Image opens the preview modal, Take Picture hands the frame back, OK writes a
    // new numbered JPEG that replaces no other file and hands it to the window that asked.
    void snapshotWritesANewFile()
    {
        MessengerGuard messages;
        QDir().mkpath(images());
        for (const char *name : {"1.jpg", "2.jpg"}) {
            QFile f(images() + '/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("someone else's picture");
        }
        TargetDouble target;
        CaptureWindows opener;
        opener.openWebcam("B2", &target);
        auto *snap = visibleWindow<SnapWindow>();
        QVERIFY(snap);
        QCOMPARE(snap->windowTitle(), QString("WEB Camera View"));
        snap->findChild<QPushButton *>("Command1")->click();
        PreviewWindow *preview = snap->preview();
        QVERIFY(preview);
        QVERIFY(preview->isModal());
        QCOMPARE(preview->windowTitle(), QString("Picture-Picture"));
        preview->takeButton()->click();
        QVERIFY(!snap->picture().isNull());
        snap->findChild<QPushButton *>("Command2")->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QCOMPARE(target.stored.size(), 1);
        QCOMPARE(target.stored.first().first, QString("B2"));
        const QString file = target.stored.first().second;
        QVERIFY(fileBytes(file).startsWith("\xFF\xD8\xFF"));
        QVERIFY(file.endsWith(".jpg"));
        QCOMPARE(fileBytes(images() + "/1.jpg"), QByteArray("someone else's picture"));
        QCOMPARE(fileBytes(images() + "/2.jpg"), QByteArray("someone else's picture"));
        QCOMPARE(QDir(images()).entryList(QDir::Files).size(), 3);
        QVERIFY(!snap->isVisible());
    }

    // On a full disk OK says so, names the file, hands nothing on and leaves no file (never an
    // empty picture); the window stays with its picture, and OK once there is room stores it whole.
    void snapshotOnAFullDisk()
    {
        MessengerGuard messages;
        FullDisk disk(images());
        QVERIFY(QFile::copy(QFINDTESTDATA("tst_capturewindows.cpp"), images() + "/1.jpg"));
        const QByteArray kept = fileBytes(images() + "/1.jpg");
        TargetDouble target;
        SnapWindow snap;
        snap.askFor("B1", &target);
        snap.show();
        QVERIFY(disk.fill());
        QVERIFY(!takeSnapshot(&snap));
        QCOMPARE(messages->shown.size(), 1);
        const QString said = messages->lastText();
        QVERIFY2(said.contains(images() + "/2.jpg") && said.contains(QStringLiteral("ไม่ได้")), qPrintable(said));
        if (disk.isReal())
            QVERIFY2(said.contains(QStringLiteral("พื้นที่ในดิสก์เต็ม")), qPrintable(said));
        QVERIFY(target.stored.isEmpty());
        QCOMPARE(QDir(images()).entryList(QDir::Files | QDir::Hidden), QStringList({".filler", "1.jpg"}).mid(disk.isReal() ? 0 : 1));
        QVERIFY(snap.isVisible());

        disk.free();
        QVERIFY(snap.ok());
        QCOMPARE(target.stored.size(), 1);
        QVERIFY(fileBytes(target.stored.first().second).startsWith("\xFF\xD8\xFF"));
        QVERIFY(QImage(target.stored.first().second).size() == snap.picture().size());
        QCOMPARE(fileBytes(images() + "/1.jpg"), kept);
    }

    // Closing the preview without taking keeps the previous snapshot; OK without one stores
    // nothing and says what to do.
    void snapshotNeedsAPicture()
    {
        MessengerGuard messages;
        TargetDouble target;
        SnapWindow snap;
        snap.askFor("B1", &target);
        snap.show();
        snap.snap();
        snap.preview()->close();
        QVERIFY(snap.picture().isNull());
        QVERIFY(!snap.ok());
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(target.stored.isEmpty());
        QVERIFY(!QDir(images()).exists() || QDir(images()).isEmpty());
        QVERIFY(snap.isVisible());
    }

    // No camera: "No Webcam found", the preview stays without a picture, nothing can be taken.
    void noCameraTakesNothing()
    {
        MessengerGuard messages;
        m_cameraPresent = false;
        TargetDouble target;
        SnapWindow snap;
        snap.askFor("B1", &target);
        snap.show();
        snap.snap();
        QCOMPARE(messages->lastText(), QString("No Webcam found"));
        QVERIFY(snap.preview()->isVisible());
        QVERIFY(!snap.preview()->takeButton()->isEnabled());
        snap.preview()->take();
        QVERIFY(snap.picture().isNull());
        snap.preview()->close();
        QVERIFY(!snap.ok());
        QVERIFY(target.stored.isEmpty());
    }

    // A snapshot for a window that has closed meanwhile is written but handed to nobody; a tag
    // that names no slot is passed on as it is (the target decides).
    void snapshotForAClosedWindowIsNotHandedOn()
    {
        MessengerGuard messages;
        auto *gone = new WatchedTarget;
        SnapWindow snap;
        snap.askFor("B1", gone);
        delete gone;
        snap.show();
        QVERIFY(takeSnapshot(&snap));
        QCOMPARE(QDir(images()).entryList(QDir::Files).size(), 1);
    }

    // The latest opener wins: reopening for another window and slot retargets the open window.
    void reopeningRetargets()
    {
        MessengerGuard messages;
        TargetDouble first, second;
        CaptureWindows opener;
        opener.openWebcam("B1", &first);
        SnapWindow *snap = visibleWindow<SnapWindow>();
        opener.openWebcam("B3", &second);
        QCOMPARE(visibleWindow<SnapWindow>(), snap);
        QVERIFY(takeSnapshot(snap));
        QVERIFY(first.stored.isEmpty());
        QCOMPARE(second.stored.size(), 1);
        QCOMPARE(second.stored.first().first, QString("B3"));
    }

    // Escape closes both windows and stores nothing.
    void escapeCloses()
    {
        MessengerGuard messages;
        TargetDouble target;
        CaptureWindows opener;
        opener.openScan("B1", &target);
        auto *scan = visibleWindow<ScanWindow>();
        scan->activateWindow();
        QTest::keyClick(scan, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!visibleWindow<ScanWindow>());
        opener.openWebcam("B1", &target);
        auto *snap = visibleWindow<SnapWindow>();
        snap->activateWindow();
        QTest::keyClick(snap, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!visibleWindow<SnapWindow>());
        QVERIFY(target.stored.isEmpty());
    }
};

QTEST_MAIN(CaptureWindowsTest)
#include "tst_capturewindows.moc"
