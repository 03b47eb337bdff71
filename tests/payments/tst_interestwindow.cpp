#include "payments/ui/interestwindow.h"

#include "app/demodata.h"
#include "common/session.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/sqlquery.h"
#include "common/thaitext.h"
#include "common/ui/datepicker.h"
#include "payments/ui/interestdesk.h"
#include "support/findchild.h"
#include "support/recordingmessenger.h"
#include "testcontracts.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

const QDate Today(2024, 6, 15);

} // namespace

// The interest window on contracts of every method: the run from the window, the days since the
// previous run, and the statements.
class TestInterestWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_folder;
    std::unique_ptr<MessengerGuard> m_messages;
    QPointer<InterestWindow> m_window;

    QSqlDatabase db() const { return Database::loan(); }
    template<typename W = QWidget>
    W *find(const char *name) const
    {
        return child<W>(m_window, QLatin1StringView(name));
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const Message &m : m_messages->get().shown)
            texts << m.text;
        return texts;
    }
    void open()
    {
        m_messages->get().shown.clear();
        m_window = new InterestWindow;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->show();
        for (const char *grid : {"DataGrid1", "DataGrid2"})
            new QAbstractItemModelTester(find<QTableView>(grid)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                         m_window);
    }
    void logRun(const QDate &when)
    {
        execSql(db(), "INSERT INTO Interest (\"when\", interes_cal, who, note) VALUES (?, '1', 'E01', '')", {IsoDate(when)});
    }

private slots:
    void initTestCase()
    {
        Clock::setNowSource([] { return QDateTime(Today, QTime(10, 0)); });
        m_folder = m_dir.filePath("demo") + "/";
        QCOMPARE(DemoData::make(m_folder), QString());
        QVERIFY(!Database::openDatabases(m_folder + "koo.mdb", m_folder + "QXcustomer.mdb"));
        m_messages = std::make_unique<MessengerGuard>();
    }
    void init()
    {
        execSql(db(), "DELETE FROM card");
        execSql(db(), "DELETE FROM Policy");
        execSql(db(), "DELETE FROM Interest");
        for (const char *method : {"0", "1", "2", "3", "4"})
            testcontracts::addContract(db(), QString::fromLatin1(method), QStringLiteral("เดือน"), Today);
        execSql(db(), "UPDATE Policy SET last_int_cal = ?, last_cal_after_pay = ?",
                {IsoDate(Today.addDays(-30)), IsoDate(Today.addDays(-100))});
        // An instalment of T-1-M not yet due.
        execSql(db(), "INSERT INTO card (Policy_no, pay_no, plan_date, YodYokMa, recv_no) VALUES ('T-1-M', 2, ?, 8000, '-')",
                {IsoDate(Today.addDays(20))});
        Session::reset();
        LoginState &login = Session::login();
        login.rights.tool = "อนุญาต";
        login.drivePath = m_folder;
        login.masterPassword = "master";
    }
    void cleanup() { delete m_window; }
    void cleanupTestCase()
    {
        m_messages.reset();
        Database::closeAll();
        Clock::setNowSource({});
    }

    // The first run ever, by a user without an operator code: the notice, the note, the run, the
    // closing; the code stays "ไม่ได้กำหนด".
    void firstRunFromTheWindow()
    {
        open();
        QCOMPARE(find<QTableView>("DataGrid1")->model()->rowCount(), 3);
        QCOMPARE(find<QLabel>("Label5")->text(), QString());
        QVERIFY(find<QFrame>("Frame1")->isHidden());
        find<QPushButton>("Command5")->click();
        QCOMPARE(messages(), QStringList{"โปรแกรมยังไม่รู้จำนวนวัน เนื่องจากนี่คือการปรับดอกเบี้ยครั้งแรก ตรวจวันที่ปรับดอกเบี้ยให้ถูกต้อง แล้วกด \"ปรับดอกเบี้ย\" หรือกด \"ยังไม่ปรับ\" เพื่อกลับไปแก้วันที่"});
        QVERIFY(find<QFrame>("Frame1")->isVisible());
        find<QLineEdit>("Text1")->setText("สิ้นเดือน");
        find<QPushButton>("Command1")->click();
        QCOMPARE(messages().last(), "ปรับดอกเบี้ยเรียบร้อย");
        QTRY_VERIFY(m_window.isNull());

        QCOMPARE(Session::login().currentEN, "ไม่ได้กำหนด");
        SqlQuery log(db(), "SELECT * FROM Interest");
        QVERIFY(log.next());
        QCOMPARE(log.value("when").toString(), IsoDate(Today));
        QCOMPARE(log.value("who").toString(), "ไม่ได้กำหนด");
        QCOMPARE(log.value("note").toString(), "สิ้นเดือน");
        QCOMPARE(scalarSql(db(), "SELECT Interest FROM card WHERE Policy_no = 'T-1-M' AND pay_no = 1")->toDouble(),
                 375.0); // 12.5 baht a day for 30 days
        QCOMPARE(scalarSql(db(), "SELECT Interest FROM card WHERE Policy_no = 'T-0-M'")->toDouble(), 150.0);

        // Opened again: the new run is the last of the history and the days count from it.
        open();
        QCOMPARE(find<QTableView>("DataGrid2")->model()->rowCount(), 1);
        QCOMPARE(find<QLabel>("Label5")->text(), "การปรับดอกเบี้ยครั้งนี้  ห่างจากการปรับครั้งก่อน เท่ากับ 0 วัน");
    }

    // Without a tools right of "อนุญาต" the window offers no run (hidden and disabled) and the run
    // itself refuses, pressed anyway from the hidden confirmation (disabled, enabled by force).
    void runNeedsTheToolsRight()
    {
        Session::login().rights.tool = "อ่านอย่างเดียว";
        open();
        QVERIFY(find<QPushButton>("Command5")->isHidden());
        QVERIFY(!find<QPushButton>("Command5")->isEnabled());
        QVERIFY(!find<QPushButton>("Command1")->isEnabled()); // on the closed confirmation panel
        find<QFrame>("Frame1")->setEnabled(true);
        find<QPushButton>("Command1")->click();
        QCOMPARE(messages(), QStringList{"สิทธิ์ของคุณไม่อนุญาตให้ปรับดอกเบี้ย"});
        QVERIFY(m_window);
        QVERIFY(InterestDesk(db()).run(Today, {}) == InterestDesk::RunEnd::NotRun);
        QCOMPARE(messages().size(), 2);
        QCOMPARE(scalarSql(db(), "SELECT COUNT(*) FROM Interest")->toInt(), 0);
    }

    // The run's date went unchecked: one dated 31/12/9999 charged millions of interest, one dated
    // before a contract's last run reversed it. Such dates are refused, one ahead of today is run
    // only once the user confirms it; nothing is logged or written otherwise.
    void runDateIsChecked_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("runs");
        QTest::newRow("before T-2-M's last run")
            << Today.addDays(-6)
            << "วันที่ปรับดอกเบี้ย 09/06/2024 อยู่ก่อนการปรับดอกเบี้ยครั้งล่าสุดของสัญญา T-2-M (10/06/2024) จึงคิดจำนวนวันไม่ได้"
               " กรุณาเลือกวันที่ตั้งแต่ 10/06/2024 เป็นต้นไป"
            << true << false;
        QTest::newRow("32 days ahead") << Today.addDays(32)
                                       << "วันที่ปรับดอกเบี้ย 17/07/2024 เลยวันนี้ไป 32 วัน ปรับดอกเบี้ยล่วงหน้าได้ไม่เกิน 31 วัน"
                                          " กรุณาเลือกวันที่ไม่เกิน 16/07/2024"
                                       << true << false;
        QTest::newRow("the last year") << QDate(9999, 12, 31)
                                       << "วันที่ปรับดอกเบี้ย 31/12/9999 เลยวันนี้ไป " + QString::number(Today.daysTo(QDate(9999, 12, 31)))
                + " วัน ปรับดอกเบี้ยล่วงหน้าได้ไม่เกิน 31 วัน กรุณาเลือกวันที่ไม่เกิน 16/07/2024"
                                       << true << false;
        const QString question = "วันที่ปรับดอกเบี้ย 16/07/2024 เป็นวันล่วงหน้า 31 วันจากวันนี้ ดอกเบี้ยและค่าธรรมเนียมจะคิดถึงวันนั้น"
                                 " ต้องการปรับดอกเบี้ยล่วงหน้าใช่หรือไม่";
        QTest::newRow("31 days ahead, not confirmed") << Today.addDays(31) << question << false << false;
        QTest::newRow("31 days ahead, confirmed") << Today.addDays(31) << question << true << true;
        QTest::newRow("on T-2-M's last run") << Today.addDays(-5) << "ปรับดอกเบี้ยเรียบร้อย" << true << true;
    }
    void runDateIsChecked()
    {
        QFETCH(QDate, date);
        QFETCH(QString, message);
        QFETCH(bool, yes);
        QFETCH(bool, runs);
        execSql(db(), "UPDATE Policy SET last_int_cal = ? WHERE Policy_no = 'T-2-M'", {IsoDate(Today.addDays(-5))});
        const auto interest = [this] {
            return scalarSql(db(), "SELECT Interest FROM card WHERE Policy_no = 'T-1-M' AND pay_no = 1")->toDouble();
        };
        const double before = interest();
        open();
        auto *picker = find<DatePicker>("DTPicker1");
        picker->setDate(date);
        emit picker->userChanged(picker->date());
        find<QPushButton>("Command5")->click();
        m_messages->get().answers = {yes ? Answer::Yes : Answer::No};
        find<QPushButton>("Command1")->click();
        m_messages->get().answers.clear();
        QVERIFY2(messages().contains(message), qPrintable(messages().join('\n')));
        QCOMPARE(scalarSql(db(), "SELECT COUNT(*) FROM Interest")->toInt(), runs ? 1 : 0);
        QCOMPARE(interest() != before, runs);
        if (!runs)
            QVERIFY(m_window && m_window->isVisible());
    }

    // Month-end dates typed into the run date as a clerk types them are those dates, whatever the
    // box showed; one that does not exist is refused and the box keeps its date.
    void typedRunDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date"); // invalid: refused
        QTest::newRow("31 days") << "31/05/2024" << QDate(2024, 5, 31);
        QTest::newRow("30 days") << "30/4/2024" << QDate(2024, 4, 30);
        QTest::newRow("leap February") << "29022024" << QDate(2024, 2, 29);
        QTest::newRow("no 31 in April") << "31/04/2024" << QDate();
        QTest::newRow("common February") << "29/02/2023" << QDate();
    }
    void typedRunDate()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        logRun(QDate(2024, 1, 31));
        open();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        auto *picker = find<DatePicker>("DTPicker1");
        picker->setFocus();
        QTest::keyClicks(picker, typed);
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(picker->date(), date.isValid() ? date : Today);
        QCOMPARE(find<QLabel>("Label5")->text(), InterestDesk::daysText(QDate(2024, 1, 31), picker->date()));
        QCOMPARE(messages().size(), date.isValid() ? 0 : 1);
    }

    // A lender runs May's interest in June after issuing a contract on 15 June: the new contract is
    // not one the run covers, so its issue date does not bound the run's date, and it is left as it is.
    void monthEndRunAfterANewContract()
    {
        execSql(db(), "UPDATE Policy SET last_int_cal = ?, last_cal_after_pay = ? WHERE Policy_no = 'T-2-M'",
                {IsoDate(Today), IsoDate(Today)});
        const auto interestOf = [this](const char *number) {
            return scalarSql(db(), "SELECT Interest FROM card WHERE Policy_no = ? AND pay_no = 1", {QString(number)})->toDouble();
        };
        const double newContract = interestOf("T-2-M");
        open();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        auto *picker = find<DatePicker>("DTPicker1");
        picker->setFocus();
        QTest::keyClicks(picker, "31/05/2024");
        find<QPushButton>("Command5")->click();
        find<QPushButton>("Command1")->click();
        QCOMPARE(messages().last(), "ปรับดอกเบี้ยเรียบร้อย");
        QCOMPARE(scalarSql(db(), "SELECT \"when\" FROM Interest")->toString(), "2024-05-31");
        QCOMPARE(interestOf("T-1-M"), 188.0); // 12.5 baht a day from 16 to 31 May, 187.5 rounded up
        QCOMPARE(interestOf("T-2-M"), newContract);
        QCOMPARE(scalarSql(db(), "SELECT last_int_cal FROM Policy WHERE Policy_no = 'T-2-M'")->toString(), IsoDate(Today));
    }

    void daysFromTheChosenRun()
    {
        logRun(Today.addDays(-10));
        logRun(Today.addDays(-3));
        open();
        QCOMPARE(find<QLabel>("Label5")->text(), "การปรับดอกเบี้ยครั้งนี้  ห่างจากการปรับครั้งก่อน เท่ากับ 3 วัน");
        auto *picker = find<DatePicker>("DTPicker1");
        picker->setDate(Today.addDays(2));
        emit picker->userChanged(picker->date());
        QVERIFY(find<QLabel>("Label5")->text().endsWith(" 5 วัน"));
        find<QTableView>("DataGrid2")->selectRow(0);
        QVERIFY(find<QLabel>("Label5")->text().endsWith(" 12 วัน"));

        auto *guide = find<QPushButton>("Command7");
        guide->click();
        QVERIFY(find<QWidget>("Frame2")->isVisible());
        QCOMPARE(guide->text(), "ออกจากแนะนำ");
        guide->click();
        QVERIFY(find<QWidget>("Frame2")->isHidden());
        QCOMPARE(guide->text(), "แนะนำ");
    }

    // The period runs from the last run to the day of printing, whatever date the picker shows;
    // the tick narrows only the summary. The statements render to PDF.
    void statements()
    {
        logRun(Today.addDays(-3));
        open();
        find<DatePicker>("DTPicker1")->setDate(Today.addDays(30));
        find<QCheckBox>("Check1")->setChecked(true);
        find<QPushButton>("Command3")->click();
        QCOMPARE(messages(), QStringList());
        const report::ReportEngine &engine = m_window->desk().engine();
        QCOMPARE(engine.formulas().slotTexts().value(0), "s_date = ' 12 มิถุนายน 2567'");
        QCOMPARE(engine.formulas().slotTexts().value(1), "e_date = ' 15 มิถุนายน 2567'");
        QCOMPARE(engine.formulas().slotTexts().value(2), "min_pay = 10");
        QCOMPARE(engine.connect(), ";pwd=master");
        QCOMPARE(engine.lastDocument().recordCount, 3);
        QVERIFY(QFile(engine.lastPdfPath()).size() > 0);

        execSql(db(), "UPDATE config_setting SET min_pay = 2.5");
        find<QPushButton>("Command4")->click();
        QCOMPARE(engine.formulas().slotTexts().value(2), "min_pay = 2.5");
        QVERIFY(engine.reportFile().endsWith("Statement2.rpt"));
        QCOMPARE(engine.lastDocument().detailRows().size(), 2); // T-1-M's next instalment is not due
        QVERIFY(QFile(engine.lastPdfPath()).size() > 0);
        find<QCheckBox>("Check1")->setChecked(false);
        find<QPushButton>("Command4")->click();
        QCOMPARE(engine.lastDocument().detailRows().size(), 3);
    }

    // After a run, each statement's heading gives the period its interest and fee were charged
    // for, as the run's note on the same page does, not the days from the run to the printing;
    // the summary gives it on each line. A brought-forward caption prints only with an amount.
    void statementsStateThePeriodCharged()
    {
        open();
        find<QPushButton>("Command5")->click();
        find<QPushButton>("Command1")->click();
        QTRY_VERIFY(m_window.isNull());
        Clock::setNowSource([] { return QDateTime(Today.addDays(3), QTime(10, 0)); });
        const auto restore = qScopeGuard([] { Clock::setNowSource([] { return QDateTime(Today, QTime(10, 0)); }); });
        open();
        find<QPushButton>("Command3")->click();
        QCOMPARE(messages(), QStringList());
        const report::ReportEngine &engine = m_window->desk().engine();
        const QString from = ThaiDate(Today.addDays(-100)).trimmed(), to = ThaiDate(Today).trimmed();
        const QList<QStringList> statements = engine.lastDocument().blockTexts();
        QCOMPARE(statements.size(), 3);
        int broughtForward = 0;
        for (const QStringList &page : statements) {
            const QString text = page.join('\n');
            QVERIFY2(text.contains("ดอกเบี้ยและค่าธรรมเนียม ตั้งแต่วันที่ " + from + " ถึงวันที่ " + to), qPrintable(text));
            QVERIFY2(text.contains("หมายเหตุ ดบ และ ธน ตั้งแต่วันที่ " + ShortDate(Today.addDays(-100)) + " ถึงวันที่ "
                                   + ShortDate(Today) + " รวม 100 วัน"),
                     qPrintable(text));
            // No principal is brought forward (0); interest is, on the two first instalments.
            QVERIFY2(!text.contains("เงินต้นยกมา"), qPrintable(text));
            broughtForward += text.contains("ดอกเบี้ยยกมา | ") ? 1 : 0;
        }
        QCOMPARE(broughtForward, 2);

        find<QPushButton>("Command4")->click();
        const report::ReportDocument &summary = engine.lastDocument();
        QCOMPARE(summary.columns[4].caption, "คิดตั้งแต่");
        QCOMPARE(summary.columns[5].caption, "คิดถึง");
        for (const QStringList &row : summary.detailRows())
            QCOMPARE(row.mid(4, 2), (QStringList{ShortDate(Today.addDays(-100)), ShortDate(Today)}));
        QVERIFY(summary.pageHeader[1].text.contains("ตามการปรับดอกเบี้ยวันที่" + ThaiDate(Today)));
    }

    void statementsWithoutARunPrintNothing()
    {
        open();
        find<QPushButton>("Command3")->click();
        find<QPushButton>("Command4")->click();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(m_window->desk().engine().reportFile(), QString());
    }

    // A statement print that fails closes the window; a summary that fails leaves it open.
    void missingReportFile()
    {
        logRun(Today);
        for (const char *file : {"Statement2.rpt", "Statement.rpt"}) {
            QVERIFY(QFile::rename(m_folder + file, m_folder + file + ".away"));
            open();
            find<QPushButton>(file == QLatin1StringView("Statement.rpt") ? "Command3" : "Command4")->click();
            QCOMPARE(messages().size(), 1);
            if (file == QLatin1StringView("Statement.rpt"))
                QTRY_VERIFY(m_window.isNull());
            else
                QVERIFY(m_window->isVisible());
            QVERIFY(QFile::rename(m_folder + file + ".away", m_folder + file));
            delete m_window;
        }
    }
};

QTEST_MAIN(TestInterestWindow)
#include "tst_interestwindow.moc"
