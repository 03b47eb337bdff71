/*
 * Qt Test cases for the customer window's picture panel: choosing, removing and showing picture
 * and workbook files, the customer-right check, and the scans and webcam snapshots that fill
 * picture slots. init installs a TestScanner (kept in m_scanner so tests can set its picture), a
 * camera maker that returns TestCamera objects, and the member CaptureWindows as the window's
 * capture opener. cleanup unhooks the opener, closes every top-level window and flushes deferred
 * deletes, so that scan, snap or viewer windows don't carry into the next test. Tests check form
 * boxes, stored columns and the files under data.path().
 */
#include "customerfixture.h"

#include "support/capturesupport.h"
#include "support/recordingdesktop.h"
#include "support/recordingmessenger.h"

#include "capture/devices/capturedevices.h"
#include "capture/devices/testcamera.h"
#include "capture/devices/testscanner.h"
#include "capture/ui/capturewindows.h"
#include "capture/ui/scanwindow.h"
#include "capture/ui/snapwindow.h"
#include "customers/ui/customerform.h"
#include "customers/ui/customerwindow.h"
#include "customers/ui/picturepanel.h"

#include "common/ui/pictureviewer.h"

#include <QApplication>
#include <functional>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace vonu;

namespace {

// Creates the parent folders first; the default content "x" is enough where only the file's
// existence matters.
void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestCustomerPictures : public QObject
{
    Q_OBJECT

    TestScanner *m_scanner = nullptr;
    // The member lives as long as the test object, so the address handed to setCaptureOpener stays
    // valid across each test until cleanup clears it.
    CaptureWindows m_capture;

private slots:
    void init()
    {
        // capturedevices takes ownership of the scanner, and the raw pointer is kept so tests can
        // set its picture.
        auto scanner = std::make_unique<TestScanner>();
        m_scanner = scanner.get();
        capturedevices::installScanner(std::move(scanner));
        capturedevices::installCameraMaker([] { return std::make_unique<TestCamera>(); });
        CustomerWindow::setCaptureOpener(&m_capture);
    }
    void cleanup()
    {
        CustomerWindow::setCaptureOpener(nullptr);
        // Closing every top-level window and then running pending DeferredDelete events removes
        // leftover windows, so visibleWindow in the next test can't find them.
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Choose: the chosen path goes into the path box; cancelling keeps the stored path; the
    // description is not touched. A slot's scan file is kept as a copy of its own.
    void chooseAndCancel()
    {
        CustomerFixture data;
        MessengerGuard messages;
        const qint64 id = data.addCustomer("ก", {{"image2", "/old/picture.jpg"}, {"dt_im2", "old"}});
        CustomerWindow w;
        CustomerForm *f = w.form();
        PicturePanel *panel = w.picturePanel();
        QString answer;
        QStringList titles;
        // The chooser records each dialog title and returns answer; an empty answer acts as a
        // cancel.
        panel->setFileChooser([&](QWidget *, const QString &title, const QString &, const QString &, const QString &) {
            titles.append(title);
            return answer;
        });
        panel->chooseButton(1)->click(); // cancelled
        QCOMPARE(f->image[1]->text(), QString("/old/picture.jpg"));
        answer = data.path() + "/photos/a.png";
        panel->chooseButton(1)->click();
        // A file inside the data folder is stored relative to that folder.
        QCOMPARE(f->image[1]->text(), QString("photos/a.png")); // inside the data folder: relative to it
        QCOMPARE(f->imageDate[1]->text(), QString("old"));
        // Choosing a slot's own scan file (B1.jpg in Images) stores a fresh copy under Images with
        // the same bytes, not the scan file itself.
        const QString scanFile = data.path() + "/Images/B1.jpg";
        writeFile(scanFile, "scanned");
        answer = scanFile;
        panel->chooseButton(2)->click();
        const QString own = f->image[2]->text();
        QVERIFY(own.startsWith("Images/") && own != "Images/B1.jpg");
        QCOMPARE(fileBytes(data.path() + u'/' + own), QByteArray("scanned"));
        QCOMPARE(titles.first(), QString("กำหนดที่อยู่ของแฟ้มภาพ"));
        // The workbook the same way.
        answer.clear();
        f->workbookFile->setText("/keep/book.xlsx");
        panel->chooseButton(3)->click();
        QCOMPARE(f->workbookFile->text(), QString("/keep/book.xlsx"));
        QCOMPARE(titles.last(), QString("กำหนดที่อยู่ของ Excel"));
        answer = "/new/book.xls";
        panel->chooseButton(3)->click();
        QCOMPARE(f->workbookFile->text(), QString("/new/book.xls"));
        // Saving writes both picture paths and the workbook path to the customer's row.
        QVERIFY(w.save());
        QCOMPARE(data.stored(id, "image2").toString(), QString("photos/a.png"));
        QCOMPARE(data.stored(id, "image3").toString(), own);
        QCOMPARE(data.stored(id, "Excel_file").toString(), QString("/new/book.xls"));
    }

    // Remove empties the path and writes "-", leaving the file on disk; a double-click on the
    // name takes the bare file name when the rule gives one.
    void removeAndNameFromPath()
    {
        CustomerFixture data;
        MessengerGuard messages;
        // Stored as this version stores a picture of its folder: the test's own folder may hold a
        // "." in its path, which gives no bare name by the rule.
        const QString file = data.path() + "/Images/7.jpg";
        writeFile(file);
        // Slot 2 (image3) is a Windows path with a dot in a folder name, so a double-click on its
        // name keeps "keep".
        data.addCustomer("ก", {{"image1", "Images/7.jpg"}, {"dt_im1", file}, {"image3", "C:\\my.docs\\a.jpg"}, {"dt_im3", "keep"}});
        CustomerWindow w;
        CustomerForm *f = w.form();
        QTest::mouseDClick(f->imageDate[0], Qt::LeftButton);
        QCOMPARE(f->imageDate[0]->text(), QString("7.jpg"));
        QTest::mouseDClick(f->imageDate[2], Qt::LeftButton);
        QCOMPARE(f->imageDate[2]->text(), QString("keep"));
        f->workbookFile->setText("C:\\data\\book.xlsx");
        QTest::mouseDClick(f->workbookName, Qt::LeftButton);
        QCOMPARE(f->workbookName->text(), QString("book.xlsx"));
        w.picturePanel()->removeButton(0)->click();
        QCOMPARE(f->image[0]->text(), QString());
        QCOMPARE(f->imageDate[0]->text(), QString("-"));
        // Remove only clears the boxes; the picture file stays on disk.
        QVERIFY(QFile::exists(file));
        w.picturePanel()->removeButton(3)->click();
        QCOMPARE(f->workbookFile->text(), QString());
        QCOMPARE(f->workbookName->text(), QString("-"));
    }

    // A read-only customer right: the panel is off, and its changes run anyway (a program, a
    // screen reader) say why and change no box.
    void changesNeedTheCustomerRight()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("ก", {{"image1", "/p/1.jpg"}, {"dt_im1", "1.jpg"}, {"Excel_file", "/b.xls"}});
        // A read-only customer right, set before the window is built.
        Session::login().rights.bk = QStringLiteral("อ่านอย่างเดียว");
        CustomerWindow w;
        w.show();
        QVERIFY(!w.picturePanel()->isEnabled());
        const QString refused = "รหัสนี้ไม่มีสิทธิ์แก้ไขข้อมูลลูกค้า จึงเปลี่ยนภาพหรือแฟ้มของลูกค้าไม่ได้ กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ";
        PicturePanel *panel = w.picturePanel();
        // Each change is called directly, going round the disabled panel. The messages are cleared
        // before every call, so lastText is that call's refusal.
        const std::function<void()> changes[] = {[&] { panel->removePicture(0); }, [&] { panel->nameFromPath(0); },
                                                 [&] { panel->choosePicture(0); }, [&] { panel->scan(0); },
                                                 [&] { panel->webcam(0); },        [&] { panel->chooseWorkbook(); },
                                                 [&] { panel->removeWorkbook(); }};
        for (const auto &change : changes) {
            messages->shown.clear();
            change();
            QCOMPARE(messages->lastText(), refused);
        }
        QCOMPARE(w.form()->image[0]->text(), QString("/p/1.jpg"));
        QCOMPARE(w.form()->imageDate[0]->text(), QString("1.jpg"));
        QCOMPARE(w.form()->workbookFile->text(), QString("/b.xls"));
    }

    // Show: a JPG in the program's viewer, anything else through the desktop's opener, a
    // missing file says "ไม่พบแฟ้มรูปภาพ", an empty path does nothing.
    void showPicture()
    {
        CustomerFixture data;
        MessengerGuard messages;
        DesktopGuard opened;
        const QString jpg = data.path() + "/Images/a.JPG";
        QDir().mkpath(data.path() + "/Images");
        // drawnPage is saved as a real JPG so the viewer can load it; the upper-case extension
        // still goes to the viewer.
        QVERIFY(TestScanner::drawnPage().save(jpg, "JPG"));
        const QString pdf = data.path() + "/scan.pdf";
        writeFile(pdf);
        // Slot 2 points at a file that doesn't exist.
        data.addCustomer("ก", {{"image1", jpg}, {"image2", pdf}, {"image3", QString(data.path() + "/gone.jpg")}});
        CustomerWindow w;
        PicturePanel *panel = w.picturePanel();
        panel->showButton(0)->click();
        auto *viewer = visibleWindow<PictureViewer>();
        QVERIFY(viewer);
        QCOMPARE(viewer->file(), jpg);
        QVERIFY(opened->opened.isEmpty());
        panel->showButton(1)->click();
        QCOMPARE(opened->opened, QStringList{pdf});
        panel->showButton(2)->click();
        QCOMPARE(messages->lastText(), QString("ไม่พบแฟ้มรูปภาพ"));
        QCOMPARE(messages->shown.last().title, QString("พบข้อผิดพลาด"));
        // With the path box empty, Show shows no message and opens nothing.
        w.form()->image[0]->clear();
        const qsizetype shown = messages->shown.size();
        panel->showButton(0)->click();
        QCOMPARE(messages->shown.size(), shown);
        QCOMPARE(opened->opened.size(), 1);
    }

    // A snapshot is stored relative to the data folder: the folder restored at another path (the
    // old one still there) shows its own copy, and so does a record an earlier run stored with the
    // old folder's absolute path.
    void aMovedFolderShowsItsOwnPictures()
    {
        // The temporary folder outlives the inner block, so the copied data folder stays there
        // while it is used.
        QTemporaryDir elsewhere;
        const QString moved = elsewhere.filePath("moved");
        qint64 a = 0, b = 0;
        QString stored;
        {
            CustomerFixture data;
            MessengerGuard messages;
            a = data.addCustomer("ก");
            const QString earlier = data.path() + "/Images/earlier.jpg";
            QVERIFY(QDir().mkpath(data.path() + "/Images"));
            QVERIFY(TestScanner::drawnPage().save(earlier, "JPG"));
            b = data.addCustomer("ข", {{"image1", earlier}});
            {
                // The window lives in its own scope, so it is destroyed before the databases are
                // closed and copied.
                CustomerWindow w;
                w.show();
                QVERIFY(w.moveTo(w.list().positionOf(a)));
                w.picturePanel()->webcamButton(0)->click();
                QVERIFY(takeSnapshot(visibleWindow<SnapWindow>()));
                QVERIFY(w.save());
            }
            stored = data.stored(a, "image1").toString();
            // The snapshot path is relative: Images/ followed by digits and .jpg.
            QVERIFY2(QRegularExpression("^Images/[0-9]+\\.jpg$").match(stored).hasMatch(), qPrintable(stored));
            // The connections are closed first, then the files of the data folder and of its
            // Images folder are copied to the new place.
            Database::closeAll();
            for (const QString &sub : {QString(), QString("/Images")}) {
                QVERIFY(QDir().mkpath(moved + sub));
                for (const QString &name : QDir(data.path() + sub).entryList(QDir::Files))
                    QVERIFY(QFile::copy(data.path() + sub + u'/' + name, moved + sub + u'/' + name));
            }
            QVERIFY(QFile::exists(earlier)); // the old folder's pictures are still there
            // drivePath now points at the moved folder, and opening its databases is expected to
            // return a false value.
            Session::login().drivePath = moved + u'/';
            QVERIFY(!Database::openDatabases(moved + "/koo.mdb", moved + "/QXcustomer.mdb"));
            MessengerGuard shown;
            CustomerWindow w;
            // Customer b's record holds the old folder's absolute path, yet the moved copy is
            // expected to be shown.
            const QList<std::pair<qint64, QString>> shownFiles = {{a, moved + u'/' + stored}, {b, moved + "/Images/earlier.jpg"}};
            for (const auto &[customer, file] : shownFiles) {
                QVERIFY(w.moveTo(w.list().positionOf(customer)));
                w.picturePanel()->showButton(0)->click();
                auto *viewer = visibleWindow<PictureViewer>();
                QVERIFY2(viewer, qPrintable(shown->lastText()));
                QCOMPARE(viewer->file(), file);
                viewer->close();
            }
            QVERIFY2(shown->shown.isEmpty(), qPrintable(shown->lastText()));
        }
    }

    void openWorkbook()
    {
        CustomerFixture data;
        MessengerGuard messages;
        DesktopGuard opened;
        data.addCustomer("ก");
        CustomerWindow w;
        PicturePanel *panel = w.picturePanel();
        // An empty workbook path, a missing file and an existing file each take a different route;
        // only the existing file reaches the desktop opener, giving two messages in all.
        panel->showButton(3)->click();
        QCOMPARE(messages->lastText(), QString("ไม่พบแฟ้ม Excel"));
        w.form()->workbookFile->setText(data.path() + "/none.xlsx");
        panel->showButton(3)->click();
        QCOMPARE(messages->lastText(), QString("ไม่พบแฟ้มExcel"));
        const QString book = data.path() + "/book.xlsx";
        writeFile(book);
        w.form()->workbookFile->setText(book);
        panel->showButton(3)->click();
        QCOMPARE(opened->opened, QStringList{book});
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(panel->showButton(3)->toolTip(), QString("เปิดแฟ้ม Excel"));
    }

    // A scan from the customer window lands in that customer's slot; two customers scanned for
    // the same slot keep two different pictures.
    void scansLandInTheirCustomers()
    {
        CustomerFixture data;
        MessengerGuard messages;
        const qint64 a = data.addCustomer("ก");
        const qint64 b = data.addCustomer("ข");
        CustomerWindow w;
        QVERIFY(w.moveTo(w.list().positionOf(a)));
        QImage red(50, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        // A 50×40 red picture so its stored file can be told apart by size.
        m_scanner->setPicture(red);
        w.picturePanel()->scanButton(0)->click();
        auto *scan = visibleWindow<ScanWindow>();
        QVERIFY(scan);
        // The scan action fills slot 0, and both the path box and the name box hold the new
        // relative path.
        scan->findChild<QAction *>("mnu_scanPic")->trigger();
        const QString first = w.form()->image[0]->text();
        QVERIFY(!first.isEmpty());
        QCOMPARE(w.form()->imageDate[0]->text(), first);
        QVERIFY(w.moveTo(w.list().positionOf(b))); // stores A's row
        QImage green(70, 30, QImage::Format_RGB32);
        green.fill(Qt::green);
        m_scanner->setPicture(green);
        // The same ScanWindow is reused; scan() is called directly for customer b's slot.
        w.picturePanel()->scanButton(0)->click();
        scan->scan();
        QVERIFY(w.save());
        QVERIFY2(messages->lastText() == "Data Saved", qPrintable(messages->lastText()));
        const QString pathA = data.stored(a, "image1").toString();
        const QString pathB = data.stored(b, "image1").toString();
        QCOMPARE(pathA, first);
        QVERIFY(pathA != pathB);
        // The image sizes show that each stored path holds its own scan.
        QCOMPARE(QImage(data.path() + u'/' + pathA).size(), QSize(50, 40));
        QCOMPARE(QImage(data.path() + u'/' + pathB).size(), QSize(70, 30));
    }

    // A snapshot asked for customer A while the window has moved on to B lands in A's row; B's
    // boxes and row stay untouched, and going back to A shows it.
    void snapshotForACustomerNoLongerShown()
    {
        CustomerFixture data;
        MessengerGuard messages;
        const qint64 a = data.addCustomer("ก");
        const qint64 b = data.addCustomer("ข", {{"image2", "/b/own.jpg"}, {"dt_im2", "own"}});
        CustomerWindow w;
        QVERIFY(w.moveTo(w.list().positionOf(a)));
        w.picturePanel()->webcamButton(1)->click();
        auto *snap = visibleWindow<SnapWindow>();
        QVERIFY(snap);
        // The window moves on to b before the snapshot is taken.
        QVERIFY(w.moveTo(w.list().positionOf(b)));
        QVERIFY(takeSnapshot(snap));
        QCOMPARE(w.form()->image[1]->text(), QString("/b/own.jpg"));
        QCOMPARE(w.form()->imageDate[1]->text(), QString("own"));
        QVERIFY(!w.form()->isChanged());
        QCOMPARE(data.stored(b, "image2").toString(), QString("/b/own.jpg"));
        const QString shot = data.stored(a, "image2").toString();
        // The stored file starts with the JPEG start-of-image marker.
        QVERIFY(fileBytes(data.path() + u'/' + shot).startsWith("\xFF\xD8\xFF"));
        // dt_im2 receives the same path as image2.
        QCOMPARE(data.stored(a, "dt_im2").toString(), shot);
        QVERIFY(w.moveTo(w.list().positionOf(a)));
        QCOMPARE(w.form()->image[1]->text(), shot);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
    }

    // After the customer window has closed, the snapshot still goes to the customer who asked.
    void snapshotAfterTheWindowClosed()
    {
        CustomerFixture data;
        MessengerGuard messages;
        const qint64 a = data.addCustomer("ก");
        // The window is on the heap with WA_DeleteOnClose. After close and the deferred delete
        // only the snap window remains, and its snapshot still reaches customer a.
        auto *w = new CustomerWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->picturePanel()->webcamButton(2)->click();
        auto *snap = visibleWindow<SnapWindow>();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(takeSnapshot(snap));
        QVERIFY(QFile::exists(data.path() + u'/' + data.stored(a, "image3").toString()));
    }

    // A read-only customer right: no control of the panel responds; without capture windows the
    // buttons report the program's missing part.
    void rightsAndMissingOpener()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("ก");
        // With no opener set, the scan button reports the missing capture windows; this window
        // lives in its own scope.
        CustomerWindow::setCaptureOpener(nullptr);
        {
            CustomerWindow w;
            w.picturePanel()->scanButton(0)->click();
            QCOMPARE(messages->lastText(), QString("โปรแกรมประกอบไม่ครบ: ไม่มีหน้าจอสแกนและถ่ายภาพ (CaptureOpener) ติดตั้งโปรแกรมใหม่ หรือแจ้งผู้ดูแลระบบ"));
        }
        Session::login().rights.bk = QStringLiteral("อ่านอย่างเดียว");
        CustomerWindow w;
        w.show();
        // With a read-only right the panel and its remove button are both disabled.
        QVERIFY(!w.picturePanel()->isEnabled());
        QVERIFY(!w.picturePanel()->removeButton(0)->isEnabled());
    }
};

QTEST_MAIN(TestCustomerPictures)
#include "tst_customerpictures.moc"
