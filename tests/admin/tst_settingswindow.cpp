/*
 * Tests SettingsWindow, the editor of the config_setting row, opened through showSingleWindow on a
 * folder that init prepares before each test. Tests seed columns with SQL, open the window, set
 * boxes by object name, then call save() or click the Save button, Command3. They read the result
 * back through SettingsRow, and a MessengerGuard records any message shown. Refusal messages are
 * the box's label followed by a rule text, so the constants below hold the shared tails. Other
 * tests check the layout on small screens, the penalty-table tick boxes and their buttons, and
 * that counters taken while the window is open survive its save.
 */
#include "admin/settingsrow.h"
#include "admin/ui/penaltytablewindow.h"
#include "admin/ui/settingswindow.h"
#include "common/session.h"

#include "common/database.h"
#include "common/singlewindow.h"
#include "common/sqlquery.h"
#include "support/findchild.h"
#include "support/recordingmessenger.h"
#include "support/shareddatabases.h"
#include "toolsuser.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace vonu;

namespace {

// Loads the row afresh on each call so it sees what the last save wrote; it dereferences without a
// check, so config_setting must hold a row.
QVariant stored(const QString &column)
{
    return SettingsRow::load(Database::loan())->value(column);
}

// Each tail starts with a space because it follows the box label in the message.
const QString Mend = QStringLiteral(" กรุณาแก้ไขให้ถูกต้อง");
const QString RateRange = QStringLiteral(" ต้องเป็นตัวเลข ตั้งแต่ 0 ถึง 1,000 (ค่าที่เกิน 1,000 ไม่มีผู้ให้กู้ใช้)") + Mend;
const QString ChargeRange = QStringLiteral(" ต้องเป็นตัวเลข ตั้งแต่ 0 ถึง 100,000 (ค่าที่เกิน 100,000 ไม่มีผู้ให้กู้ใช้)") + Mend;
const QString CounterRange =
    QStringLiteral(" ต้องเป็นจำนวนเต็ม ตั้งแต่ 1 ถึง 999,999,999 (ค่าที่เกิน 999,999,999 ไม่มีผู้ให้กู้ใช้)") + Mend;
const QString ModeChoice = QStringLiteral(" ต้องเป็นแบบที่โปรแกรมมี คือ 0, 1, 2, 3 หรือ 4 (ดูคำอธิบายแต่ละแบบด้านล่าง)") + Mend;

} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

    FreshDataFolders m_folders;

private slots:
    void init()
    {
        const QString folder = openAsToolsUser(m_folders);
        Session::login().rights.blacklist = QStringLiteral("อนุญาต");
        Session::login().drivePath = folder + u'/';
        // A new book's row holds only its counters; a save needs the calculation modes too.
        execSql(Database::loan(), "UPDATE config_setting SET Int_Cal_Daily = '0', Int_Cal_Weekly = '1', Int_Cal_Monthly = '3'");
    }
    void cleanup() { closeEveryWindow(); }

    // Each coded column opens on the option its code (or any other value) stands for, and saving
    // stores that option's code; a tax type outside 1 to 4 selects nothing and is kept.
    void codedColumnsAreNormalised_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown"); // the option selected, empty for none
        QTest::addColumn<QString>("saved");
        // 7 is not one of recv_cfg's codes 1 to 3, so Option3 is shown and 3 is saved; an empty
        // value does the same.
        QTest::newRow("recv_cfg 7") << "recv_cfg" << QVariant("7") << "Option3" << "3";
        QTest::newRow("recv_cfg 2") << "recv_cfg" << QVariant("2") << "Option2" << "2";
        QTest::newRow("recv_cfg empty") << "recv_cfg" << QVariant() << "Option3" << "3";
        // An empty Policy_use shows Option10 and saves 2.
        QTest::newRow("Policy_use empty") << "Policy_use" << QVariant("") << "Option10" << "2";
        QTest::newRow("Policy_use 1") << "Policy_use" << QVariant("1") << "Option9" << "1";
        // A TAX_Type of 9 checks none of the four options, and the save writes 9 back unchanged.
        QTest::newRow("TAX_Type 9") << "TAX_Type" << QVariant("9") << "" << "9";
        QTest::newRow("TAX_Type 4") << "TAX_Type" << QVariant("4") << "Option16" << "4";
        QTest::newRow("Cal_Int_Follow empty") << "Cal_Int_Follow" << QVariant() << "Option20" << "0";
        // The text "True" is read as code 1.
        QTest::newRow("Cal_Int_Follow True") << "Cal_Int_Follow" << QVariant("True") << "Option19" << "1";
        QTest::newRow("percent Bank empty") << "Percent_Plub_Select_Bank" << QVariant() << "Option7" << "0";
        QTest::newRow("percent Finance 1") << "Percent_Plub_Select_Finance" << QVariant(1) << "Option15" << "1";
    }
    void codedColumnsAreNormalised()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QFETCH(QString, saved);
        // An older file may hold "True" in a number column; the server's typed column cannot.
        if (testsOnServer() && value == QVariant("True"))
            QSKIP("a number column on the server holds no text");
        // withName places the column in the statement only from the listed names. The value is
        // bound as a parameter, so an empty QVariant stores NULL.
        execSql(Database::loan(),
                SqlStatement::withName("UPDATE config_setting SET {name} = ?", column,
                                       {"recv_cfg", "Policy_use", "TAX_Type", "Cal_Int_Follow", "Percent_Plub_Select_Bank",
                                        "Percent_Plub_Select_Finance"}),
                {value});
        MessengerGuard messages;
        auto *w = showSingleWindow<SettingsWindow>();
        const QStringList group = column == "recv_cfg" ? QStringList{"Option1", "Option2", "Option3"}
            : column == "Policy_use"                   ? QStringList{"Option9", "Option10"}
            : column == "TAX_Type"                     ? QStringList{"Option18", "Option13", "Option17", "Option16"}
            : column == "Cal_Int_Follow"               ? QStringList{"Option19", "Option20"}
            : column == "Percent_Plub_Select_Bank"     ? QStringList{"Option12", "Option7"}
                                                       : QStringList{"Option15", "Option14"};
        // Exactly the expected option is checked, and none is checked when shown is empty.
        for (const QString &option : group)
            QCOMPARE(child<QRadioButton>(w, option)->isChecked(), option == shown);
        QVERIFY(w->save());
        QCOMPARE(stored(column).toString(), saved);
        // A valid save shows no message.
        QVERIFY(messages->shown.isEmpty());
    }

    // A row that holds only its counters and calculation modes saves the described defaults and
    // nothing else.
    void emptyRowSavesTheDefaults()
    {
        MessengerGuard messages;
        auto *w = showSingleWindow<SettingsWindow>();
        child<QRadioButton>(w, "Option5")->click(); // the legend of modes stores nothing
        QVERIFY(w->save());
        SqlQuery row(Database::loan(), "SELECT * FROM config_setting");
        QVERIFY(row.next());
        // A new book's counters each hold 1.
        const QStringList counters = {"Run_Policy", "Run_Policy2", "Run_Policy3", "Run_Recv", "Run_Recv2", "Run_VAT"};
        const QMap<QString, QString> defaults = {{"Int_Cal_Daily", "0"},
                                                 {"Int_Cal_Weekly", "1"},
                                                 {"Int_Cal_Monthly", "3"},
                                                 {"recv_cfg", "3"},
                                                 {"Policy_use", "2"},
                                                 {"Cal_Int_Follow", "0"},
                                                 {"Percent_Plub_Select_Bank", "0"},
                                                 {"Percent_Plub_Select_Finance", "0"}};
        // Every column is checked: counters hold 1, the listed columns hold their defaults, and
        // all others must still be NULL. A save must therefore not write zeros or empty text into
        // columns nobody set.
        for (int i = 0; i < row.record().count(); ++i) {
            // The server keeps names in lower case, and there the row number is a column.
            const QString column = row.record().fieldName(i);
            const QVariant value = row.record().value(i);
            // Names are matched without regard to case because the server keeps them in lower
            // case.
            const auto named = std::find_if(defaults.keyBegin(), defaults.keyEnd(),
                                            [&](const QString &key) { return key.compare(column, Qt::CaseInsensitive) == 0; });
            if (column == "rowid")
                continue;
            if (counters.contains(column, Qt::CaseInsensitive))
                QCOMPARE(value.toInt(), 1);
            else if (named != defaults.keyEnd())
                QCOMPARE(value.toString(), defaults[*named]);
            else
                QVERIFY2(value.isNull(), qPrintable(column));
        }
    }

    // Typed values reach their columns with their column's type; numbers show in their text form.
    void typedValuesAreStored()
    {
        execSql(Database::loan(), "UPDATE config_setting SET B_interest_rate = 15, Pre_Recv1 = 'RC-', Run_Recv = 41");
        MessengerGuard messages;
        auto *w = showSingleWindow<SettingsWindow>();
        // 15 shows as "15" and 41 as "41".
        QCOMPARE(child<QLineEdit>(w, "Text19")->text(), QString("15"));
        QCOMPARE(child<QLineEdit>(w, "Text15")->text(), QString("41"));
        child<QLineEdit>(w, "Text19")->setText("12.5");
        child<QLineEdit>(w, "Text24")->setText("ใบเสร็จ-");
        // Emptying Text29 stores NULL in min_pay rather than an empty string or zero.
        child<QLineEdit>(w, "Text29")->setText("");
        child<QLineEdit>(w, "Text34")->setText("นายสมชาย");
        // Check5 is stored in recv_TTonly.
        child<QCheckBox>(w, "Check5")->click();
        // Clicking the Save button takes the same path as save().
        QTest::mouseClick(child<QPushButton>(w, "Command3"), Qt::LeftButton);
        // The rate arrives as the number 12.5, not as text.
        QCOMPARE(stored("B_interest_rate"), QVariant(12.5));
        QCOMPARE(stored("Pre_Recv1").toString(), QString("ใบเสร็จ-"));
        QVERIFY(stored("min_pay").isNull());
        QCOMPARE(stored("payan_one").toString(), QString("นายสมชาย"));
        QCOMPARE(stored("recv_TTonly").toInt(), 1);
        // Run_Recv keeps its seeded 41 after the save.
        QCOMPARE(stored("Run_Recv").toInt(), 41);
    }

    // On a screen smaller than the panels (1280 x 800 less a window frame) the panels scroll,
    // and Save and the examples button stay in view at the window's foot.
    void buttonsStayInViewOnASmallScreen()
    {
        MessengerGuard messages;
        auto *w = showSingleWindow<SettingsWindow>();
        w->resize(1230, 720);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        // The minimum size fits the small window, so the layout can shrink that far instead of
        // spilling past it.
        QVERIFY(w->minimumSizeHint().width() <= 1230 && w->minimumSizeHint().height() <= 720);
        for (const char *name : {"Command3", "Command2"}) {
            const auto *button = child<QPushButton>(w, name);
            // The button's visible region covers its whole rectangle, so no part of it is clipped.
            QCOMPARE(button->visibleRegion().boundingRect(), button->rect());
            // The button also lies wholly inside the window.
            QVERIFY(w->rect().contains(QRect(button->mapTo(w, QPoint()), button->size())));
        }
    }

    // On a screen 1366 pixels wide every column of panels is in view: nothing needs a sideways
    // scroll (the penalty-table buttons of the third column were beyond the edge).
    void panelsFitAScreen1366PixelsWide()
    {
        MessengerGuard messages;
        auto *w = showSingleWindow<SettingsWindow>();
        const auto *scroll = w->findChild<QScrollArea *>();
        QVERIFY(scroll);
        // The panels' minimum width plus a vertical scroll bar must fit in 1366 pixels, since a
        // vertical bar may appear.
        QCOMPARE_LE(scroll->widget()->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width(), 1366);
    }

    // On a narrower screen (1280 x 800, or the test's own) the panels take fewer columns and the
    // page scrolls down only: the third column was cut at the screen's edge ("ตาราง" read "ตารา").
    void panelsFitTheScreenTheyOpenOn()
    {
        MessengerGuard messages;
        auto *w = showSingleWindow<SettingsWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const auto *scroll = w->findChild<QScrollArea *>();
        QVERIFY(scroll);
        // The window is no wider than its screen's usable area.
        QCOMPARE_LE(w->width(), w->screen()->availableGeometry().width());
        // A horizontal maximum of 0 means there is nothing to scroll sideways.
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        for (const QPushButton *table : w->findChildren<QPushButton *>())
            if (table->text() == u"ตาราง")
                QCOMPARE_GE(table->width(), table->fontMetrics().horizontalAdvance(table->text()));
    }

    // A receipt number taken while the window is open is not given back by its save.
    void countersTakenMeanwhileAreKept()
    {
        MessengerGuard messages;
        auto *w = showSingleWindow<SettingsWindow>();
        // The window loaded Run_Recv as 1, and this takeNext moves the stored value to 2 behind
        // its back.
        QCOMPARE(SettingsRow::takeNext(Database::loan(), "Run_Recv"), 1);
        child<QLineEdit>(w, "Text19")->setText("9");
        QVERIFY(w->save());
        // The save does not write back the 1 the window loaded, and the edited rate is still
        // stored.
        QCOMPARE(stored("Run_Recv").toInt(), 2);
        QCOMPARE(stored("B_interest_rate").toDouble(), 9.0);
    }

    // A box holding what no lender means is refused, naming the box and the values it takes:
    // nothing is stored, the window stays open with the user's edits and the focus on that box.
    void boxesRefuseWhatNoLenderMeans_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The expected message is the label as the window names the box, followed by the rule
        // tail.
        QTest::newRow("rate as text") << "Text19" << "12a" << "ข้อกำหนดสำหรับแบบ ต้นลดดอกลด : อัตราดอกเบี้ย ร้อยละ" + RateRange;
        QTest::newRow("rate -3") << "Text1" << "-3" << "ข้อกำหนดสำหรับแบบ ดอกคงที่ : อัตราดอกเบี้ย ร้อยละ" + RateRange;
        QTest::newRow("rate a billion") << "Text20" << "1000000000" << "ข้อกำหนดสำหรับแบบ ต้นลดดอกลด : ค่าธรรมเนียม ร้อยละ" + RateRange;
        QTest::newRow("penalty percent")
            << "Text18" << "-1" << "ข้อกำหนดสำหรับแบบ ต้นลดดอกลด : ค่าปรับ รายวัน %ต่อปีของยอดค้าง" + RateRange;
        QTest::newRow("days per month -5") << "Text40" << "-5" << "หนึ่งเดือนมี ต้องเป็นตัวเลข ตั้งแต่ 1 ถึง 31" + Mend;
        QTest::newRow("days per month 0") << "Text40" << "0" << "หนึ่งเดือนมี ต้องเป็นตัวเลข ตั้งแต่ 1 ถึง 31" + Mend;
        QTest::newRow("mode x") << "Text38(1)" << "x" << "แบบที่เลือก รายวัน" + ModeChoice;
        QTest::newRow("mode 9") << "Text38(3)" << "9" << "แบบที่เลือก รายเดือน" + ModeChoice;
        QTest::newRow("mode emptied") << "Text38(2)" << ""
                                      << "แบบที่เลือก รายสัปดาห์ ว่างไม่ได้: ต้องเป็นแบบที่โปรแกรมมี คือ 0, 1, 2, 3 หรือ 4 "
                                         "(ดูคำอธิบายแต่ละแบบด้านล่าง)" + Mend;
        QTest::newRow("counter with a fraction") << "Text15" << "7.5" << "ใบเสร็จ(รัน) บ/ช1" + CounterRange;
        QTest::newRow("counter 0") << "Text11" << "0" << "สัญญา(รัน) รายวัน" + CounterRange;
        QTest::newRow("counter emptied") << "Text25" << "" << "ใบกำกับภาษี(รัน) ว่างไม่ได้:" + CounterRange;
        // Grouped thousands such as "1,000" are not read as a number.
        QTest::newRow("grouped thousands") << "Text6" << "1,000" << "ค่าติดตามทวงถาม" + ChargeRange;
        QTest::newRow("beyond the range") << "Text6" << "1e999" << "ค่าติดตามทวงถาม" + ChargeRange; // ended the program
        // Thai digits are refused.
        QTest::newRow("Thai digits") << "Text15" << "๑๐๐" << "ใบเสร็จ(รัน) บ/ช1" + CounterRange;
    }
    void boxesRefuseWhatNoLenderMeans()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        MessengerGuard messages;
        // QPointer becomes null if the window is deleted, so the later check can tell that it
        // stayed open.
        QPointer<SettingsWindow> w = showSingleWindow<SettingsWindow>();
        // payan_one is edited too; its staying NULL shows that the refused save stored nothing at
        // all.
        child<QLineEdit>(w, "Text34")->setText("พยาน");
        child<QLineEdit>(w, box)->setText(text);
        QVERIFY(!w->save());
        QCOMPARE(messages->lastText(), message);
        QVERIFY(w && w->isVisible());
        QCOMPARE(child<QLineEdit>(w, box)->text(), text);
        // Focus moves to the refused box.
        QCOMPARE(w->focusWidget(), child<QLineEdit>(w, box));
        QVERIFY(stored("payan_one").isNull());
    }

    // A value stored before that no lender means is shown as it is and refused at the next save,
    // never rewritten unseen; a penalty percent the step table replaces is not in effect and
    // kept.
    void storedValuesOutsideTheRangeAreShownAndRefused_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::newRow("days per month -5") << "Day_Per_Month" << QVariant(-5) << "Text40" << "-5" << true;
        QTest::newRow("mode x") << "Int_Cal_Daily" << QVariant("x") << "Text38(1)" << "x" << true;
        QTest::newRow("mode empty") << "Int_Cal_Monthly" << QVariant() << "Text38(3)" << "" << true;
        // 1e9 is shown as plain digits, not in exponent form.
        QTest::newRow("rate a billion") << "F_interest_rate" << QVariant(1e9) << "Text1" << "1000000000" << true;
        QTest::newRow("fixed day 40") << "NextPayOn" << QVariant(40) << "Text42" << "40" << true;
        // With PlubAsTable set, the bank daily percent is not in effect, so the -1 is shown, kept
        // and not refused.
        QTest::newRow("percent replaced by the table") << "P_Plub_Daily_Bank" << QVariant(-1) << "Text18" << "-1" << false;
    }
    void storedValuesOutsideTheRangeAreShownAndRefused()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        // PlubAsTable is set for every row so the last case's percent is replaced by the table.
        execSql(Database::loan(), "UPDATE config_setting SET PlubAsTable = 1");
        execSql(Database::loan(),
                SqlStatement::withName("UPDATE config_setting SET {name} = ?", column,
                                       {"Day_Per_Month", "Int_Cal_Daily", "Int_Cal_Monthly", "F_interest_rate", "NextPayOn",
                                        "P_Plub_Daily_Bank"}),
                {value});
        MessengerGuard messages;
        QPointer<SettingsWindow> w = showSingleWindow<SettingsWindow>();
        QCOMPARE(child<QLineEdit>(w, box)->text(), shown);
        child<QLineEdit>(w, "Text34")->setText("พยาน");
        QCOMPARE(w->save(), !refused);
        QCOMPARE(messages->shown.size(), refused ? 1 : 0);
        // In every case the column keeps its stored value: a refused save writes nothing, and an
        // accepted one leaves an out-of-range value it does not check untouched.
        QCOMPARE(stored(column).toString(), value.toString()); // kept as it was
        // payan_one is stored exactly when the save is accepted.
        QCOMPARE(stored("payan_one").isNull(), refused);
        if (refused)
            QCOMPARE(w->focusWidget(), child<QLineEdit>(w, box));
    }

    void failedSaveKeepsTheWindow()
    {
        MessengerGuard messages;
        QPointer<SettingsWindow> w = showSingleWindow<SettingsWindow>();
        child<QLineEdit>(w, "Text19")->setText("8");
        // Deleting the row after the window opened makes the save fail at the database; one error
        // message with this title is shown, and the window stays open with its edits.
        execSql(Database::loan(), "DELETE FROM config_setting");
        QVERIFY(!w->save());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].title, QString("พบข้อผิดพลาด"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(child<QLineEdit>(w, "Text19")->text(), QString("8"));
    }

    // The table tick box of a family switches its three table buttons on and its three percent
    // boxes off, as soon as the window opens and whenever it is clicked.
    void tableTickBoxSwitchesItsFamily()
    {
        execSql(Database::loan(), "UPDATE config_setting SET PlubAsTable = 1, PlubAsTable_Finance = 0");
        MessengerGuard messages;
        auto *w = showSingleWindow<SettingsWindow>();
        // Check7 governs the bank family's buttons and boxes, and Check8 the finance family's.
        const QStringList bankButtons = {"Command1", "Command4", "Command5"}, bankBoxes = {"Text18", "Text35", "Text14"};
        const QStringList financeButtons = {"Command6", "Command7", "Command8"}, financeBoxes = {"Text36", "Text37", "Text41"};
        auto expect = [&](bool bankTable, bool financeTable) {
            for (const QString &b : bankButtons)
                QCOMPARE(child(w, b)->isEnabled(), bankTable);
            for (const QString &b : bankBoxes)
                QCOMPARE(child(w, b)->isEnabled(), !bankTable);
            for (const QString &b : financeButtons)
                QCOMPARE(child(w, b)->isEnabled(), financeTable);
            for (const QString &b : financeBoxes)
                QCOMPARE(child(w, b)->isEnabled(), !financeTable);
        };
        // On opening, the enabled state follows the stored PlubAsTable and PlubAsTable_Finance.
        expect(true, false);
        child<QCheckBox>(w, "Check7")->click();
        expect(false, false);
        child<QCheckBox>(w, "Check8")->click();
        expect(false, true);
        QVERIFY(w->save());
        // The saved ticks follow the clicks, not the values the window opened with.
        QCOMPARE(stored("PlubAsTable").toInt(), 0);
        QCOMPARE(stored("PlubAsTable_Finance").toInt(), 1);
    }

    // A step table holds percentages: a family's table tick selects "%ต่อปีของยอดค้าง" and "บาท/วัน"
    // clears it; a row stored with the table tick alone opens on the percentage a new contract takes.
    void tableTickGoesWithThePercentage()
    {
        execSql(Database::loan(), "UPDATE config_setting SET PlubAsTable = 1, Percent_Plub_Select_Bank = 0,"
                                  " PlubAsTable_Finance = 0, Percent_Plub_Select_Finance = 0");
        MessengerGuard messages;
        auto *w = showSingleWindow<SettingsWindow>();
        // Option12 is shown although Percent_Plub_Select_Bank is stored as 0, because PlubAsTable
        // is set.
        QVERIFY(child<QRadioButton>(w, "Option12")->isChecked());
        // Choosing Option7 clears the bank table tick, which disables its table button.
        child<QRadioButton>(w, "Option7")->click();
        QVERIFY(!child<QCheckBox>(w, "Check7")->isChecked());
        QVERIFY(!child(w, "Command1")->isEnabled());
        // Ticking the finance table box selects the percentage option, Option15, which is saved as
        // 1.
        child<QCheckBox>(w, "Check8")->click();
        QVERIFY(child<QRadioButton>(w, "Option15")->isChecked());
        QVERIFY(w->save());
        QCOMPARE(stored("PlubAsTable").toInt(), 0);
        QCOMPARE(stored("Percent_Plub_Select_Bank").toInt(), 0);
        QCOMPARE(stored("PlubAsTable_Finance").toInt(), 1);
        QCOMPARE(stored("Percent_Plub_Select_Finance").toInt(), 1);
        QVERIFY(messages->shown.isEmpty());
    }

    void tableButtonsOpenTheirTables()
    {
        execSql(Database::loan(), "UPDATE config_setting SET PlubAsTable = 1, PlubAsTable_Finance = 1");
        MessengerGuard messages;
        auto *w = showSingleWindow<SettingsWindow>();
        const QList<std::pair<QString, QString>> buttons = {
            {"Command1", "Plub_Daily"},         {"Command4", "Plub_Weekly"},         {"Command5", "Plub_Monthly"},
            {"Command6", "Plub_Daily_Finance"}, {"Command7", "Plub_Weekly_Finance"}, {"Command8", "Plub_Monthly_Finance"}};
        // The single PenaltyTableWindow is opened on each button's table in turn. Its title
        // contains the table name, and the hand-over tag carries that name too.
        for (const auto &[button, table] : buttons) {
            child<QPushButton>(w, button)->click();
            PenaltyTableWindow *tables = singleWindow<PenaltyTableWindow>();
            QVERIFY(tables->isVisible());
            QCOMPARE(tables->table(), table);
            QVERIFY(tables->windowTitle().contains(table));
            QCOMPARE(Session::handOver().callerTag, table);
        }
        QVERIFY(messages->shown.isEmpty());
    }

    void backupReminderDaysFollowTheTickBox()
    {
        execSql(Database::loan(), "UPDATE config_setting SET Backup_alert = 0, Backup_duration = 7");
        MessengerGuard messages;
        auto *w = showSingleWindow<SettingsWindow>();
        // The reminder-days box stays disabled while Backup_alert is stored as 0.
        QVERIFY(!child(w, "Text16")->isEnabled());
        child<QCheckBox>(w, "Check1")->click();
        QVERIFY(child(w, "Text16")->isEnabled());
        child<QLineEdit>(w, "Text16")->setText("3");
        QVERIFY(w->save());
        QCOMPARE(stored("Backup_alert").toInt(), 1);
        QCOMPARE(stored("Backup_duration").toInt(), 3);
    }

    void missingExamplesWorkbook()
    {
        MessengerGuard messages;
        auto *w = showSingleWindow<SettingsWindow>();
        // Command2 is the examples button; with no workbook found, it shows this message.
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(messages->lastText(), QString("ไม่พบไฟล์"));
    }
};

// Widgets are used, so QTEST_MAIN provides a GUI application.
QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
