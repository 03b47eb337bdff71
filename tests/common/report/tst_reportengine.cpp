/*
 * Drives ReportEngine and the main menu's two reports against fixture Policy and Log tables,
 * either in temporary database files or on a test server, and checks the built document, the
 * engine's settings and the PDF written. initTestCase fixes the clock at 2014-02-10 09:00,
 * installs the shipped definitions into a temporary folder and fills the tables. The later tests
 * share that state, and one test closes the open contracts and then restores them. The rest test
 * installing definitions, closing a preview at any moment, preview paging, record and label layout
 * in ReportRenderer, PDF folders, Code 39 bars and screen twips.
 */
#include "common/report/barcode.h"
#include "common/report/documentbuilder.h"
#include "common/report/formulaerror.h"
#include "common/report/reportrenderer.h"
#include "app/mainmenureports.h"
#include "common/report/reportengine.h"
#include "common/report/reportfiles.h"
#include "common/report/reportpreview.h"

#include "common/database.h"
#include "common/dates.h"
#include "common/sqlquery.h"
#include "common/twips.h"
#include "common/sqldialect.h"
#include "support/recordingmessenger.h"
#include "support/testserver.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QLabel>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;
using namespace vonu::report;

namespace {

// Takes the first cell of each detail row, which in the summary is the contract number.
QStringList firstCells(const ReportDocument &doc)
{
    QStringList out;
    for (const QStringList &row : doc.detailRows())
        out.append(row.value(0));
    return out;
}

// Counts as a PDF only when it opens, starts with "%PDF-" and is over 1000 bytes, so a file
// holding little more than a header fails.
bool isPdf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 1000;
}

} // namespace

// The engine as the windows use it, and the main menu's two reports, on a fixture loan database.
class TestReportEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ends with '/', so report and database file names are appended directly.
    QString m_folder;

    // Runs a fixture statement in the data layer's form for the connection's engine.
    void exec(const QString &sql)
    {
        QSqlQuery q(Database::loan());
        // Fixture SQL is written in the file database's form and turned into server text only when
        // the loan connection is on a server; a statement that fails is reported with its original
        // text.
        const QString text = SqlDialect::onServer(Database::loan()) ? SqlDialect::serverText(sql) : sql;
        QVERIFY2(q.exec(text), qPrintable(sql));
    }

private slots:
    void initTestCase()
    {
        // With the clock fixed, the summary's printed-on line reads 10/02/2014.
        Clock::setNowSource([] { return QDateTime(QDate(2014, 2, 10), QTime(9, 0)); });
        m_folder = m_dir.path() + u'/';
        installReportDefinitions(m_folder);
        if (testsOnServer()) {
            // These open calls signal success with a false result, as each check negates it.
            QVERIFY(!Database::openServer(newTestServerSchemas()));
        } else {
            QVERIFY(!Database::createFile(m_folder + "koo.mdb"));
            QVERIFY(!Database::createFile(m_folder + "QXcustomer.mdb"));
            QVERIFY(!Database::openDatabases(m_folder + "koo.mdb", m_folder + "QXcustomer.mdb"));
        }
        exec(
            "CREATE TABLE Policy (PID INTEGER PRIMARY KEY, Policy_no TEXT, Ku_name TEXT, Amount REAL, ppp REAL, "
            "pay_no INTEGER, period_pay TEXT, P_status INTEGER, total_payback REAL, Policy_date TEXT, End_date TEXT, last_pay TEXT)");
        // Contracts 1, 3 and 4 have P_status 1. They are the open contracts the summary lists, and
        // their amounts add to 15,000.
        exec(
            "INSERT INTO Policy VALUES (1, '03-0001', 'นายสมชาย ใจดี', 10000, 1000, 12, 'เดือน', 1, 12000, '2014-01-05', '2015-01-05', '2014-02-05')");
        exec(
            "INSERT INTO Policy VALUES (2, '03-0002', 'นางสาวมาลี ศรีสุข', 5000.5, 500, 12, 'เดือน', 0, 6000, '2014-01-06', '2015-01-06', NULL)");
        exec(
            "INSERT INTO Policy VALUES (3, '01-0001', 'นายก้อง ภูผา', 3000, 110, 30, 'วัน', 1, 3300, '2014-02-01', '2014-03-03', NULL)");
        exec(
            "INSERT INTO Policy VALUES (4, '03-0003', 'นายโต้ง', 2000, 200, 12, 'เดือน', 1, 2400, '2014-02-02', '2015-02-02', NULL)");
        exec(
            "INSERT INTO Policy VALUES (5, '02-0001', 'นายเอ', 800, 100, 10, 'สัปดาห์', 0, 1000, '2014-02-03', '2014-04-14', NULL)");
        exec(
            "CREATE TABLE Log (ID INTEGER PRIMARY KEY AUTOINCREMENT, What TEXT, \"Where\" TEXT, \"When\" TEXT, Who TEXT, Note TEXT)");
        exec(
            "INSERT INTO Log (What, \"Where\", \"When\", Who, Note) VALUES ('ลบสัญญาเลขที่ 03-0009', 'เมนูเปิดสัญญา', '2014-02-01 10:15:00', 'E01', 'ลูกค้ายกเลิก')");
        exec(
            "INSERT INTO Log (What, \"Where\", \"When\", Who, Note) VALUES ('ยกเลิกการชำระเงินสัญญาเลขที่ 03-0001', 'ใบเสร็จเลขที่ 00012 ลว. 05/02/2014', '2014-02-05 16:00:00', '', '')");
        // Who and Note are NULL here and must print as empty cells.
        exec(
            "INSERT INTO Log (What, \"Where\", \"When\", Who, Note) VALUES ('ลบสัญญาเลขที่ ', 'เมนูเปิดสัญญา', '2014-02-06 08:00:00', NULL, NULL)");
    }
    void cleanupTestCase()
    {
        Database::closeAll();
        // Resets the clock source so no later code sees the fixed time.
        Clock::setNowSource({});
    }

    void openContractSummaryListsTheOpenContracts()
    {
        MessengerGuard messages;
        ReportEngine engine;
        engine.setOutput(ReportEngine::Output::Pdf, m_dir.filePath("sum.pdf"));
        QVERIFY(MainMenuReports::printOpenContractSummary(engine, m_folder, BuiltInDbPasswordForTest()));
        QVERIFY(messages->shown.isEmpty());
        const ReportDocument &doc = engine.lastDocument();
        // Grouped by period word, then by contract number.
        QCOMPARE(firstCells(doc), (QStringList{"01-0001", "03-0001", "03-0003"}));
        QCOMPARE(doc.recordCount, 3);
        QCOMPARE(doc.pageHeader.first().text, QString("สรุปภาพรวมสัญญาเงินกู้ที่ยังไม่ปิดบัญชี"));
        QCOMPARE(doc.pageHeader.at(1).text, QString("พิมพ์วันที่ 10/02/2014"));
        QCOMPARE(doc.detailRows().at(1),
                 (QStringList{"03-0001", "05/01/2014", "นายสมชาย ใจดี", "10,000.00", "1,000.00", "12", "12,000.00", "05/02/2014",
                              "05/01/2015"}));
        QStringList texts;
        for (const auto &row : doc.body)
            if (row.kind == ReportDocument::Row::Kind::Text)
                texts.append(row.line.text);
        // Each period has a header and a count footer, followed by the grand total line.
        QCOMPARE(texts, (QStringList{"ประเภทงวด: วัน", "รวม 1 สัญญา", "ประเภทงวด: เดือน", "รวม 2 สัญญา", "รวมทั้งสิ้น 3 สัญญา"}));
        // The row before the last body line holds the grand totals; the Amount cell is 10,000 +
        // 3,000 + 2,000 = 15,000.00.
        QCOMPARE(doc.body.at(doc.body.size() - 2).cells.at(3), QString("15,000.00"));
        QCOMPARE(engine.selectionFormula(), QString("{Policy.P_status} = TRUE"));
        // The password passed to the menu function comes back in the engine's connect string after
        // ";pwd=".
        QCOMPARE(engine.connect(), QString(";pwd=") + BuiltInDbPasswordForTest());
        const QSize screen = screenSizeTwips();
        // The engine window is the screen's size in twips less 300 across and 1000 down.
        QCOMPARE(engine.window(), QRect(0, 0, screen.width() - 300, screen.height() - 1000));
        QVERIFY(engine.displayOption(1) && engine.displayOption(2));
        QVERIFY(isPdf(engine.lastPdfPath()));
    }

    void auditLogAfterTheSummaryListsEveryRow()
    {
        MessengerGuard messages;
        ReportEngine engine;
        engine.setOutput(ReportEngine::Output::Pdf, m_dir.filePath("out.pdf"));
        // Printing the summary first makes the log show whether the summary's selection or window
        // settings carry over; its selection formula must come back empty.
        QVERIFY(MainMenuReports::printOpenContractSummary(engine, m_folder, {}));
        QVERIFY(MainMenuReports::printAuditLog(engine, m_folder, {}));
        const ReportDocument &doc = engine.lastDocument();
        QCOMPARE(doc.recordCount, 3);
        QCOMPARE(doc.detailRows().first(),
                 (QStringList{"01/02/2014 10:15:00", "ลบสัญญาเลขที่ 03-0009", "เมนูเปิดสัญญา", "E01", "ลูกค้ายกเลิก"}));
        // The "When" text is shown as dd/MM/yyyy hh:mm:ss, and NULL columns come out as empty
        // strings.
        QCOMPARE(doc.detailRows().last(), (QStringList{"06/02/2014 08:00:00", "ลบสัญญาเลขที่ ", "เมนูเปิดสัญญา", "", ""}));
        QCOMPARE(engine.selectionFormula(), QString());
        const QSize screen = screenSizeTwips();
        QCOMPARE(engine.window(), QRect(0, 0, screen.width() - 300, screen.height() - 1000));
        QVERIFY(engine.displayOption(1) && engine.displayOption(2) && engine.displayOption(3));
        QVERIFY(isPdf(engine.lastPdfPath()));
        QVERIFY(messages->shown.isEmpty());
    }

    void summaryWithoutOpenContractsIsEmpty()
    {
        MessengerGuard messages;
        // Closes every open contract for this one print. The next exec restores them before any
        // check, so a failed check does not leave later tests without open contracts.
        exec("UPDATE Policy SET P_status = 0 WHERE P_status <> 0 AND PID IN (1, 3, 4)");
        ReportEngine engine;
        engine.setOutput(ReportEngine::Output::Pdf, m_dir.filePath("empty.pdf"));
        const bool printed = MainMenuReports::printOpenContractSummary(engine, m_folder, {});
        exec("UPDATE Policy SET P_status = 1 WHERE PID IN (1, 3, 4)");
        QVERIFY(printed);
        QCOMPARE(engine.lastDocument().recordCount, 0);
        QVERIFY(engine.lastDocument().detailRows().isEmpty());
        QVERIFY(isPdf(engine.lastPdfPath()));
    }

    void missingReportFileShowsItsErrorAndReturns()
    {
        MessengerGuard messages;
        QTemporaryDir empty;
        ReportEngine engine;
        engine.setOutput(ReportEngine::Output::Pdf, m_dir.filePath("none.pdf"));
        // The empty folder has no Log.rpt. The call returns false after one critical message that
        // names the missing file.
        QVERIFY(!MainMenuReports::printAuditLog(engine, empty.path(), {}));
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->lastText().startsWith("ไม่พบไฟล์รายงาน "));
        QVERIFY(messages->lastText().endsWith("Log.rpt"));
        QCOMPARE(messages->shown.last().icon, Message::Icon::Critical);
    }

    void valuesStayUntilSetAgain()
    {
        const QString rpt = m_dir.filePath("Formulas.rpt");
        QFile f(rpt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Two formulas with defaults: Policy is empty and Show_rate is "none". Rows are ordered by
        // contract number.
        f.write("[report]\nfrom = Policy\norder = Policy.Policy_no\n[formulas]\nPolicy = \nShow_rate = none\n"
                "[page header]\nline = สัญญา {@Policy} อัตรา {@Show_rate}\n"
                "[columns]\ncolumn = เลขที่ | Policy.Policy_no | 10 | left | text\n");
        f.close();
        ReportEngine engine;
        engine.setOutput(ReportEngine::Output::Pdf, m_dir.filePath("f.pdf"));
        engine.setReportFile(m_dir.path() + "/\\Formulas.rpt"); // DrivePath followed by "\name"
        engine.setSelectionFormula("{Policy.Policy_no} = '03-0001'");
        // A formula slot takes "name = 'value'"; the quotes are removed in the header text.
        engine.setFormula(0, "Policy = '03-0001'");
        engine.setFormula(1, "Show_rate = '1.5'");
        engine.print();
        QCOMPARE(engine.lastDocument().pageHeader.first().text, QString("สัญญา 03-0001 อัตรา 1.5"));
        // Emptying slot 1 brings back Show_rate's default, while slot 0 still holds 03-0001.
        engine.setFormula(1, QString());
        // The second formula narrows the selection further. 03-0001 is open, so P_status = FALSE
        // matches no rows.
        engine.setSecondFormula("{Policy.P_status} = FALSE");
        engine.print();
        // The report file, selection and slot 0 are kept; slot 1 emptied gives the default.
        QCOMPARE(engine.lastDocument().pageHeader.first().text, QString("สัญญา 03-0001 อัตรา none"));
        QCOMPARE(engine.lastDocument().recordCount, 0);
        // Clearing the second formula leaves only the kept selection, which finds 03-0001 again.
        engine.setSecondFormula(QString());
        engine.print();
        QCOMPARE(firstCells(engine.lastDocument()), QStringList{"03-0001"});
    }

    void unreadableFormulaIsAnErrorNotAllRows()
    {
        ReportEngine engine;
        engine.setOutput(ReportEngine::Output::Pdf, m_dir.filePath("bad.pdf"));
        engine.setReportFile(m_folder + "PolicySum.rpt");
        // An unbalanced quote, an unknown field, or a bad quote in a formula slot must each throw
        // ReportError rather than print every row.
        engine.setSelectionFormula("{Policy.Policy_no} = 'O'Brien'");
        QVERIFY_THROWS_EXCEPTION(ReportError, engine.print());
        engine.setSelectionFormula("{Policy.nothere} = 1");
        QVERIFY_THROWS_EXCEPTION(ReportError, engine.print());
        engine.setSelectionFormula(QString());
        engine.setFormula(2, "u1c = 'Occ'upation'");
        QVERIFY_THROWS_EXCEPTION(ReportError, engine.print());
    }

    void installKeepsFilesAlreadyThere()
    {
        QTemporaryDir folder;
        QFile mine(folder.filePath("Log.rpt"));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("edited on site");
        mine.close();
        // Installing adds any shipped definition that is missing but leaves Log.rpt, already in
        // the folder, untouched.
        installReportDefinitions(folder.path());
        for (const QString &name : shippedReportNames())
            QVERIFY(QFile::exists(folder.filePath(name)));
        QVERIFY(shippedReportNames().contains("PolicySum.rpt"));
        QFile again(folder.filePath("Log.rpt"));
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("edited on site"));
    }

    // A definition shipped by an earlier version and never edited is brought up to date at the
    // next installation (the corrected forecast reaches existing folders); an edited one is kept.
    void installReplacesAnUneditedEarlierDefinition()
    {
        QTemporaryDir folder;
        // Report6_new.rpt starts as the earlier shipped text, unedited, while Report7_new.rpt
        // holds site edits.
        QVERIFY(QFile::copy(QStringLiteral(VONU_EARLIER_REPORTS "/Report6_new-earlier.rpt"), folder.filePath("Report6_new.rpt")));
        QFile edited(folder.filePath("Report7_new.rpt"));
        QVERIFY(edited.open(QIODevice::WriteOnly));
        edited.write("edited on site");
        edited.close();
        installReportDefinitions(folder.path());
        QFile replaced(folder.filePath("Report6_new.rpt"));
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(replaced.readAll()), shippedReportText("Report6_new.rpt"));
        QVERIFY(edited.open(QIODevice::ReadOnly));
        QCOMPARE(edited.readAll(), QByteArray("edited on site"));
    }

    // Closing a preview at any moment is safe, for every report: while it opens and draws its
    // first page; while its save dialog is open (a desktop's own dialog leaves the preview open
    // to the user), when what was chosen is still saved; and when the window it belongs to
    // closes meanwhile, which takes the preview and its dialog away.
    void closingAPreviewAtAnyMomentIsSafe_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("moment");
        // Every shipped report is tried at each of the three moments.
        for (const QString &name : shippedReportNames())
            for (const char *moment : {"opening", "saving", "owner gone while saving"})
                QTest::newRow(qPrintable(name + u' ' + QLatin1StringView(moment))) << name << QString::fromLatin1(moment);
    }
    void closingAPreviewAtAnyMomentIsSafe()
    {
        QFETCH(QString, file);
        QFETCH(QString, moment);
        const ReportDefinition def = parseReportDefinition(shippedReportText(file), file);
        // Thirty rows of "1" in every field give each report enough rows to draw a full page.
        const QList<QVariantList> rows(30, QVariantList(def.fields().size(), u"1"_qs));
        const ReportDocument doc = buildDocument(def, rows, {}, QDate(2014, 2, 10));
        const QString folder = m_dir.filePath(u"close-"_qs + file + u'-' + moment);
        QVERIFY(QDir().mkpath(folder));
        const QString pdf = QDir(folder).filePath(doc.title + u".pdf"_qs);
        QPointer<QWidget> owner = new QWidget;
        // With WA_DeleteOnClose, closing the owner deletes it, and the QPointer then reads null.
        owner->setAttribute(Qt::WA_DeleteOnClose);
        owner->show();
        // ReportPreview::run shows the preview modally, so while it runs the preview is the active
        // modal widget.
        const auto preview = [] { return qobject_cast<ReportPreview *>(QApplication::activeModalWidget()); };
        if (moment == u"opening") {
            // Closed at each of its first turns of the event loop: laying out, showing, drawing.
            for (int turns = 0; turns < 4; ++turns) {
                // Each call re-posts itself through a zero timer until left reaches 0. With turns
                // = n, the close runs on the preview's (n+1)th event-loop turn, and run returns
                // once it does.
                std::function<void(int)> later = [&](int left) {
                    QTimer::singleShot(0, [&, left] {
                        if (left > 0)
                            return later(left - 1);
                        if (ReportPreview *p = preview())
                            p->close();
                    });
                };
                later(turns);
                ReportPreview::run(doc, {.saveFolder = folder}, owner, QRect(0, 0, 900, 600));
            }
        } else {
            const bool ownerGoes = moment != u"saving";
            // The outer timer fires inside the preview's loop and triggers its save action, which
            // opens a modal file dialog. The inner timer then fires inside that dialog's loop.
            QTimer::singleShot(0, [&] {
                QTimer::singleShot(0, [&] {
                    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                    QVERIFY(dialog);
                    if (ownerGoes) {
                        // Closing the owner deletes it, which takes the preview and its dialog
                        // with it, so no PDF may be written.
                        owner->close();
                        return;
                    }
                    // The preview closes first and the dialog is accepted afterwards; the chosen
                    // file must still be saved.
                    for (QWidget *w : QApplication::topLevelWidgets())
                        if (auto *p = qobject_cast<ReportPreview *>(w))
                            p->close();
                    static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
                });
                preview()->findChild<QAction *>(u"previewSave"_qs)->trigger();
            });
            ReportPreview::run(doc, {.saveFolder = folder}, owner, QRect(0, 0, 900, 600));
            // Runs pending deferred deletions so owner.isNull() shows whether the owner is gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(isPdf(pdf), !ownerGoes);
            QCOMPARE(owner.isNull(), ownerGoes);
        }
        QVERIFY(!QApplication::activeModalWidget());
        // When the owner was deleted the QPointer is null and this delete does nothing; otherwise
        // it frees the widget.
        delete owner;
    }

    void previewShowsPagesOneAtATime()
    {
        ReportEngine engine;
        engine.setReportFile(m_folder + "PolicySum.rpt");
        ReportDocument doc = engine.prepare();
        for (int i = 0; i < 200; ++i) // enough rows for several pages
            doc.body.append(doc.body.at(1));
        ReportPreview preview(doc, {});
        preview.resize(1000, 700);
        preview.updatePreview();
        QVERIFY(preview.pageCount() > 2);
        QCOMPARE(preview.currentPage(), 1);
        const QImage first = preview.pageImage(1);
        QVERIFY(!first.isNull());
        // A landscape A4 page is about 1.41 times as wide as it is high, so its width stays under
        // twice its height.
        QVERIFY(first.width() < first.height() * 2); // landscape A4
        QVERIFY(first != preview.pageImage(2));
    }

    // "บันทึกเป็น PDF" starts in the data folder's Temp (the working folder only when there is none).
    void pdfIsSavedInTheDataFoldersTemp()
    {
        ReportEngine engine;
        engine.setReportFile(m_folder + "PolicySum.rpt");
        const QString temp = QDir::cleanPath(m_folder + "Temp");
        // The save folder is the report folder's Temp, with its path cleaned, even before that
        // folder exists.
        QCOMPARE(engine.pdfSaveFolder(), temp);
        QVERIFY(QDir().mkpath(temp));
        const ReportDocument doc = engine.prepare();
        QCOMPARE(ReportPreview(doc, {.saveFolder = engine.pdfSaveFolder()}).pdfStartPath(), temp + u'/' + doc.title + ".pdf");
        // When the save folder does not exist, the start path is the bare file name.
        QCOMPARE(ReportPreview(doc, {.saveFolder = temp + "/gone"}).pdfStartPath(), doc.title + ".pdf");
    }

    // The preview opens with the page as wide as the window (the engine sizes the window before
    // it is shown, when nothing is laid out yet), not as a thumbnail.
    void previewOpensAtPageWidth()
    {
        ReportEngine engine;
        engine.setReportFile(m_folder + "PolicySum.rpt");
        ReportPreview preview(engine.prepare(), {});
        preview.setGeometry(0, 0, 1346, 700);
        preview.updatePreview();
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        const auto *page = preview.findChild<QLabel *>("page");
        const auto *scroll = preview.findChild<QScrollArea *>();
        QVERIFY(page && scroll);
        // The page must be within 30 px of the viewport's width and never wider, so it opens at
        // page width and not as a thumbnail.
        QVERIFY2(page->pixmap().width() >= scroll->viewport()->width() - 30,
                 qPrintable(
                     QString("page %1 px in a window %2 px wide").arg(page->pixmap().width()).arg(scroll->viewport()->width())));
        QVERIFY(page->pixmap().width() <= scroll->viewport()->width());
    }

    // Record blocks flow down the page, start a page each, or fill the cells of a label grid.
    void recordLayouts_data()
    {
        QTest::addColumn<int>("across");
        QTest::addColumn<bool>("pageEach");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("pages");
        // across 0 lets blocks flow, so five fit one page. "page each" gives five pages. A 2 × 2
        // grid holds four, so five records take two pages. No records still give one page, for the
        // page header.
        QTest::newRow("flowing blocks") << 0 << false << 5 << 1;
        QTest::newRow("a page each") << 0 << true << 5 << 5;
        QTest::newRow("2 x 2 labels") << 2 << false << 5 << 2;
        QTest::newRow("no records") << 2 << false << 0 << 1;
    }
    void recordLayouts()
    {
        QFETCH(int, across);
        QFETCH(bool, pageEach);
        QFETCH(int, records);
        ReportDocument doc;
        doc.fontFamily = "Loma";
        doc.pagePerBlock = pageEach;
        doc.boxedBlocks = true;
        doc.labels = {across, across, 2};
        doc.pageHeader.append({"รายชื่อลูกค้า"});
        for (int i = 0; i < records; ++i) {
            ReportDocument::Row block;
            block.kind = ReportDocument::Row::Kind::Block;
            // The long line repeats to wrap. The Thai barcode cannot be encoded in Code 39, as
            // code39Bars shows, and the layout must still paginate and write with it.
            block.elements = {{RecordElement::Kind::Line, {QString("นายสมชาย ใจดี %1 ").repeated(8).arg(i)}},
                              {RecordElement::Kind::Rule, {}, 0.5},
                              {RecordElement::Kind::Barcode, {QString::number(1000 + i)}, 12, true},
                              {RecordElement::Kind::Barcode, {"ไทย"}, 12, false}};
            doc.body.append(block);
        }
        const ReportRenderer renderer(doc);
        QImage metrics(1, 1, QImage::Format_RGB32);
        // 300 dots per inch, written as dots per metre (300 / 0.0254).
        metrics.setDotsPerMeterX(qRound(300 / 0.0254));
        metrics.setDotsPerMeterY(qRound(300 / 0.0254));
        // Takes 20 mm off each dimension of the page and converts millimetres to dots at 300 /
        // 25.4 per mm.
        const QSizeF size = (renderer.pageSizeMm() - QSizeF(20, 20)) * (300 / 25.4);
        QTEST(int(renderer.paginate(metrics, size).size()), "pages");
        const QString pdf = m_dir.filePath("blocks.pdf");
        // writePdf returns the number of pages written, which must equal the paginate count.
        QTEST(renderer.writePdf(pdf), "pages");
        QVERIFY(isPdf(pdf));
    }

    void cellsAreAsTallAsTheirWrappedText()
    {
        QImage metrics(1, 1, QImage::Format_RGB32);
        metrics.setDotsPerMeterX(qRound(300 / 0.0254));
        metrics.setDotsPerMeterY(qRound(300 / 0.0254));
        const auto document = [](QList<double> widths) {
            ReportDocument doc;
            doc.fontFamily = "Loma";
            for (int i = 0; i < 12; ++i) {
                ReportDocument::Row block;
                block.kind = ReportDocument::Row::Kind::Block;
                // One Cells element per block: a long wrapping text cell and a bold, right-aligned
                // amount, with widths in the ratio given.
                block.elements = {{RecordElement::Kind::Cells,
                                   {},
                                   0,
                                   false,
                                   {{QString("ดอกเบี้ยค้างชำระ ").repeated(12)}, {"1,250.00", Align::Right, true}},
                                   widths}};
                doc.body.append(block);
            }
            return doc;
        };
        const ReportDocument wide = document({9, 1});
        const ReportDocument narrow = document({1, 9});
        const QSizeF size = (ReportRenderer(wide).pageSizeMm() - QSizeF(20, 20)) * (300 / 25.4);
        // With the text cell at one tenth of the width instead of nine tenths, its text wraps onto
        // more lines, so the blocks grow taller and need more pages.
        QVERIFY(ReportRenderer(narrow).paginate(metrics, size).size() > ReportRenderer(wide).paginate(metrics, size).size());
        const QString pdf = m_dir.filePath("cells.pdf");
        QVERIFY(ReportRenderer(narrow).writePdf(pdf) > 0);
        QVERIFY(isPdf(pdf));
    }

    // A PDF saved into a folder that is not there: one typed inside an existing folder is made;
    // farther away, the message says in Thai which folder is missing, and nothing is made.
    void pdfIntoAFolderThatIsNotThere()
    {
        ReportDocument doc;
        doc.pageHeader.append({"รายชื่อลูกค้า"});
        const ReportRenderer renderer(doc);
        const QString made = m_dir.filePath("new/report.pdf");
        // Only the last folder, new, is missing; it is made, and one page is written.
        QCOMPARE(renderer.writePdf(made), 1);
        QVERIFY(isPdf(made));

        const QString missing = m_dir.filePath("gone/deeper");
        try {
            renderer.writePdf(missing + "/report.pdf");
            QFAIL("a PDF was said to be written into a folder that is not there");
        } catch (const Failure &f) {
            QCOMPARE(f.message(), u"ไม่มีโฟลเดอร์ "_qs + missing + u" จึงบันทึกไฟล์ PDF ไม่ได้ กรุณาเลือกโฟลเดอร์ที่มีอยู่ แล้วบันทึกอีกครั้ง"_qs);
        }
        // Two levels were missing, so the failure left nothing behind, not even the first of them.
        QVERIFY(!QFileInfo::exists(m_dir.filePath("gone")));
    }

    // Labels and envelopes break an address between its parts, never inside a place name: each
    // printed line is whole parts; a part wider than the label is made smaller, or wrapped when
    // even that does not fit.
    void addressPartsStayWhole_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("labels, 3 across") << "label3.rpt";
        QTest::newRow("labels, 2 across") << "label2.rpt";
        QTest::newRow("envelopes") << "envelop.rpt";
    }
    void addressPartsStayWhole()
    {
        QFETCH(QString, file);
        const ReportDefinition def = parseReportDefinition(shippedReportText(file), file);
        const QStringList second = {u"ซอย12  ถนนเชียงใหม่-แม่โจ้  ตำบลสันทรายหลวง"_qs, u"ถนนรัตนาธิเบศร์  ตำบลบางกระสอ"_qs,
                                    u"ซอย3  ถนนพระรามที่ 4  แขวงลุมพินี"_qs};
        const QStringList third = {u"อำเภอสันทราย  จ.เชียงใหม่ 50210"_qs, u"อำเภอเมืองนนทบุรี  จ.นนทบุรี 11000"_qs,
                                   u"เขตปทุมวัน  กรุงเทพมหานคร 10330"_qs};
        QList<QVariantList> rows;
        // Row values follow the six fields in order, and each address line has its parts separated
        // by two spaces.
        for (int i = 0; i < second.size(); ++i) // fields: C_code, ID, Spare2, Full_address1, Full_address2, Spare3
            rows.append({QString::number(i), i, u"ห้างหุ้นส่วนจำกัด เชียงใหม่รุ่งเรืองพาณิชย์"_qs,
                         u"123/45 หมู่ 6 หมู่บ้านสวนทอง"_qs, second[i], third[i]});
        QCOMPARE(def.fields().size(), 6);
        const ReportDocument doc = buildDocument(def, rows, {}, QDate(2024, 1, 1));
        const ReportRenderer renderer(doc);
        QImage metrics(1, 1, QImage::Format_RGB32);
        metrics.setDotsPerMeterX(qRound(300 / 0.0254));
        metrics.setDotsPerMeterY(qRound(300 / 0.0254));
        const double mm = 300 / 25.4;
        // Usable width: page width less both margins. Subtract the gaps between labels, share the
        // rest across the labels, take off the block indent, then convert to dots. For 3 across
        // this is (page − 2 × gap) / 3 − indent.
        const double page = renderer.pageSizeMm().width() - 2 * doc.margin;
        // Envelopes have across 0, which counts as one label across.
        const int across = std::max(1, doc.labels.across);
        const double width = ((page - (across - 1) * doc.labels.gap) / across - doc.blockIndent) * mm;
        bool broken = false;
        for (const ReportDocument::Row &row : doc.body) {
            for (const ReportDocument::Element &e : row.elements) {
                // Only Line elements are checked, and lines starting with "กรุณา" are left out.
                if (e.kind != RecordElement::Kind::Line || e.line.text.startsWith(u"กรุณา"))
                    continue;
                QVERIFY2(e.line.keepParts, qPrintable(e.line.text));
                const QStringList parts = e.line.text.split(u"  "_qs, Qt::SkipEmptyParts);
                QStringList printed;
                for (const ReportRenderer::KeptLine &kept : renderer.keptLines(metrics, width, e.line)) {
                    // No real address part may wrap or shrink below 0.7 of its size.
                    QVERIFY2(!kept.wrapped && kept.scale >= 0.7, qPrintable(kept.text));
                    printed << kept.text.split(u"  "_qs);
                }
                QCOMPARE(printed, parts); // each printed line is whole parts, in order
                // Records whether any address needed more than one printed line.
                broken = broken || renderer.keptLines(metrics, width, e.line).size() > 1;
            }
        }
        // Labels three across are the narrowest, so at least one of their lines must break.
        QVERIFY(broken || file != u"label3.rpt"); // the narrowest label has lines to break
        QVERIFY(renderer.writePdf(m_dir.filePath(file + ".pdf")) > 0);

        // A part too wide even at seven tenths of its size wraps rather than run off the label.
        const TextLine tooWide{u"ตำบลสันทรายหลวง"_qs.repeated(4), Align::Left, false, 0, true};
        const QList<ReportRenderer::KeptLine> kept = renderer.keptLines(metrics, 30 * mm, tooWide);
        QCOMPARE(kept.size(), 1);
        QVERIFY(kept.first().wrapped);
    }

    void code39Bars()
    {
        const Code39 code = encodeCode39("123");
        QVERIFY(code.isValid());
        QVERIFY(code.width > 40);
        QCOMPARE(code.bars.size(), 5 * 5); // five bars a character: start, 1, 2, 3, stop
        // Lower-case letters encode as upper case. Thai text and an empty string give an invalid
        // code.
        QCOMPARE(encodeCode39("abc").bars, encodeCode39("ABC").bars);
        QVERIFY(!encodeCode39("ไทย").isValid());
        QVERIFY(!encodeCode39("").isValid());
    }

    void twipsFollowTheScreen()
    {
        const QSize screen = screenSizeTwips();
        // The screen in twips must be larger than the 300 and 1000 taken off the engine window, so
        // that window has a positive size.
        QVERIFY(screen.width() > 300 && screen.height() > 1000);
        const QRect px = twipsToPixels({0, 0, screen.width() - 300, screen.height() - 1000});
        QVERIFY(px.width() > 0 && px.height() > 0);
    }

private:
    // The password that openContractSummaryListsTheOpenContracts passes in and then expects in the
    // engine's connect string.
    static QString BuiltInDbPasswordForTest() { return QStringLiteral("*hkpdag36"); }
};

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
