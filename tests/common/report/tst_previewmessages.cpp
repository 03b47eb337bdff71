/*
 * Drives a ReportPreview through saves and prints that fail and checks the message each failure
 * shows. Each step is queued with whenInFront before ReportPreview::run blocks, and then fires
 * from run's event loop once the expected dialog is in front. The steps fill in the file or print
 * dialog, read the message box and click its OK, check that the preview is back in front, and open
 * its save dialog once more. After that they close the preview so that run returns. The full-disk
 * rows write a PDF and then fill the folder; after the failure they check the old file is
 * unchanged, free the space and write again.
 */
#include "common/report/documentbuilder.h"
#include "common/report/pdffile.h"
#include "common/report/reportdefinition.h"
#include "common/report/reportfiles.h"
#include "common/report/reportpreview.h"
#include "common/report/reportrenderer.h"

#include "common/messenger.h"
#include "common/ui/modalcloseguard.h"
#include "support/fulldisk.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using namespace vonu;
using namespace vonu::report;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes, so the before and after comparison also
    // works when no PDF existed.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `step` once the window in front is a `T`.
template<typename T>
void whenInFront(const std::function<void(T *)> &step)
{
    // Polls every 10 ms and re-arms its own timer until a T is the active modal widget, so the
    // step runs only once that dialog has opened.
    QTimer::singleShot(10, [step] {
        if (auto *front = qobject_cast<T *>(QApplication::activeModalWidget()))
            step(front);
        else
            whenInFront(step);
    });
}

} // namespace

// The messages of a preview whose save or print failed, shown as the program shows them (message
// boxes, the guard against closing under a dialog in place): each closes with its own OK, and
// the preview is left open and usable.
class TestPreviewMessages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        ModalCloseGuard::install();
        Messenger::install(nullptr);
        // A folder named taken.pdf makes a save to that name fail, since a directory cannot be
        // written as a file.
        QVERIFY(QDir(m_dir.path()).mkdir("taken.pdf"));
    }

    void aMessageClosesByItsOk_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("target"); // as typed into the save dialog, or the printer's file
        QTest::addColumn<QString>("message");
        QTest::newRow("a folder two levels missing") << "previewSave" << "gone/further/report.pdf" << "ไม่มีโฟลเดอร์";
        QTest::newRow("a file that cannot be written") << "previewSave" << "taken.pdf" << "บันทึกไฟล์";
        QTest::newRow("printing to a file in a folder two levels missing") << "previewPrint" << "gone/further/print.pdf"
                                                                           << "ไม่มีโฟลเดอร์";
        // The disk full (a stick, a share): said, and the PDF that was there stays whole.
        QTest::newRow("saved on a full disk") << "previewSave" << "stick/report.pdf" << "พื้นที่ในดิสก์เต็ม";
        QTest::newRow("printed to a file on a full disk") << "previewPrint" << "stick/report.pdf" << "พื้นที่ในดิสก์เต็ม";
    }
    void aMessageClosesByItsOk()
    {
        QFETCH(QString, action);
        QFETCH(QString, target);
        QFETCH(QString, message);
        const QString file = u"PolicySum.rpt"_qs;
        const ReportDefinition def = parseReportDefinition(shippedReportText(file), file);
        const ReportDocument doc = buildDocument(def, {QVariantList(def.fields().size(), u"1"_qs)}, {}, QDate(2014, 2, 10));
        QWidget owner;
        owner.show();
        // The full-disk rows are marked by their "stick/" prefix.
        const bool onAFullDisk = target.startsWith(u"stick/");
        std::optional<FullDisk> disk;
        const QString pdf = m_dir.filePath(target);
        const ReportRenderer renderer(doc);
        if (onAFullDisk) {
            // The PDF is written while the disk still has room, and only then is the disk filled,
            // so the failed save has a whole file to leave in place.
            disk.emplace(m_dir.filePath(u"stick"_qs));
            renderer.writePdf(pdf);
            QVERIFY(disk->fill());
            // Without a real full disk a write error is injected, so only the general fragment of
            // the message is expected.
            if (!disk->isReal())
                message = u"ไม่ได้"_qs; // a write error injected: no "full" to say
        }
        // The bytes before the failed attempt, compared afterwards to show the existing PDF was
        // not touched.
        const QByteArray before = bytesOf(pdf);

        QString said;
        bool boxStuck = false, previewLeftOpen = false, previewSavesAgain = false;
        // The steps are queued before run blocks and fire from its event loop.
        whenInFront<ReportPreview>([&](ReportPreview *preview) {
            if (action == u"previewSave") {
                whenInFront<QFileDialog>([&](QFileDialog *dialog) {
                    // The name is typed into the dialog's file name box, just as a user would type
                    // it.
                    dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs)->setText(target);
                    static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
                });
            } else {
                whenInFront<QPrintDialog>([&](QPrintDialog *dialog) {
                    dialog->printer()->setOutputFileName(QDir(m_dir.path()).filePath(target));
                    static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
                });
            }
            // Queued before the action is triggered, so the poll is already waiting when the
            // message box opens.
            whenInFront<QMessageBox>([&, preview](QMessageBox *box) {
                said = box->text();
                box->button(QMessageBox::Ok)->click();
                // The QPointer turns null if the box is deleted after its OK, instead of dangling;
                // the 50 ms give the box time to close.
                QTimer::singleShot(50, [&, box = QPointer<QMessageBox>(box), preview] {
                    boxStuck = box && box->isVisible();
                    // Hiding a box that stayed open lets the remaining steps run; the failure is
                    // still reported through boxStuck.
                    if (boxStuck)
                        box->hide(); // lets the test go on
                    QTimer::singleShot(50, [&, preview] {
                        // The preview must be visible and must be the modal widget in front again.
                        previewLeftOpen = preview->isVisible() && QApplication::activeModalWidget() == preview;
                        // Still usable: its save dialog opens again.
                        whenInFront<QFileDialog>([&](QFileDialog *dialog) {
                            previewSavesAgain = true;
                            dialog->reject();
                            // Closing the preview lets ReportPreview::run return, so the checks
                            // below can run.
                            whenInFront<ReportPreview>([](ReportPreview *p) { p->findChild<QAction *>(u"previewClose"_qs)->trigger(); });
                        });
                        preview->findChild<QAction *>(u"previewSave"_qs)->trigger();
                    });
                });
            });
            preview->findChild<QAction *>(action)->trigger();
        });
        // Blocks until the preview is closed, while the queued steps do the clicking.
        ReportPreview::run(doc, {.saveFolder = m_dir.path()}, &owner, QRect(0, 0, 900, 600));

        QVERIFY2(said.contains(message), qPrintable(said));
        QVERIFY(!boxStuck);
        QVERIFY(previewLeftOpen);
        QVERIFY(previewSavesAgain);
        // Nothing modal is left open after the preview closes.
        QVERIFY(!QApplication::activeModalWidget());
        if (!onAFullDisk)
            return;
        QVERIFY2(said.contains(pdf), qPrintable(said));
        QCOMPARE(bytesOf(pdf), before);
        QVERIFY(isWholePdf(pdf));
        // A real full disk holds its .filler file beside report.pdf; with an injected error there
        // is no filler, so the list starts from its second entry.
        QCOMPARE(QDir(disk->path()).entryList(QDir::Files | QDir::Hidden), QStringList({u".filler"_qs, u"report.pdf"_qs}).mid(disk->isReal() ? 0 : 1));
        // Room again: the next save, or print to the file, writes it whole.
        disk->free();
        QFile::remove(pdf);
        if (action == u"previewSave") {
            renderer.writePdf(pdf);
        } else {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            renderer.setUpDevice(printer);
            printWhole(printer, [&] { renderer.paint(printer); });
        }
        QVERIFY(isWholePdf(pdf));
        // Once freed, only report.pdf is left and the filler is gone.
        QCOMPARE(QDir(disk->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"report.pdf"_qs});
    }
};

// The dialogs and the preview are widgets, so this test needs a full QApplication.
QTEST_MAIN(TestPreviewMessages)
#include "tst_previewmessages.moc"
