#include "customerfixture.h"
#include "pythonworkbook.h"

#include "common/ui/modalcloseguard.h"
#include "customers/customersheet.h"
#include "customers/ui/customerexcel.h"
#include "customers/ui/customerform.h"
#include "customers/ui/customerwindow.h"
#include "customers/ui/desktopmailsender.h"
#include "customers/ui/mailpanel.h"
#include "customers/workbook/customerlistsheet.h"
#include "customers/workbook/workbookreader.h"
#include "support/fakeprogram.h"
#include "support/recordingdesktop.h"
#include "support/recordingmessenger.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vonu;

namespace {

class RecordingSender : public MailSender
{
public:
    std::optional<MailFailure> send(const MailMessage &m) override
    {
        sent.append(m);
        return failure;
    }
    QList<MailMessage> sent;
    std::optional<MailFailure> failure;
};

QVariant cell(const SheetGrid &grid, int row, int column)
{
    return row < grid.size() && column < grid.at(row).size() ? grid.at(row).at(column) : QVariant();
}

QAction *importItem(CustomerWindow &w)
{
    return w.toolMenu()->findChild<QAction *>(QStringLiteral("mnu_import"));
}

} // namespace

class TestCustomerExchange : public QObject
{
    Q_OBJECT

private slots:
    // One2Excel: the card of the boxes as they show, unsaved edits included, opened by the desktop.
    void cardExport()
    {
        CustomerFixture data;
        MessengerGuard messages;
        DesktopGuard desktop;
        data.addCustomer(u"สมชาย"_qs, {{"C_prename", "นาย"}, {"C_ID", "0105512345678"}});
        CustomerWindow w;
        w.form()->name->setText(u"สมชาย ใจดี"_qs);
        w.button(QStringLiteral("Command28"))->click();
        QCOMPARE(desktop->opened, QStringList{CustomerExcel::exportPath()});
        QVERIFY(CustomerExcel::exportPath().startsWith(data.path()));
        const SheetGrid grid = ReadWorkbookSheet(CustomerExcel::exportPath(), 40, 10);
        QCOMPARE(cell(grid, 2, 1), QVariant(u"นายสมชาย ใจดี"_qs));
        QCOMPARE(cell(grid, 5, 5), QVariant(u"0105512345678"_qs));
        QVERIFY(messages->shown.isEmpty());
    }

    // A value longer than a cell holds does not stop the card: its cell is left blank (the spouse
    // note: the comment), the rest is written, and the notice names each, as the list export's.
    void cardExportLeavesOutWhatACellCannotHold()
    {
        CustomerFixture data;
        MessengerGuard messages;
        DesktopGuard desktop;
        data.addCustomer(u"สมชาย"_qs, {{"C_code", "L1"},
                                        {"user1", QString(20000, u'ก')},
                                        {"user3", QString(20000, u'ข')},
                                        {"spouse", u"สมศรี"_qs},
                                        {"spouse_detail", QString(CustomerSheet::MaxCellCharacters, u'ค')}});
        CustomerWindow w;
        w.button(QStringLiteral("Command28"))->click();
        QCOMPARE(desktop->opened, QStringList{CustomerExcel::exportPath()});
        const SheetGrid grid = ReadWorkbookSheet(CustomerExcel::exportPath(), 40, 10);
        QCOMPARE(cell(grid, 2, 1), QVariant(u"สมชาย"_qs)); // B3
        QCOMPARE(cell(grid, 2, 6), QVariant(u"สมศรี"_qs)); // G3
        QVERIFY(cell(grid, 4, 1).isNull());               // B5
        QCOMPARE(cell(grid, 4, 0), QVariant(u"อาชีพ"_qs)); // its label stays
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->lastText().startsWith(u"ข้อความต่อไปนี้ยาวเกิน"_qs), qPrintable(messages->lastText()));
        const QString named = u"\nลูกค้ารหัส L1 ช่อง B5 (อาชีพ)\nลูกค้ารหัส L1 หมายเหตุของช่อง G3 (บันทึกคู่สมรส)"_qs;
        QVERIFY2(messages->lastText().endsWith(named), qPrintable(messages->lastText()));
    }

    // All2Excel: the listed customers (a filter narrows them), edits stored first, the list left
    // past its last row, then "Export to Excel completed".
    void listExport()
    {
        CustomerFixture data;
        MessengerGuard messages;
        DesktopGuard desktop;
        const qint64 first = data.addCustomer(u"ก"_qs, {{"C_prename", "นาย"}});
        data.addCustomer(u"ข"_qs, {{"C_prename", "นาง"}});
        data.addCustomer(u"ค"_qs, {{"C_prename", "นาง"}});
        CustomerWindow w;
        QVERIFY(w.applyFilter(QStringLiteral("{Customer.C_prename} = 'นาง'"), {}));
        w.form()->surname->setText(u"แก้แล้ว"_qs);
        w.button(QStringLiteral("Command59"))->click();
        QCOMPARE(messages->lastText(), QStringLiteral("Export to Excel completed"));
        QCOMPARE(desktop->opened.size(), 1);
        QCOMPARE(w.position(), w.list().size());
        const SheetGrid grid = ReadWorkbookSheet(CustomerExcel::exportPath(), 10, 52);
        QCOMPARE(grid.size(), 3);
        QCOMPARE(cell(grid, 1, 1), QVariant(u"นาง"_qs));
        QCOMPARE(cell(grid, 1, 3), QVariant(u"แก้แล้ว"_qs));
        QVERIFY(data.stored(first, "C_Sname").isNull());
    }

    // A note longer than a cell holds does not stop the list export: it is left out, and the
    // notice after "Export to Excel completed" names its customer and column.
    void listExportLeavesOutWhatACellCannotHold()
    {
        CustomerFixture data;
        MessengerGuard messages;
        DesktopGuard desktop;
        data.addCustomer(u"ยาว"_qs, {{"C_code", "L1"}, {"Note", QString(100000, u'ก')}});
        data.addCustomer(u"สั้น"_qs, {{"C_code", "S1"}});
        CustomerWindow w;
        w.button(QStringLiteral("Command59"))->click();
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown.first().text, QStringLiteral("Export to Excel completed"));
        QVERIFY2(messages->lastText().endsWith(u"\nลูกค้ารหัส L1 คอลัมน์ X (Note)"_qs), qPrintable(messages->lastText()));
        QCOMPARE(desktop->opened.size(), 1);
        QCOMPARE(ReadWorkbookSheet(CustomerExcel::exportPath(), 10, 52).size(), 3);
    }

    // The import from the tool menu: the notice first, the progress bar rising, "Data saved " and
    // the window closed; opening it again lists the imported customers.
    void importFromMenu()
    {
        CustomerFixture data;
        MessengerGuard messages;
        DesktopGuard desktop;
        const QString path = data.path() + QStringLiteral("/in.xlsx");
        {
            QList<CustomerRow> rows;
            for (int i = 1; i <= 300; ++i) {
                CustomerRow r;
                r.set(u"C_code", QStringLiteral("X%1").arg(i));
                r.set(u"C_prename", u"นาย"_qs);
                r.set(u"C_name", QStringLiteral("ลูกค้า %1").arg(i));
                rows.append(r);
            }
            WriteCustomerListWorkbook(path, rows);
        }
        desktop->answers = {path};
        auto *w = new CustomerWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QPointer<CustomerWindow> alive(w);
        QList<int> progress;
        connect(w->progressBar(), &QProgressBar::valueChanged, this, [&](int v) { progress.append(v); });
        importItem(*w)->trigger();
        QCOMPARE(messages->shown.size(), 2);
        QVERIFY(messages->shown.first().text.startsWith(u"จำนวนข้อมูลสูงสุด 4000 เร็คคอร์ด"_qs));
        QCOMPARE(messages->lastText(), QStringLiteral("Data saved "));
        QCOMPARE(messages->shown.last().title, QStringLiteral("Information"));
        QCOMPARE(desktop->titles, QStringList{u"เลือกไฟล์ Microsoft Excel"_qs});
        QCOMPARE(data.count(), 300);
        QVERIFY(progress.size() > 10);
        QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
        QCOMPARE(progress.last(), 100);
        QTRY_VERIFY(alive.isNull());
    }

    // "ออก" pressed (as a screen reader presses it) while the import's own file dialog is open:
    // the window is not closed under it (it was deleted there, and the dialog with it, twice) and
    // the dialog stays in front; cancelled, the import says so, and the window closes as before.
    void exitUnderTheImportsFileDialog()
    {
        CustomerFixture data;
        MessengerGuard messages;
        ModalCloseGuard::install();
        data.addCustomer(u"ก"_qs);
        auto *w = new CustomerWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QPointer<CustomerWindow> alive(w);
        bool pressed = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            const QPointer<QFileDialog> dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            pressed = true;
            QCOMPARE(dialog->windowTitle(), u"เลือกไฟล์ Microsoft Excel"_qs);
            alive->button(QStringLiteral("Command5"))->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(alive && alive->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), dialog.data());
            dialog->reject();
        });
        poll.start(10);
        importItem(*w)->trigger();
        QVERIFY(pressed);
        QCOMPARE(messages->lastText(), QStringLiteral("32755\nCancel was selected."));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive && alive->isVisible());
        w->button(QStringLiteral("Command5"))->click();
        QTRY_VERIFY(alive.isNull());
    }

    // A cancelled dialog and an unreadable file: their message, nothing stored, the window open.
    void importRefusals()
    {
        CustomerFixture data;
        MessengerGuard messages;
        DesktopGuard desktop;
        data.addCustomer(u"ก"_qs);
        CustomerWindow w;
        w.show();
        importItem(w)->trigger();
        QCOMPARE(messages->lastText(), QStringLiteral("32755\nCancel was selected."));

        const QString bad = data.path() + QStringLiteral("/bad.xls");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a workbook");
        file.close();
        desktop->answers = {bad};
        importItem(w)->trigger();
        QVERIFY(messages->lastText().contains(u"ไม่ใช่ไฟล์ Excel"_qs));
        QVERIFY(w.progressBar()->isHidden());
        QCOMPARE(data.count(), 1);

        // A sheet whose columns are not the export's is not read at all.
        QStringList swapped = CustomerSheet::headerCaptions();
        swapped.swapItemsAt(1, 2);
        const QString other = data.path() + QStringLiteral("/swapped.xlsx");
        QVERIFY(writeWithPython(u"number_formats.py"_qs, other, swapped));
        desktop->answers = {other};
        importItem(w)->trigger();
        QVERIFY2(messages->lastText().contains(u"คอลัมน์ B ต้องเป็น \"คำนำหน้าชื่อ\""_qs), qPrintable(messages->lastText()));
        QVERIFY(w.progressBar()->isHidden());
        QVERIFY(w.isVisible());
        QCOMPARE(data.count(), 1);
    }

    // A read-only customer right: every entry of the tools menu is off, not only the menu, and
    // the import triggered anyway says why and opens no file.
    void importNeedsTheCustomerRight()
    {
        CustomerFixture data;
        MessengerGuard messages;
        DesktopGuard desktop;
        Session::login().rights.bk = QStringLiteral("อ่านอย่างเดียว");
        CustomerWindow w;
        w.show();
        for (QAction *entry : w.toolMenu()->actions())
            QVERIFY2(!entry->isEnabled(), qPrintable(entry->objectName()));
        QAction *import = importItem(w);
        import->setEnabled(true);
        import->trigger();
        QCOMPARE(messages->lastText(),
                 u"รหัสนี้ไม่มีสิทธิ์แก้ไขข้อมูลลูกค้า จึงนำเข้าข้อมูลจาก Excel ไม่ได้ กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ"_qs);
        QVERIFY(desktop->titles.isEmpty());
        QCOMPARE(data.count(), 0);
    }

    // A row that is not stored is named; the others are stored.
    void importNamesRowsNotStored()
    {
        CustomerFixture data;
        MessengerGuard messages;
        DesktopGuard desktop;
        const QString path = data.path() + QStringLiteral("/in.xlsx");
        CustomerRow withCode;
        withCode.set(u"C_code", u"K1"_qs);
        withCode.set(u"C_prename", u"นาย"_qs);
        CustomerRow noCode;
        noCode.set(u"C_prename", u"นาง"_qs);
        WriteCustomerListWorkbook(path, {withCode, noCode});
        desktop->answers = {path};
        CustomerWindow w;
        importItem(w)->trigger();
        QVERIFY(messages->lastText().contains(u"แถว 3"_qs));
        QCOMPARE(data.count(), 1);
    }

    // 5,000 customers with a formula and zero-padded numbers: the first 3,999 are stored with the
    // numbers as the sheet shows them, and the message names the rows left out.
    void importNamesRowsPastTheLimit()
    {
        CustomerFixture data;
        MessengerGuard messages;
        DesktopGuard desktop;
        const QString path = data.path() + QStringLiteral("/many.xlsx");
        QVERIFY(writeWithPython(u"many_customers_xlsx.py"_qs, path));
        desktop->answers = {path};
        CustomerWindow w;
        importItem(w)->trigger();
        const QString text = messages->lastText();
        QVERIFY2(text.startsWith(u"จัดเก็บแล้ว 3999 แถว\nไม่ได้นำเข้า 1001 แถว ตั้งแต่แถว 4001 ลงไป"_qs), qPrintable(text));
        QCOMPARE(messages->shown.last().icon, Message::Icon::Warning);
        QCOMPARE(data.count(), 3999);
        const auto mobile = [&](const char *code) {
            return scalarSql(data.customers(), "SELECT C_MP FROM Customer WHERE C_code = ?", {QString::fromLatin1(code)})
                .value_or(QVariant())
                .toString();
        };
        QCOMPARE(mobile("1"), u"0812345678"_qs);
        QCOMPARE(mobile("3999"), u"0812345678"_qs);
        QCOMPARE(mobile("4000"), QString());
    }

    // The e-mail panel: To from the current customer, "All" from the list, the attachment from the
    // dialog, and "เมล์ ส่งเรียบร้อย" only after the mail client took the message.
    void mail()
    {
        CustomerFixture data;
        MessengerGuard messages;
        DesktopGuard desktop;
        data.addCustomer(u"ก"_qs, {{"email", "a@x.th"}});
        data.addCustomer(u"ข"_qs);
        data.addCustomer(u"ค"_qs, {{"email", "b@x.th"}});
        CustomerWindow w;
        MailPanel *panel = w.mailPanel();
        auto sender = std::make_unique<RecordingSender>();
        RecordingSender *recorded = sender.get();
        panel->setSender(std::move(sender));

        w.show();
        w.button(QStringLiteral("Command55"))->click();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->to->text(), QStringLiteral("b@x.th")); // the list runs by code, descending
        QVERIFY(w.button(QStringLiteral("Command1"))->isEnabled());

        panel->all->click();
        QCOMPARE(panel->to->text(), QStringLiteral(";b@x.th;a@x.th"));
        desktop->answers = {data.path() + QStringLiteral("/koo.mdb")};
        panel->attach->click();
        QCOMPARE(panel->attachment->text(), data.path() + QStringLiteral("/koo.mdb"));
        panel->cc->setText(QStringLiteral("boss@x.th"));
        panel->subject->setText(u"แจ้งกำหนดชำระ"_qs);
        panel->body->setPlainText(u"เรียนลูกค้า"_qs);

        recorded->failure = MailFailure{u"ไม่มีโปรแกรมอีเมล์"_qs, QStringLiteral("xdg-email: no method available")};
        panel->sendButton->click();
        QCOMPARE(messages->lastText(), u"ไม่มีโปรแกรมอีเมล์"_qs);
        QCOMPARE(messages->shown.last().details, QStringLiteral("xdg-email: no method available"));
        QVERIFY(panel->isVisible());

        recorded->failure.reset();
        panel->sendButton->click();
        QCOMPARE(messages->lastText(), u"เมล์ ส่งเรียบร้อย"_qs);
        QVERIFY(panel->isHidden());
        QCOMPARE(recorded->sent.size(), 2);
        const MailMessage &m = recorded->sent.last();
        QCOMPARE(m.to, QStringLiteral(";b@x.th;a@x.th"));
        QCOMPARE(m.cc, QStringLiteral("boss@x.th"));
        QCOMPARE(m.subject, u"แจ้งกำหนดชำระ"_qs);
        QCOMPARE(m.body, u"เรียนลูกค้า"_qs);
        QCOMPARE(m.attachment, data.path() + QStringLiteral("/koo.mdb"));

        // Opened again, the panel keeps its texts; cancelling the dialog empties the attachment.
        w.button(QStringLiteral("Command55"))->click();
        QCOMPARE(panel->subject->text(), u"แจ้งกำหนดชำระ"_qs);
        panel->attach->click();
        QVERIFY(panel->attachment->text().isEmpty());
    }

    // What the desktop's mail client is given: every address on its own, Thai text as it is.
    void mailClientArguments()
    {
        const MailMessage m{.to = u";a@x.th;b@x.th"_qs,
                            .cc = u"c@x.th"_qs,
                            .subject = u"เรื่อง & อื่น"_qs,
                            .body = u"บรรทัด\nสอง"_qs,
                            .attachment = u"/tmp/f.xlsx"_qs};
        QCOMPARE(DesktopMailSender::arguments(m),
                 (QStringList{u"--utf8"_qs, u"--cc"_qs, u"c@x.th"_qs, u"--subject"_qs, m.subject, u"--body"_qs, m.body,
                              u"--attach"_qs, m.attachment, u"a@x.th"_qs, u"b@x.th"_qs}));
        const QUrl url = DesktopMailSender::mailtoUrl(m);
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("a@x.th,b@x.th"));
        QVERIFY(url.toEncoded().contains("subject=%E0%B9%80"));
        QVERIFY(url.toEncoded().contains("%26"));
    }

    void mailClientRun_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("said"); // empty: handed over
        QTest::addColumn<QString>("details");
        // As xdg-email does: an option without its text is refused.
        const QByteArray refusesEmpty = "for a; do [ -z \"$a\" ] && { echo 'xdg-email: text argument missing for --body option' >&2;"
                                        " exit 1; }; done; exit 0";
        const QString email = u"xdg-email"_qs;
        QTest::newRow("no subject, no body") << email << "" << "" << refusesEmpty << "" << "";
        QTest::newRow("no body") << email << u"แจ้งกำหนดชำระ"_qs << "" << refusesEmpty << "" << "";
        QByteArray noClient;
        for (int i = 1; i <= 40; ++i)
            noClient += "echo '/usr/bin/xdg-open: 882: browser" + QByteArray::number(i) + ": not found' >&2; ";
        noClient += "exit 3";
        QTest::newRow("no mail program") << email << u"เรื่อง"_qs << u"เนื้อหา"_qs << noClient << u"ติดตั้งโปรแกรมอีเมล์"_qs
                                         << "browser40: not found";
        // Without xdg-email, the opener is given a mailto: URL; only its success counts as sent.
        const QByteArray opener = "case \"$1\" in mailto:a@x.th*) ;; *) exit 2;; esac; ";
        QTest::newRow("the opener finds no mail program")
            << u"xdg-open"_qs << u"เรื่อง"_qs << u"เนื้อหา"_qs
            << opener + "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3" << u"ติดตั้งโปรแกรมอีเมล์"_qs
            << "no method available";
        QTest::newRow("the opener hands it over") << u"xdg-open"_qs << u"เรื่อง"_qs << u"เนื้อหา"_qs << opener + "exit 0" << ""
                                                  << "";
    }
    // The mail client run for real (a stand-in xdg-email, or xdg-open where there is none): what
    // it refuses is never given, and its failure is a Thai sentence saying what to install, its
    // own output kept as the details.
    void mailClientRun()
    {
        QFETCH(QString, program);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QByteArray, script);
        QFETCH(QString, said);
        QFETCH(QString, details);
        FakeProgram installed(program, script);
        const std::optional<MailFailure> failure =
            DesktopMailSender().send({.to = u"a@x.th"_qs, .subject = subject, .body = body});
        QCOMPARE(failure.has_value(), !said.isEmpty());
        if (failure) {
            QVERIFY2(failure->text.contains(said), qPrintable(failure->text));
            QVERIFY(!failure->text.contains(u"xdg"_qs));
            QVERIFY(failure->details.contains(details));
        }
    }

    // The list exported on a machine with no program for workbooks: the file's name and folder
    // are said (the opener is a stand-in that finds nothing).
    void exportWithNoProgramIsSaid()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer(u"ก"_qs, {{"C_prename", "นาย"}});
        FakeProgram program("xdg-open", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3");
        CustomerWindow w;
        w.button(QStringLiteral("Command59"))->click();
        QTRY_COMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown.first().text, QStringLiteral("Export to Excel completed"));
        const Message &notice = messages->shown.last();
        QVERIFY(notice.text.contains(u"temp.xlsx"_qs));
        QVERIFY(notice.text.contains(QDir::toNativeSeparators(data.path())));
        QVERIFY(notice.details.contains(u"no method available"_qs));
        QVERIFY(QFile::exists(CustomerExcel::exportPath()));
    }
};

QTEST_MAIN(TestCustomerExchange)
#include "tst_customerexchange.moc"
