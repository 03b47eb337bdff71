/*
 * Tests the printer settings window and the cash drawer's port check. Most tests seed Printer_tb,
 * config_setting or employee through Database::loan(), build a PrinterSettingsWindow from a list
 * of printer names, and drive its child widgets by object name. They then call the window's save
 * or change method directly and read the database back to see what was stored. A MessengerGuard
 * records each message the window shows so its text can be compared. init and cleanup run around
 * every test function, so each test starts on a newly opened folder with no window left over from
 * the one before.
 */
#include "admin/employeestore.h"
#include "admin/store/cashdrawer.h"
#include "admin/ui/printersettingswindow.h"
#include "common/session.h"

#include "common/database.h"
#include "common/sqlquery.h"
#include "support/findchild.h"
#include "support/recordingmessenger.h"
#include "support/shareddatabases.h"
#include "toolsuser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using namespace vonu;

namespace {

// Reads every Printer_tb row in rowid order and joins its eight columns with '|', so a whole row
// can be compared as one string; toString turns a NULL into an empty string, so NULL and '' read
// alike here.
QStringList storedRows()
{
    SqlQuery rows(Database::loan(),
                  "SELECT report_name, Printer_name, Printer_index, OffsetLeft, Preview, Recv_cfg,"
                  " Interes_cal, recv_style FROM Printer_tb ORDER BY rowid");
    QStringList out;
    while (rows.next()) {
        QStringList values;
        // The 8 must match the number of columns the SELECT names.
        for (int i = 0; i < 8; ++i)
            values << rows.record().value(i).toString();
        out << values.join(u'|');
    }
    return out;
}

} // namespace

class TestPrinterSettings : public QObject
{
    Q_OBJECT

    FreshDataFolders m_folders;

private slots:
    void init() { openAsToolsUser(m_folders); }
    void cleanup() { closeEveryWindow(); }

    // Rows show in report-name order and are saved back into the rows they came from; an emptied
    // box keeps its column, a paper width other than 2 to 4 shows and saves as A4.
    // (The rows' names sort before the program's reports, which the window adds after them.)
    void reportRowsRoundTrip()
    {
        // The rows are inserted B, A, C, so insertion order differs from the window's name order;
        // the save must find each shown row's own stored row again.
        execSql(Database::loan(), "INSERT INTO Printer_tb VALUES ('B Receipt', 'Old', '0', '10', 0, 1, '2', 1)");
        execSql(Database::loan(), "INSERT INTO Printer_tb VALUES ('A Card', NULL, NULL, NULL, 1, 0, NULL, 3)");
        execSql(Database::loan(), "INSERT INTO Printer_tb VALUES ('C Statement', 'Kept', '1', '', 0, 0, '', NULL)");
        MessengerGuard messages;
        PrinterSettingsWindow w({"HP LaserJet", "Epson TM"});
        // The program's reports are added as rows when the window opens, so the count is the three
        // seeded rows plus one for each of those reports.
        QCOMPARE(w.reportRowCount(), 3 + int(PrinterStore::programReports().size()));
        QCOMPARE(child<QLabel>(&w, "Label1(0)")->text(), QString("A Card"));
        QCOMPARE(child<QLabel>(&w, "Label1(1)")->text(), QString("B Receipt"));
        QVERIFY(child<QRadioButton>(&w, "Option12(0)")->isChecked()); // 3: 64 mm
        QVERIFY(child<QRadioButton>(&w, "Option5(1)")->isChecked());  // 1: A4
        QVERIFY(child<QRadioButton>(&w, "Option5(2)")->isChecked());  // empty: A4
        QVERIFY(child<QCheckBox>(&w, "Check1(0)")->isChecked());
        QVERIFY(child<QCheckBox>(&w, "Check5(1)")->isChecked());

        // Before any row is clicked the list writes into the first row.
        QCOMPARE(w.currentRow(), 0);
        // usePrinter copies the combo's choice into the current row: its name goes into the
        // printer box and its index into Printer_index, as A Card's saved "HP LaserJet|0" shows.
        child<QComboBox>(&w, "Combo1")->setCurrentIndex(0);
        w.usePrinter();
        QCOMPARE(child<QLineEdit>(&w, "Text1(0)")->text(), QString("HP LaserJet"));
        // Clicking a row's printer box makes it the list's row.
        QTest::mouseClick(child(&w, "Text1(1)"), Qt::LeftButton);
        QCOMPARE(w.currentRow(), 1);
        child<QComboBox>(&w, "Combo1")->setCurrentIndex(1);
        w.usePrinter();
        // C Statement's printer box is emptied, yet its stored printer "Kept" survives in the
        // expected row.
        child<QLineEdit>(&w, "Text1(2)")->clear();
        child<QRadioButton>(&w, "Option2(0)")->click();
        child<QLineEdit>(&w, "Text3(0)")->setText("5");
        // Ticks C Statement's Recv_cfg box, turning its stored 0 into 1.
        child<QCheckBox>(&w, "Check5(2)")->click();

        QVERIFY(w.saveReportRows());
        QCOMPARE(messages->lastText(), QString("Configuration Saved"));
        // Only the seeded rows are compared, in rowid order. A Card gets offset 5 from Text3(0)
        // and paper code 2 from Option2(0); B Receipt's width 1 was shown as A4 and comes back as
        // 5, the A4 code.
        QCOMPARE(storedRows().mid(0, 3),
                 (QStringList{"B Receipt|Epson TM|1|10|0|1|2|5", "A Card|HP LaserJet|0|5|1|0||2", "C Statement|Kept|1||0|1||5"}));
    }

    // A folder whose printer table lacks some of the program's reports gets a row for each when
    // the window opens (no printer, A4); rows already there stay as they are.
    void openingAddsTheMissingReports()
    {
        // PolicySum is one of the program's reports, so opening must leave this row exactly as it
        // is.
        execSql(Database::loan(), "INSERT INTO Printer_tb VALUES ('PolicySum', 'HP', '0', '3', 1, 0, '', 2)");
        const QStringList reports = PrinterStore::programReports();
        // Report names are stored without the ".rpt" ending.
        QVERIFY(reports.contains("PolicySum") && reports.contains("recvform") && !reports.contains("recvform.rpt"));
        {
            PrinterSettingsWindow w({"HP"});
            // The seeded PolicySum row and the added rows together give exactly one row per
            // report, so no report was added twice.
            QCOMPARE(w.reportRowCount(), int(reports.size()));
        }
        QCOMPARE(storedRows().first(), QString("PolicySum|HP|0|3|1|0||2"));
        // A row added on opening has no printer name, index -1, offset 0, preview and Recv_cfg
        // off, no Interes_cal and paper code 5 (A4).
        QCOMPARE(storedRows().filter(QRegularExpression("^recvform\\|")), QStringList{"recvform||-1|0|0|0||5"});
        // Once every report has its row, a further call returns 0.
        QCOMPARE(PrinterStore::addMissingReports(Database::loan()), 0);
    }

    // The preferences page stores its own columns and leaves the lender's kind, the first
    // witness and the tax number alone.
    void preferencesKeepOtherSettings()
    {
        // com_kon, payan_one and Tax_no are set to values the preferences page must not change,
        // beside the columns it does edit.
        execSql(Database::loan(),
                "UPDATE config_setting SET com_kon = 1, payan_one = 'พยาน', Tax_no = '0123',"
                " Backup_alert = 0, Backup_duration = 7, need_customer = 1");
        MessengerGuard messages;
        // An empty printer list still builds the window.
        PrinterSettingsWindow w(QStringList{});
        QCOMPARE(child<QLineEdit>(&w, "Text16")->text(), QString("7"));
        QVERIFY(child<QCheckBox>(&w, "Check6")->isChecked());
        child<QCheckBox>(&w, "Check3")->setChecked(true);
        child<QCheckBox>(&w, "Check6")->setChecked(false);
        // In the expected row Backup_alert and allow_zero become 1, and need_customer becomes 0
        // from unticking Check6.
        child<QCheckBox>(&w, "Check18")->setChecked(true);
        // "3.5" is not a whole number and "1e999" overflows a double. Each is refused with the
        // same message, and the later check shows neither was stored.
        for (const char *days : {"3.5", "1e999"}) { // beyond the range ended the program
            child<QLineEdit>(&w, "Text16")->setText(days);
            QVERIFY(!w.savePreferences());
            QCOMPARE(messages->lastText(), QString("เตือนการสำรองข้อมูลทุก ต้องเป็นจำนวนเต็ม"));
        }
        child<QLineEdit>(&w, "Text16")->setText("14");
        // Text4 is stored in Run_invoice.
        child<QLineEdit>(&w, "Text4")->setText("3");
        QVERIFY(w.savePreferences());
        QCOMPARE(messages->lastText(), QString("Configuration Saved"));
        SqlQuery row(Database::loan(),
                     "SELECT com_kon, payan_one, Tax_no, Backup_alert, Backup_duration, need_customer,"
                     " allow_zero, Run_invoice FROM config_setting");
        QVERIFY(row.next());
        QStringList values;
        for (int i = 0; i < 8; ++i)
            values << row.record().value(i).toString();
        // The first three values are the seeded ones, untouched by the save.
        QCOMPARE(values, (QStringList{"1", "พยาน", "0123", "1", "14", "0", "1", "3"}));
    }

    // The password change acts on the logged-in employee: the old password exactly, a new one
    // that is not empty (blanks are a password), stored as a hash.
    void passwordChange_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("works"); // the password that logs in afterwards
        QTest::newRow("changed") << "Secret" << "New 1" << "Your Password changed." << "New 1";
        QTest::newRow("blanks are a password") << "Secret" << "   " << "Your Password changed." << "   ";
        // The old password is compared with case taken into account, so "secret" is refused and
        // "Secret" still logs in.
        QTest::newRow("old in another case") << "secret" << "New 1" << "Current Password you entered is not correct"
                                             << "Secret";
        QTest::newRow("empty new") << "Secret" << "" << "Empty Passsword is now allow" << "Secret";
    }
    void passwordChange()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, message);
        QFETCH(QString, works);
        EmployeeStore store(Database::loan());
        // Two employees share one password so the test can show that only the logged-in one
        // changes.
        for (const char *code : {"other", "me"})
            store.add({.code = code,
                       .name = code,
                       .policy = "",
                       .card = "",
                       .tool = "",
                       .blacklist = "",
                       .bk = "",
                       .rs = "",
                       .sp1 = "",
                       .admin = false},
                      "Secret");
        // The window changes the password of the employee named by currentEN.
        Session::login().currentEN = "me";
        MessengerGuard messages;
        PrinterSettingsWindow w(QStringList{});
        child<QLineEdit>(&w, "Text5")->setText(oldPassword);
        child<QLineEdit>(&w, "Text6")->setText(newPassword);
        QCOMPARE(child<QLineEdit>(&w, "Text6")->echoMode(), QLineEdit::Password);
        w.changePassword();
        // Every case, accepted or refused, shows exactly one message.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), message);
        QVERIFY(store.login("me", works).outcome == EmployeeStore::LoginOutcome::Ok);
        // After a change the old password must stop working.
        if (works != "Secret")
            QVERIFY(store.login("me", "Secret").outcome != EmployeeStore::LoginOutcome::Ok);
        QVERIFY(store.login("other", "Secret").outcome == EmployeeStore::LoginOutcome::Ok);
        // The stored value is an Argon2id hash string whether the change was made or refused.
        QVERIFY(scalarSql(Database::loan(), "SELECT PWD FROM employee WHERE EN = 'me'")->toString().startsWith("$argon2id$"));
        // A wrong old password empties the old-password box.
        if (message.startsWith("Current"))
            QCOMPARE(child<QLineEdit>(&w, "Text5")->text(), QString());
    }

    void cashDrawerPorts_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("device"); // empty: refused
        QTest::newRow("1") << "1" << "/dev/ttyS0";
        // Blanks around the number are accepted. Port n maps to /dev/ttyS(n-1), so 16 gives
        // ttyS15.
        QTest::newRow("16") << " 16 " << "/dev/ttyS15";
        // Only 1 to 16 are accepted; 0, 17, a name and a path are all refused.
        QTest::newRow("0") << "0" << "";
        QTest::newRow("17") << "17" << "";
        QTest::newRow("text") << "COM1" << "";
        QTest::newRow("path") << "../../tmp/x" << "";
    }
    void cashDrawerPorts()
    {
        QFETCH(QString, port);
        QFETCH(QString, device);
        // devicePath returns an optional; value_or(QString()) turns a refusal into the empty
        // string the data rows use.
        QCOMPARE(CashDrawer::devicePath(port).value_or(QString()), device);
    }
};

QTEST_MAIN(TestPrinterSettings)
#include "tst_printersettings.moc"
