/*
 * Drives SummaryReportWindow against a demo loan book that is built once in initTestCase. The
 * clock is pinned to Today, DemoData writes the database files into a temporary folder, Database
 * opens them, and a MessengerGuard records every message shown. init gives each slot a reset
 * session and a new window, so options and typed values never carry over, and cleanup deletes that
 * window. Slots fill the pickers and boxes by object name and click Command1. They then read what
 * the desk's report engine got and rendered (file path, connect string, formula slots, and the
 * last document's rows and count) and compare it against counts taken by SQL straight from the
 * loan database.
 */
#include "payments/ui/summaryreportwindow.h"

#include "app/demodata.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/session.h"
#include "common/sqlquery.h"
#include "common/thaitext.h"
#include "common/ui/datepicker.h"
#include "common/ui/windowkeys.h"
#include "payments/ui/summaryreportdesk.h"
#include "support/findchild.h"
#include "support/recordingmessenger.h"

#include <QAction>
#include <algorithm>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

// The clock's now source returns this day at 10:00, so whatever the window treats as today is the
// same on every run.
const QDate Today(2024, 6, 15);

} // namespace

// The summary-report window on the demo lender's book: each option prints the rows its
// selection names, and the report renders.
class TestSummaryReportWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The demo folder with a trailing slash. login.drivePath is set to it, and report files are
    // expected at this folder plus their name.
    QString m_folder;
    // Created once and kept for the whole run, so it outlives every window; init clears its
    // recorded messages.
    std::unique_ptr<MessengerGuard> m_messages;
    // A QPointer, so it goes null when a window deletes itself, which
    // refusedWithoutTheReportsRight waits for. cleanup's delete of a null pointer does nothing.
    QPointer<SummaryReportWindow> m_window;

    template<typename W = QWidget>
    W *find(const char *name) const
    {
        // Looks a widget up by its objectName under the current window, so a renamed widget makes
        // these lookups fail.
        return child<W>(m_window, QLatin1StringView(name));
    }
    void choose(const char *option) { find<QRadioButton>(option)->click(); }
    void setDates(const QDate &start, const QDate &end)
    {
        find<DatePicker>("DTPicker1")->setDate(start);
        find<DatePicker>("DTPicker2")->setDate(end);
    }
    // Runs a scalar count on the loan database, giving an expected figure that does not depend on
    // the report engine.
    int count(const SqlStatement &sql, const QVariantList &values) const
    {
        return scalarSql(Database::loan(), sql, values)->toInt();
    }

private slots:
    void initTestCase()
    {
        Clock::setNowSource([] { return QDateTime(Today, QTime(10, 0)); });
        m_folder = m_dir.filePath("demo") + "/";
        // An empty string back means the demo data was written.
        QCOMPARE(DemoData::make(m_folder, 40, 60), QString());
        // A false result means both database files opened.
        QVERIFY(!Database::openDatabases(m_folder + "koo.mdb", m_folder + "QXcustomer.mdb"));
        m_messages = std::make_unique<MessengerGuard>();
    }
    void init()
    {
        // Resetting the session first keeps a rights change made in one slot, as in
        // refusedWithoutTheReportsRight, out of the next.
        Session::reset();
        LoginState &login = Session::login();
        login.drivePath = m_folder;
        // everyReport checks that the engine's connect string carries this password.
        login.masterPassword = "master";
        // Cleared here so message counts and lastText refer only to the current slot.
        m_messages->get().shown.clear();
        m_window = new SummaryReportWindow;
        // The window deletes itself when closed, and m_window then reads null.
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->show();
    }
    void cleanup() { delete m_window; }
    void cleanupTestCase()
    {
        // The guard is released and the databases closed before the clock goes back to its
        // default, which the empty function requests.
        m_messages.reset();
        Database::closeAll();
        Clock::setNowSource({});
    }

    // Opened on Option1 with today in both pickers; each option shows its date boxes and keeps
    // the dates and day counts.
    void optionsShowTheirDates()
    {
        QVERIFY(find<QRadioButton>("Option1")->isChecked());
        QCOMPARE(find<DatePicker>("DTPicker1")->date(), Today);
        QCOMPARE(find<DatePicker>("DTPicker2")->date(), Today);
        QCOMPARE(find<QLineEdit>("Text1")->text(), "1");
        setDates(Today.addDays(-5), Today.addDays(5));
        find<QLineEdit>("Text2")->setText("9");
        // Lists which of the six date and day-count widgets are visible after each option switch.
        const auto shown = [this] {
            QStringList names;
            for (const char *name : {"Label1", "DTPicker1", "Label2", "DTPicker2", "Text1", "Text2"})
                if (find(name)->isVisible())
                    names << QString::fromLatin1(name);
            return names;
        };
        // Option3 hides both pickers and their labels; Option7 keeps only the start picker and its
        // label.
        choose("Option3");
        QCOMPARE(shown(), (QStringList{"Text1", "Text2"}));
        choose("Option2");
        QCOMPARE(shown(), (QStringList{"Label1", "DTPicker1", "Label2", "DTPicker2", "Text1", "Text2"}));
        choose("Option7");
        QCOMPARE(shown(), (QStringList{"Label1", "DTPicker1", "Text1", "Text2"}));
        // Hidden widgets keep their values: the end date set earlier survives a switch to an
        // option that hides it, and so does Text2.
        QCOMPARE(find<DatePicker>("DTPicker2")->date(), Today.addDays(5));
        QCOMPARE(find<QLineEdit>("Text2")->text(), "9");
        QCOMPARE(find<QRadioButton>("Option5")->toolTip(), "กำหนดชำระอยู่ในช่วงที่กำหนด เหมาะสำหรับแบบที่ 1 และ 2 (คำนวนดอกทุกวันที่)");
    }

    // A date typed as the box shows it, separators included, is that date, whether the box was
    // clicked or its text selected with Ctrl+A first.
    void datesTypedAsShown()
    {
        WindowKeys::install();
        choose("Option2");
        m_window->activateWindow();
        // Key clicks reach the boxes only once the window is active; the wait fails the slot if it
        // never becomes active.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        for (const char *name : {"DTPicker1", "DTPicker2"}) {
            auto *box = find<DatePicker>(name);
            auto *text = box->findChild<QLineEdit *>();
            // Clicks 4 pixels in, at half height. DTPicker1 takes the typing from there, while
            // DTPicker2 first has its text selected with Ctrl+A.
            QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
            if (name == QByteArrayView("DTPicker2"))
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, "01/07/2026");
            // Tab leaves the box, so the typed text is taken before date() is read.
            QTest::keyClick(box, Qt::Key_Tab);
            QCOMPARE(box->date(), QDate(2026, 7, 1));
        }
    }

    // Each report selects exactly the rows its formula names (counted here by hand), gets its
    // formula values and renders.
    void everyReport_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("heading"); // the first page header line
        // The demo's contracts start up to a year back; the window of dates covers half of them.
        const QDate start = Today.addDays(-120), later = Today.addDays(60);
        // s and e are the ISO bounds for every counting query. e matches the end date that
        // everyReport sets, Today plus 20.
        const QString s = IsoDate(start), e = IsoDate(Today.addDays(20));
        // c binds s and e to two placeholders. A query that needs no dates, such as Option3's,
        // still uses both through '? <> ?', which holds because s differs from e.
        const auto c = [&](const SqlStatement &sql) { return scalarSql(Database::loan(), sql, {s, e})->toInt(); };
        // The overdue reports count back from DTPicker1 alone: a later date finds the coming instalments.
        const auto from = [&](const SqlStatement &sql) { return scalarSql(Database::loan(), sql, {IsoDate(later), e})->toInt(); };
        QTest::newRow("Option1") << "Option1" << "Report1.rpt" << start
                                 << c("SELECT COUNT(*) FROM card WHERE substr(pay_date, 1, 10) BETWEEN ? AND ?")
                                 << "การชำระเงินประจำวัน ตามวันที่ชำระ";
        QTest::newRow("Option2") << "Option2" << "Report1.rpt" << start
                                 << c("SELECT COUNT(*) FROM card WHERE substr(SystemDateIs, 1, 10) BETWEEN ? AND ?")
                                 << "การชำระเงินประจำวัน ตามวันที่ทำรายการ";
        QTest::newRow("Option9") << "Option9" << "Report1S.rpt" << start
                                 << c("SELECT COUNT(*) FROM card WHERE substr(pay_date, 1, 10) BETWEEN ? AND ?")
                                 << "การชำระเงินประจำวัน กรุ๊ปตามสัญญา";
        QTest::newRow("Option6") << "Option6" << "Report2.rpt" << start
                                 << c("SELECT COUNT(*) FROM Policy WHERE substr(Policy_date, 1, 10) BETWEEN ? AND ?")
                                 << "การออกสัญญาเงินกู้ประจำวัน";
        // Closed accounts skip rows still marked '-' and top-up rows, the same rule that
        // closedAccountsListTheirReceipts checks in detail.
        QTest::newRow("Option4")
            << "Option4" << "Report5_new.rpt" << start
            << c("SELECT COUNT(*) FROM query2 WHERE substr(Close_date, 1, 10) BETWEEN ? AND ? AND P_status = 0"
                 " AND recv_no <> '-' AND recv_no <> 'กู้เพิ่ม'")
            << "รายงานลูกหนี้ปิดบัญชี";
        QTest::newRow("Option5")
            << "Option5" << "Report6_new.rpt" << start
            << c("SELECT COUNT(*) FROM query2 WHERE substr(plan_date, 1, 10) BETWEEN ? AND ? AND recv_no = '-'"
                 " AND P_status <> 0")
            << "รายงานประมาณการ การชำระเงิน";
        QTest::newRow("Option3") << "Option3" << "Report4_new.rpt" << start
                                 << c("SELECT COUNT(*) FROM query2 WHERE ? <> ? AND recv_no <> '-' AND P_status <> 0")
                                 << "รายงานสรุปการชำระคืน";
        // Ten days from Text1 / Text2, counted back from DTPicker1 (the end date is hidden).
        QTest::newRow("Option7")
            << "Option7" << "Report7_new.rpt" << later
            << from("SELECT COUNT(*) FROM query2 WHERE julianday(?) - julianday(substr(plan_date, 1, 10)) >= 10"
                    " AND ? <> '' AND recv_no = '-' AND interes_cal <> '4' AND P_status <> 0")
            << "รายงานลูกหนี้เลยกำหนดชำระ";
        QTest::newRow("Option8")
            << "Option8" << "Report7_new.rpt" << later
            << from("SELECT COUNT(*) FROM query2 WHERE julianday(?) - julianday(substr(last_pay, 1, 10)) >= 10"
                    " AND ? <> '' AND recv_no = '-' AND interes_cal <> '4' AND P_status <> 0")
            << "รายงานลูกหนี้ค้างชำระดอกเบี้ย";
    }
    void everyReport()
    {
        QFETCH(QString, option);
        QFETCH(QString, file);
        QFETCH(QDate, start);
        QFETCH(int, expected);
        QFETCH(QString, heading);
        // Guards against an empty demo book, where a count of zero would also match a report that
        // selects nothing.
        QVERIFY2(expected > 0, "the demo book has no such rows");
        setDates(start, Today.addDays(20));
        find<QLineEdit>("Text1")->setText("10");
        find<QLineEdit>("Text2")->setText("10 วัน");
        // Option names are plain ASCII object names, so toLatin1 loses nothing.
        choose(option.toLatin1().constData());
        find<QPushButton>("Command1")->click();
        // No message text means the print went through; an error would leave its text here.
        QCOMPARE(m_messages->get().lastText(), QString());
        const report::ReportEngine &engine = m_window->desk().engine();
        // The report file is looked up in the data folder that init sets as drivePath.
        QCOMPARE(engine.reportFile(), m_folder + file);
        QCOMPARE(engine.connect(), ";pwd=master");
        QCOMPARE(engine.formulas().slotTexts().value(0), "s_date = '" + ThaiDate(start) + "'");
        // The end date is Today + 20 = 5 July 2024, and the Thai year is 2024 + 543 = 2567, with
        // the same leading space as the start.
        QCOMPARE(engine.formulas().slotTexts().value(1), "e_date = ' 5 กรกฎาคม 2567'");
        const report::ReportDocument &doc = engine.lastDocument();
        QCOMPARE(doc.recordCount, expected);
        QCOMPARE(doc.pageHeader.first().text, heading);
        // A non-empty PDF shows that the document was rendered to disk and not only assembled.
        QVERIFY(QFile(engine.lastPdfPath()).size() > 0);
    }

    // The forecast counts each contract's principal once, at its first instalment listed, however
    // many of its instalments fall in the period; the footer says so.
    void forecastCountsThePrincipalOncePerContract()
    {
        const QDate start = Today, end = Today.addDays(30);
        const QVariantList range = {IsoDate(start), IsoDate(end)};
        // rows counts every unpaid instalment in the next 30 days; contracts counts the distinct
        // policies among them. rows must exceed contracts, or a per-row total could not be told
        // apart from a per-contract one.
        const int rows = count(SqlStatement("SELECT COUNT(*) FROM query2 WHERE substr(plan_date, 1, 10) BETWEEN ? AND ?"
                                            " AND recv_no = '-' AND P_status <> 0"),
                               range);
        const int contracts = count(SqlStatement("SELECT COUNT(DISTINCT Policy_no) FROM query2 WHERE substr(plan_date, 1, 10)"
                                                 " BETWEEN ? AND ? AND recv_no = '-' AND P_status <> 0"),
                                    range);
        QVERIFY2(rows > contracts, "the demo book lists no contract twice in the period");
        // owed sums YodYokMa only at each contract's lowest pay_no inside the range. range + range
        // fills the four placeholders: the outer pair first, then the inner pair.
        const double owed = scalarSql(Database::loan(),
                                      "SELECT SUM(YodYokMa) FROM query2 q WHERE substr(plan_date, 1, 10) BETWEEN ? AND ?"
                                      " AND recv_no = '-' AND P_status <> 0 AND pay_no = (SELECT MIN(pay_no) FROM query2 r"
                                      " WHERE r.Policy_no = q.Policy_no AND substr(r.plan_date, 1, 10) BETWEEN ? AND ?"
                                      " AND r.recv_no = '-' AND r.P_status <> 0)",
                                      range + range)
                                ->toDouble();
        setDates(start, end);
        choose("Option5");
        find<QPushButton>("Command1")->click();
        const report::ReportDocument &doc = m_window->desk().engine().lastDocument();
        QCOMPARE(doc.recordCount, rows);
        // Index of the principal column; its caption is checked before its total is read.
        const int principal = 5;
        QCOMPARE(doc.columns[principal].caption, "เงินต้นคงเหลือ");
        // Takes the last Total row in the body and fails if there is none.
        const auto total = std::find_if(doc.body.crbegin(), doc.body.crend(),
                                        [](const report::ReportDocument::Row &r) { return r.kind == report::ReportDocument::Row::Kind::Total; });
        QVERIFY(total != doc.body.crend());
        // Thousands separators are stripped so that the printed total compares as a number with
        // owed.
        QCOMPARE(QString(total->cells[principal]).remove(u',').toDouble(), owed);
        QCOMPARE(doc.body.last().line.text, "รวมเงินต้นคงเหลือ นับสัญญาละครั้ง ที่งวดแรกของสัญญาในรายงาน");
    }

    // A contract paid off lists the receipts it was paid with: not the unpaid row the last payment
    // leaves, nor a top-up; its count and the report's count those receipts.
    void closedAccountsListTheirReceipts()
    {
        // The demo's closed contracts were paid off by their borrowers' last receipts.
        const QString number = scalarSql(Database::loan(), "SELECT Policy_no FROM Policy WHERE P_status = 0 LIMIT 1")->toString();
        QVERIFY2(!number.isEmpty(), "the demo book has no closed contract");
        // Close_date carries more than a date; its first ten characters are the ISO day, as in the
        // substr calls of the counting queries.
        const QDate closed = QDate::fromString(
            scalarSql(Database::loan(), "SELECT Close_date FROM Policy WHERE Policy_no = ?", {number})->toString().left(10),
            Qt::ISODate);
        QVERIFY(closed.isValid());
        // receipts counts this contract's paid rows, the figure its group's count line must show.
        const int receipts = count("SELECT COUNT(*) FROM card WHERE Policy_no = ? AND recv_no <> '-'", {number});
        // all counts the receipts of every contract closed that day, because the report may list
        // other contracts closed on the same date; it is the grand total.
        const int all = count("SELECT COUNT(*) FROM query2 WHERE P_status = 0 AND substr(Close_date, 1, 10) = ?"
                              " AND recv_no <> '-'",
                              {IsoDate(closed)});
        // Adds an unpaid row and a top-up row to the contract (pay_no 900 and 901), so the report
        // has both kinds to skip.
        execSql(Database::loan(), "INSERT INTO card (Policy_no, pay_no, recv_no) VALUES (?, 900, '-'), (?, 901, 'กู้เพิ่ม')",
                {number, number});
        // The guard deletes both rows when the slot ends, pass or fail, so later slots see the
        // demo book unchanged.
        const auto removed = qScopeGuard([] { execSql(Database::loan(), "DELETE FROM card WHERE pay_no IN (900, 901)"); });
        setDates(closed, closed);
        choose("Option4");
        find<QPushButton>("Command1")->click();
        const report::ReportDocument &doc = m_window->desk().engine().lastDocument();
        QCOMPARE(doc.recordCount, all);
        // Column 2 of each detail row holds the receipt number; neither '-' nor the top-up mark
        // may appear there.
        for (const QStringList &row : doc.detailRows())
            QVERIFY2(row[2] != "-" && row[2] != "กู้เพิ่ม", qPrintable(row.join(';')));
        QStringList texts;
        for (const report::ReportDocument::Row &row : doc.body)
            if (row.kind == report::ReportDocument::Row::Kind::Text)
                texts << row.line.text;
        // The contract's group opens with a text line that starts with its number, and the next
        // text line gives its count.
        const qsizetype header = texts.indexOf(QRegularExpression("^สัญญา " + QRegularExpression::escape(number) + " .*"));
        QVERIFY(header >= 0);
        QCOMPARE(texts.value(header + 1), QString("รวม %1 งวด").arg(receipts));
        QCOMPARE(texts.last(), QString("รวมทั้งสิ้น %1 รายการ").arg(all));
    }

    // The overdue reports print each row's days past the due date and since the last payment,
    // counted to the report's date; each row has at least the days asked for in its own column.
    void overdueReportsPrintTheDays_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("dateColumn");
        QTest::addColumn<int>("daysColumn");
        // Each option reads its own date column and the day column beside it.
        QTest::newRow("Option7") << "Option7" << 3 << 4;
        QTest::newRow("Option8") << "Option8" << 5 << 6;
    }
    void overdueReportsPrintTheDays()
    {
        QFETCH(QString, option);
        QFETCH(int, dateColumn);
        QFETCH(int, daysColumn);
        const QDate asOf = Today.addDays(60);
        // The same day, 60 days ahead, is used as start and end, so the days are counted to that
        // date.
        setDates(asOf, asOf);
        find<QLineEdit>("Text1")->setText("10");
        find<QLineEdit>("Text2")->setText("10");
        choose(option.toLatin1().constData());
        find<QPushButton>("Command1")->click();
        const report::ReportDocument &doc = m_window->desk().engine().lastDocument();
        QVERIFY(doc.recordCount > 0);
        QCOMPARE(doc.columns[4].caption, "เลยกำหนด(วัน)");
        QCOMPARE(doc.columns[6].caption, "ไม่ได้ชำระ(วัน)");
        for (const report::ReportDocument::Row &row : doc.body) {
            if (row.kind != report::ReportDocument::Row::Kind::Detail)
                continue;
            // The printed days must equal the exact gap from the row's dd/MM/yyyy date to asOf and
            // be at least the threshold of 10.
            const QDate from = QDate::fromString(row.cells[dateColumn], "dd/MM/yyyy");
            QCOMPARE(row.cells[daysColumn], QString::number(from.daysTo(asOf)));
            QVERIFY(row.cells[daysColumn].toInt() >= 10);
        }
    }

    void overdueReportsReadTheSetting()
    {
        choose("Option8");
        // A NULL setting gives FALSE and 1 gives TRUE. The same window reads the setting again on
        // each print, not only when it opens.
        execSql(Database::loan(), "UPDATE config_setting SET Cal_Int_Follow = NULL");
        find<QPushButton>("Command1")->click();
        QCOMPARE(m_window->desk().engine().formulas().slotTexts().value(3), "IntYokMa = 'FALSE'");
        execSql(Database::loan(), "UPDATE config_setting SET Cal_Int_Follow = 1");
        find<QPushButton>("Command1")->click();
        QCOMPARE(m_window->desk().engine().formulas().slotTexts().value(3), "IntYokMa = 'TRUE'");
        // Another report clears the slot.
        choose("Option1");
        find<QPushButton>("Command1")->click();
        // Slot 3 is emptied rather than keeping the value from the previous print.
        QCOMPARE(m_window->desk().engine().formulas().slotTexts().value(3), QString());
    }

    // A report file gone from the data folder: the message, and the window stays as it was.
    void missingReportFile()
    {
        // Report2.rpt is moved back before any check, so a failed assertion cannot leave later
        // slots without it.
        QVERIFY(QFile::rename(m_folder + "Report2.rpt", m_folder + "Report2.bak"));
        choose("Option6");
        find<QPushButton>("Command1")->click();
        QVERIFY(QFile::rename(m_folder + "Report2.bak", m_folder + "Report2.rpt"));
        // Exactly one message: the failure is reported once.
        QCOMPARE(m_messages->get().shown.size(), 1);
        const Message &m = m_messages->get().shown.first();
        QVERIFY(m.text.startsWith(SummaryReportDesk::PrintFailed));
        QCOMPARE(m.title, "พบข้อผิดพลาด");
        QCOMPARE(m.icon, Message::Icon::Critical);
        // After the failure the window neither closes nor changes its option.
        QVERIFY(m_window->isVisible());
        QVERIFY(find<QRadioButton>("Option6")->isChecked());
    }

    void refusedWithoutTheReportsRight()
    {
        // The window made by init is deleted first, so a new one is built under the restricted
        // right.
        delete m_window;
        // This window has no WA_DeleteOnClose, yet QTRY_VERIFY waits for the QPointer to go null,
        // which shows the window deletes itself after its one refusal message.
        Session::login().rights.rs = "ไม่อนุญาต";
        m_window = new SummaryReportWindow;
        m_window->show();
        QCOMPARE(m_messages->get().shown.size(), 1);
        QTRY_VERIFY(m_window.isNull());
    }
};

QTEST_MAIN(TestSummaryReportWindow)
#include "tst_summaryreportwindow.moc"
