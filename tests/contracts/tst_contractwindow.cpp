/*
 * Drives ContractWindow end to end through a WindowTestBed that init creates fresh for each test
 * and data row, and cleanup destroys. Windows are opened from the main menu's buttons (Command14
 * daily, Command1 weekly, Command4 monthly) or shown directly after filling Session::handOver. The
 * driver helpers then reach child widgets by object name to type, click and read them. Messages
 * the window raises are recorded by the bed and compared as text lists. Settings rows in the loan
 * database are changed by SQL before a window opens, so each test sets up the database first and
 * opens the window second.
 */
#include "contractwindowdriver.h"

#include "common/dates.h"
#include "common/enterpressesbutton.h"
#include "common/numbers.h"
#include "common/twips.h"
#include "contracts/contractterms.h"
#include "contracts/ui/partypanel.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace vonu;
using namespace driver;

namespace {
// The same refusal as ParseInterestMethod, trailing blank included, which the window raises for a
// bad mode typed into Text6.
const QString ModeMessage = QStringLiteral("แบบการคำนวนดอกไม่ถูกต้อง (0-4 เท่านั้น) ");
// The bed's fixed date; the window's default dates are compared against it.
const QDate Today = WindowTestBed::Today;
} // namespace

// The contract window, opened from the main menu's new-loan buttons, up to its calculators,
// amount lent and rates panel.
class TestContractWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowTestBed> m_bed;

    // Keeps only the texts, so a comparison checks the count and order of messages but ignores
    // titles and icons.
    QStringList messages() const
    {
        QStringList texts;
        for (const Message &m : m_bed->messages().shown)
            texts << m.text;
        return texts;
    }

    // A new monthly contract past its confirmation panel, in calculation mode `mode`.
    ContractWindow *monthlyContract(const QString &mode, const char *button = "Command4")
    {
        // Opens the window from the menu, overrides the mode in Text6, then presses Command38 (the
        // confirmation panel's OK) to start the contract. The default button opens a monthly loan.
        ContractWindow *w = newLoan(button);
        set(w, "Text6", mode);
        click(w, "Command38");
        return w;
    }

private slots:
    // Installed once for the whole run; the Enter-key tests below depend on it.
    void initTestCase() { EnterPressesButton::install(); } // as the program does at start-up
    // A new bed for every test function and data row, so nothing it holds carries over between
    // rows.
    void init() { m_bed = std::make_unique<WindowTestBed>(); }
    void cleanup() { m_bed.reset(); }

    void newLoanFromTheMainMenu_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode"); // the kind's mode in the settings row
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("ownNumber");
        QTest::addColumn<QString>("rates"); // interest, fee
        QTest::addColumn<QString>("penalty");
        QTest::addColumn<int>("firstDue"); // days after the contract date
        // Finance families take the receipt prefix "A" of tax type 1 before the counter.
        QTest::newRow("daily") << "Command14" << "0" << u"วัน"_qs << "57-11-01-0123" << "A0123" << "12 1" << "5" << 1;
        // Mode 2 is a Bank mode, so the own number is the bare counter with no "A" prefix. The
        // number's third field is the period code, the same "02" that PeriodFromPrefix reads as
        // weekly.
        QTest::newRow("weekly") << "Command1" << "2" << u"สัปดาห์"_qs << "57-11-02-05" << "05" << "15 0" << "8" << 7;
        QTest::newRow("monthly") << "Command4" << "1" << u"เดือน"_qs << "57-11-03-012" << "A012" << "12 1" << "10" << 30;
    }
    void newLoanFromTheMainMenu()
    {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        // Set beforehand so the check further down proves the window clears it on opening.
        Session::handOver().callerTag = "bill_find1";
        ContractWindow *w = newLoan(qPrintable(button));
        QVERIFY(w->isVisible());
        // The window title is the caption of the mode stored in the settings for this kind.
        const QString caption = ModeCaption(*ParseInterestMethod(mode));
        QCOMPARE(w->windowTitle(), caption);
        QFETCH(QString, word);
        QCOMPARE(text(w, "Combo2"), word);
        QVERIFY(control(w, "Frame12")->isVisible());
        QCOMPARE(text(w, "Text6"), mode);
        QCOMPARE(text(w, "Label18"), caption);
        QCOMPARE(date(w, "DTPicker4"), Today);
        // The window publishes the mode into the hand-over and clears the caller tag.
        QCOMPARE(Session::handOver().intCalMode, mode);
        QCOMPARE(Session::handOver().callerTag, QString());
        // The calculators are offered once the contract is started.
        for (const char *cal : {"Command42", "Command43", "Command4"})
            QVERIFY(!control(w, cal)->isEnabled());
        // Only mode 0 renames the rate caption, which matches CheckOpeningMode's rateCaption.
        QCOMPARE(text(w, "Label2_1"), mode == "0" ? u"ดบ.ต่อวัน/ธน.ต่อวัน"_qs : u"ดบ / ธน ต่อวัน"_qs);

        // The issue date may differ from today: the number keeps today's year and month.
        setDate(w, "DTPicker4", QDate(2014, 12, 1));
        // OK hides the confirmation frame, enables the calculators and issues the numbers and
        // defaults checked below.
        click(w, "Command38");
        QVERIFY(!control(w, "Frame12")->isVisible());
        for (const char *cal : {"Command42", "Command43", "Command4"})
            QVERIFY(control(w, cal)->isEnabled());
        QFETCH(QString, number);
        QFETCH(QString, ownNumber);
        QCOMPARE(text(w, "T_0"), number);
        QCOMPARE(text(w, "T_67"), ownNumber);
        QFETCH(QString, rates);
        // The interest and fee rates are joined with one blank, e.g. "12 1".
        QCOMPARE(text(w, "T_57") + ' ' + text(w, "T_58"), rates);
        QFETCH(QString, penalty);
        QCOMPARE(text(w, "T_59"), penalty);
        QVERIFY(!ticked(w, "Check4") && !ticked(w, "Check5"));
        QCOMPARE(text(w, "T_1"), u"สมชาย ใจดี"_qs);
        QCOMPARE(text(w, "T_3"), u"วิไล พิมพ์ดี"_qs);
        QCOMPARE(text(w, "T_60") + ' ' + text(w, "T_61") + ' ' + text(w, "T_62"), QStringLiteral("100 50 500"));
        QCOMPARE(text(w, "T_64"), u"เชียงใหม่"_qs);
        QCOMPARE(text(w, "T_71") + ' ' + text(w, "T_72"), QStringLiteral("2.5% 1%"));
        QVERIFY(ticked(w, "Check2"));
        QVERIFY(!ticked(w, "Check3"));
        QVERIFY(ticked(w, "Option6"));
        // The amount lent starts at 0 because nothing is requested yet.
        QCOMPARE(text(w, "T_4"), QStringLiteral("0"));
        // The contract date takes the issue date chosen on the panel, not Today. The first due
        // date is one period step later, e.g. weekly gives 2014-12-08.
        QCOMPARE(date(w, "DTPicker1"), QDate(2014, 12, 1));
        QFETCH(int, firstDue);
        QCOMPARE(date(w, "DTPicker3"), QDate(2014, 12, 1).addDays(firstDue));
        // On a new contract only Command3 (the save, as the overflow test's save row shows) is
        // enabled of these three.
        QVERIFY(!control(w, "Command2")->isEnabled());
        QVERIFY(!control(w, "Command18")->isEnabled());
        QVERIFY(control(w, "Command3")->isEnabled());
        // A normal start raises no message at all.
        QVERIFY(messages().isEmpty());
    }

    // The penalty defaults by the family's settings: a table wins over a percentage.
    void penaltyDefaults_data()
    {
        // A fragment of an SQL SET clause; an empty one keeps the bed's defaults.
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<bool>("table");
        QTest::addColumn<QString>("penalty");
        QTest::addColumn<bool>("percentCaption");
        // With no penalty settings the penalty is baht per day, 10, the same figure as the monthly
        // row of newLoanFromTheMainMenu.
        QTest::newRow("baht per day") << "" << false << false << "10" << false;
        QTest::newRow("percent a year") << "Percent_Plub_Select_Finance = 1, P_Plub_monthly_Finance = 15" << true << false << "15"
                                        << true;
        // With the table tick the penalty box is left empty and uncaptioned even though the
        // percentage tick is also set.
        QTest::newRow("step table") << "PlubAsTable_Finance = 1, Percent_Plub_Select_Finance = 1" << true << true << "" << false;
    }
    void penaltyDefaults()
    {
        QFETCH(QString, settings);
        if (!settings.isEmpty()) {
            QSqlQuery q(Database::loan());
            // The UPDATE has no WHERE, so it changes every config_setting row.
            QVERIFY(q.exec("UPDATE config_setting SET " + settings));
        }
        // Mode 1 is a Finance mode, so the "_Finance" settings are the ones read.
        ContractWindow *w = monthlyContract("1");
        QFETCH(bool, percent);
        QFETCH(bool, table);
        QFETCH(QString, penalty);
        QFETCH(bool, percentCaption);
        QCOMPARE(ticked(w, "Check4"), percent);
        QCOMPARE(ticked(w, "Check5"), table);
        QCOMPARE(text(w, "T_59"), penalty);
        // isVisibleTo tests the caption within its panel, because Frame10 itself is still closed
        // here.
        QCOMPARE(control(w, "Label16")->isVisibleTo(control(w, "Frame10")), percentCaption);
    }

    void modeBoxTakesOnlyTheFiveModes()
    {
        ContractWindow *w = newLoan("Command4");
        auto *box = line(w, "Text6");
        // Clearing the box triggers the mode check: empty text is refused once.
        box->clear(); // empty: refused once
        QCOMPARE(messages(), QStringList{ModeMessage});
        // Typing "1" is accepted, and both the title and Label18 follow it.
        QTest::keyClick(box, Qt::Key_1);
        QCOMPARE(w->windowTitle(), ModeCaption(InterestMethod::FlatInAdvance));
        QCOMPARE(text(w, "Label18"), w->windowTitle());
        QTest::keyClick(box, Qt::Key_2); // "12": refused, and emptying it is refused again
        // Three refusals in order: the first empty box, then "12", then the empty box the window
        // leaves after clearing it.
        QCOMPARE(messages(), QStringList({ModeMessage, ModeMessage, ModeMessage}));
        QCOMPARE(box->text(), QString());
        // A refused mode leaves neither the window nor the hand-over with a mode.
        QCOMPARE(w->calculationMode(), QString());
        QCOMPARE(Session::handOver().intCalMode, QString());

        // No contract starts without a mode.
        click(w, "Command38");
        // lastText ignores the earlier refusals. The frame stays open and no contract number is
        // issued.
        QCOMPARE(m_bed->messages().lastText(), ModeMessage);
        QVERIFY(control(w, "Frame12")->isVisible());
        QCOMPARE(text(w, "T_0"), QString());
    }

    void settingsModeThatIsNoMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("title");
        QTest::newRow("5") << "5" << "";
        QTest::newRow("9") << "9" << "";
        QTest::newRow("2.0") << "2.0" << "";
        // Only empty or non-numeric stored values get the error title, and with it the critical
        // icon; numbers that are not modes get neither.
        QTest::newRow("empty") << "" << u"พบข้อผิดพลาด"_qs;
        QTest::newRow("not a number") << "x" << u"พบข้อผิดพลาด"_qs;
    }
    void settingsModeThatIsNoMode()
    {
        QFETCH(QString, stored);
        // The stored value is bound as a parameter, so the empty row really stores an empty
        // string.
        execSql(Database::loan(), "UPDATE config_setting SET Int_Cal_Monthly = ?", {stored});
        ContractWindow *w = newLoan("Command4");
        // Exactly one message on opening, with nothing repeated.
        QCOMPARE(m_bed->messages().shown.size(), 1);
        const Message &m = m_bed->messages().shown.first();
        QCOMPARE(m.text, u"แบบการคำนวนดอกไม่ถูกต้อง (0-5 เท่านั้น) ให้ไปกำหนดที่การติดตั้งค่าเริ่มต้นให้ถูกต้องก่อน"_qs);
        QFETCH(QString, title);
        QCOMPARE(m.title, title);
        QCOMPARE(m.icon, title.isEmpty() ? Message::Icon::None : Message::Icon::Critical);
        // A bad stored mode gives a generic title instead of a mode caption, and the confirmation
        // frame stays hidden, so OK cannot be reached.
        QCOMPARE(w->windowTitle(), u"ข้อมูลสัญญาเงินกู้ แบบ Flat Rate"_qs);
        QVERIFY(!control(w, "Frame12")->isVisible());
        // The raw stored text still reaches the hand-over, unlike a refused typed mode.
        QCOMPARE(Session::handOver().intCalMode, stored);
        // Nothing can be started or computed for it either: pressed by a program, CAL says why.
        QVERIFY(!control(w, "Command42")->isEnabled());
        // Emitting clicked bypasses the disabled state, so the handler itself runs and refuses
        // because no contract number exists.
        emit control<QAbstractButton>(w, "Command42")->clicked();
        QCOMPARE(m_bed->messages().lastText(), u"สัญญาใหม่นี้ยังไม่ได้เริ่ม จึงยังไม่มีเลขที่สัญญา คำนวณหรือจัดเก็บไม่ได้"
                                               u" กรุณาปิดหน้าจอนี้แล้วเปิดสัญญาใหม่จากเมนูหลักอีกครั้ง"_qs);
        // Text28 records which calculator last ran; it stays empty after the refusal.
        QCOMPARE(text(w, "Text28"), QString());
    }

    void instalmentsSetMonthsAndEndDate_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("instalments");
        QTest::addColumn<QString>("months");
        QTest::addColumn<int>("days");
        // Months are instalments divided by 30 (daily), 4 (weekly) or 1 (monthly), rounded to one
        // decimal half to even. The end date is the contract date plus months times 30 days. For
        // example, daily 100 gives 3.33, shown as 3.3, which is 99 days; weekly 1 gives 0.25,
        // shown as 0.2, which is 6 days.
        QTest::newRow("daily 100") << "Command14" << "100" << "3.3" << 99;
        QTest::newRow("weekly 10") << "Command1" << "10" << "2.5" << 75;
        QTest::newRow("weekly 1, half to even") << "Command1" << "1" << "0.2" << 6;
        QTest::newRow("monthly 12") << "Command4" << "12" << "12" << 360;
        // Text that is not a number is copied into months unchanged, and the end date stays at the
        // contract date.
        QTest::newRow("monthly abc") << "Command4" << "abc" << "abc" << 0;
    }
    void instalmentsSetMonthsAndEndDate()
    {
        QFETCH(QString, button);
        ContractWindow *w = newLoan(qPrintable(button));
        click(w, "Command38");
        const QDate start(2024, 3, 1);
        setDate(w, "DTPicker1", start);
        QFETCH(QString, instalments);
        set(w, "T_6", instalments);
        QFETCH(QString, months);
        QFETCH(int, days);
        QCOMPARE(text(w, "T_7"), months);
        // The end date is computed from the contract date set before the instalments were typed.
        QCOMPARE(date(w, "DTPicker2"), start.addDays(days));
        // A later contract date moves neither the end date nor the first due date.
        const QDate firstDue = date(w, "DTPicker3");
        setDate(w, "DTPicker1", start.addDays(10));
        QCOMPARE(date(w, "DTPicker2"), start.addDays(days));
        QCOMPARE(date(w, "DTPicker3"), firstDue);
    }

    void enterMovesThroughTheNumbers()
    {
        ContractWindow *w = monthlyContract("1");
        w->activateWindow();
        // Key presses only move focus inside an active window, so the test waits for activation
        // first.
        QVERIFY(QTest::qWaitForWindowActive(w));
        control(w, "T_0")->setFocus();
        // Return walks the number boxes in order: T_0, T_67, then the amount requested.
        QTest::keyClick(control(w, "T_0"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), control(w, "T_67"));
        QTest::keyClick(control(w, "T_67"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), control(w, "Text5"));
    }

    // Every box a clerk can reach says what it holds to a screen reader (and to a test tool).
    void everyBoxIsNamed()
    {
        ContractWindow *w = monthlyContract("1");
        QStringList unnamed;
        for (QWidget *box : w->findChildren<QWidget *>()) {
            // Only widgets a clerk can type into or press are checked.
            const bool entry = qobject_cast<QLineEdit *>(box) || qobject_cast<QPlainTextEdit *>(box)
                || qobject_cast<QAbstractSpinBox *>(box) || qobject_cast<QComboBox *>(box)
                || qobject_cast<QAbstractButton *>(box);
            // Hidden widgets, widgets with no object name and Qt's own "qt_" children are skipped.
            if (!entry || box->isHidden() || box->objectName().isEmpty() || box->objectName().startsWith(u"qt_"))
                continue;
            QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(box);
            // A widget with no accessible interface counts as unnamed, as does one with a blank
            // name. Comparing the list with an empty one makes a failure print the offenders.
            if (!spoken || spoken->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << box->objectName();
        }
        QCOMPARE(unnamed, QStringList());
    }

    // The confirmation panel hands the focus to "OK": Enter there starts the contract, and Enter
    // on any other focused button of the window presses it too.
    void enterPressesTheFocusedButton()
    {
        ContractWindow *w = newLoan("Command4");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Opening a new loan puts the focus on Command38 inside Frame12, so a bare Enter starts
        // the contract.
        QCOMPARE(QApplication::focusWidget(), control(w, "Frame12")->findChild<QWidget *>("Command38"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!control(w, "Frame12")->isVisible());
        QVERIFY(!text(w, "T_0").isEmpty());

        set(w, "Text5", "10000");
        set(w, "T_6", "12");
        // Key_Enter is the keypad Enter. Inside the window Command4 is CAL 3, not the main menu's
        // monthly button, and pressing it makes the total T_68 exceed the amount lent.
        QTest::keyClick(control(w, "Command4"), Qt::Key_Enter);
        QVERIFY(LeadingNumber(text(w, "T_68")) > 10000);
        // Return on Command27 opens the rates panel Frame10.
        QTest::keyClick(control(w, "Command27"), Qt::Key_Return);
        QVERIFY(control(w, "Frame10")->isVisible());
    }

    // The worked examples: P = 10000, IR = 12, FR = 1.
    void calculators_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("calculator");
        QTest::addColumn<QString>("instalments");
        QTest::addColumn<QStringList>("figures"); // Text22 to Text27, T(5), T(68), Text28
        QTest::addColumn<QString>("summary");
        const QString baht = QStringLiteral("  บาท"), percent = QStringLiteral("  % ของเงินต้นคงเหลือ");
        // In every row T_68 equals T_5 times the instalments. For flat modes the instalment is P
        // divided by n plus Text24 plus Text25, rounded up: 10000 / 12 + 240 = 1073.33, shown as
        // 1074, and 1074 × 12 = 12888. The summary is Text24 + Text25, in baht for flat modes. For
        // reducing modes it is a percentage of the remaining principal rounded to two decimals,
        // e.g. 2 × 0.98630137 = 1.97.
        QTest::newRow("CAL 1 flat monthly") << "Command4" << "0" << "Command42" << "12"
                                            << QStringList{"4", "4", "120", "120", "4", "4", "1074", "12888", "1"}
                                            << "240" + baht;
        QTest::newRow("CAL 1 flat weekly") << "Command1" << "1" << "Command42" << "20"
                                           << QStringList{"4", "4", "24", "24", "4", "4", "548", "10960", "1"} << "48" + baht;
        QTest::newRow("CAL 1 reducing monthly")
            << "Command4" << "2" << "Command42" << "12"
            << QStringList{"0.03287671", "0.03287671", "0.98630137", "0.98630137", "0.03287671",
                           "0.03287671", "944",        "11328",      "1"}
            << "1.97" + percent;
        QTest::newRow("CAL 2 flat weekly") << "Command1" << "0" << "Command43" << "20"
                                           << QStringList{"100", "100", "25", "25", "4", "4", "550", "11000", "2"} << "50" + baht;
        // CAL 2 shows its fractions unrounded, while CAL 1 and CAL 3 show eight decimals; its
        // summary 2 × 0.0333… is rounded to 0.07.
        QTest::newRow("CAL 2 reducing daily") << "Command14" << "2" << "Command43" << "100" << QStringList{"1",
                                                                                                           "1",
                                                                                                           "0.0333333333333333",
                                                                                                           "0.0333333333333333",
                                                                                                           "0.0333333333333333",
                                                                                                           "0.0333333333333333",
                                                                                                           "103",
                                                                                                           "10300",
                                                                                                           "2"}
                                              << "0.07" + percent;
        // Command4 here is CAL 3 inside the window; the same name opened the monthly loan from the
        // menu.
        QTest::newRow("CAL 3 flat monthly") << "Command4" << "0" << "Command4" << "12"
                                            << QStringList{"1200", "1200", "100", "100", "4", "4", "1034", "12408", "3"}
                                            << "200" + baht;
        QTest::newRow("CAL 3 reducing monthly")
            << "Command4" << "2" << "Command4" << "12"
            << QStringList{"12", "12", "1", "1", "0.03287671", "0.03287671", "946", "11352", "3"} << "2" + percent;
    }
    void calculators()
    {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        ContractWindow *w = monthlyContract(mode, qPrintable(button));
        // Unticking the one-time fee keeps the amount lent equal to the 10000 requested, as
        // checked next.
        setTicked(w, "Check2", false);
        set(w, "Text5", "10000");
        QCOMPARE(text(w, "T_4"), QStringLiteral("10000"));
        set(w, "T_57", "12");
        set(w, "T_58", "1");
        QFETCH(QString, instalments);
        set(w, "T_6", instalments);
        QFETCH(QString, calculator);
        click(w, calculator);
        QFETCH(QStringList, figures);
        QStringList shown;
        for (const char *box : {"Text22", "Text23", "Text24", "Text25", "Text26", "Text27", "T_5", "T_68", "Text28"})
            shown << text(w, box);
        QCOMPARE(shown, figures);
        QFETCH(QString, summary);
        QCOMPARE(text(w, "Label6"), u" ดบ. + ธน. ต่องวด = "_qs + summary);
        QVERIFY(messages().isEmpty());
    }

    void cal2TakesTheDaysPerMonthOfDailyFlatContracts()
    {
        // A daily Flat contract reads the days per month from the settings in CAL 2, here 25
        // instead of the default.
        execSql(Database::loan(), "UPDATE config_setting SET Day_Per_Month = 25");
        ContractWindow *w = monthlyContract("0", "Command14");
        set(w, "Text5", "10000");
        setTicked(w, "Check2", false);
        set(w, "T_57", "24");
        set(w, "T_6", "100");
        click(w, "Command43");
        // The instalment is 10000 / 100 + 8 + 4 = 112.
        QCOMPARE(text(w, "Text22") + ' ' + text(w, "Text24") + ' ' + text(w, "Text25") + ' ' + text(w, "T_5"),
                 QStringLiteral("200 8 4 112"));
    }

    // A refused or failed click changes no box: no instalments, or an amount or a result beyond
    // range ("Overflow", for every calculator).
    void calculatorRefusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("instalments");
        QTest::addColumn<QString>("rates");
        QTest::addColumn<QString>("amount"); // typed into the amount lent
        QTest::addColumn<QString>("calculator");
        QTest::addColumn<QString>("message");
        // Zero instalments and a non-numeric count give the same refusal.
        const QString noInstalments = u"จำนวนงวดเป็น 0 ไม่ได้"_qs;
        QTest::newRow("no instalments") << "1" << "0" << "12" << "10000" << "Command42" << noInstalments;
        QTest::newRow("instalments not a number") << "1" << "abc" << "12" << "10000" << "Command42" << noInstalments;
        // A reducing calculation at a zero rate is reported as Overflow.
        QTest::newRow("reducing at no rate") << "2" << "12" << "0" << "10000" << "Command42" << "Overflow";
        const std::pair<const char *, const char *> calculators[] = {
            {"CAL 1", "Command42"}, {"CAL 2", "Command43"}, {"CAL 3", "Command4"}};
        for (const auto &[name, button] : calculators) {
            // 1e999 overflows a double when read. 1e36 and 1e12 parse, but the reducing or flat
            // instalment they produce is beyond range.
            QTest::addRow("%s, amount 1e999", name) << "1" << "12" << "12" << "1e999" << button << "Overflow";
            QTest::addRow("%s, reducing instalment beyond range", name) << "2" << "12" << "12" << "1e36" << button << "Overflow";
            QTest::addRow("%s, flat instalment beyond range", name) << "0" << "12" << "12" << "1e12" << button << "Overflow";
        }
    }
    void calculatorRefusalsChangeNothing()
    {
        QFETCH(QString, mode);
        ContractWindow *w = monthlyContract(mode);
        set(w, "Text5", "10000");
        QFETCH(QString, amount);
        set(w, "T_4", amount);
        QFETCH(QString, rates);
        set(w, "T_57", rates);
        set(w, "T_58", rates);
        QFETCH(QString, instalments);
        set(w, "T_6", instalments);
        // The result boxes and the captions a calculator rewrites; they are snapshotted before and
        // after the click.
        const QStringList boxes{"Text22", "Text23", "Text24",   "Text25",  "Text26",    "Text27", "T_5",
                                "T_68",   "Text28", "Label2_1", "Label14", "Label2_20", "Label6"};
        QStringList before;
        for (const QString &box : boxes)
            before << text(w, box);
        QFETCH(QString, calculator);
        click(w, calculator);
        QFETCH(QString, message);
        // Exactly one message per refused click.
        QCOMPARE(messages(), QStringList{message});
        QStringList after;
        for (const QString &box : boxes)
            after << text(w, box);
        QCOMPARE(after, before);
    }

    // A number beyond the double range typed into a box its handlers or the save read is the
    // reported "Overflow": the window stays, the box that would follow keeps its text.
    void aNumberBeyondRangeIsReported_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button"); // clicked after typing, if any
        QTest::addColumn<QString>("follower");
        // The follower is the box the window would recompute from the typed box.
        QTest::newRow("amount requested") << "Text5" << "" << "T_4";
        QTest::newRow("instalments") << "T_6" << "" << "T_7";
        QTest::newRow("months") << "T_7" << "" << "T_6";
        QTest::newRow("interest per instalment") << "Text24" << "" << "Label6";
        QTest::newRow("one-time fee rate, Cal") << "T_71" << "Command26" << "Text3";
        QTest::newRow("instalment, save") << "T_5" << "Command3" << "T_0";
    }
    void aNumberBeyondRangeIsReported()
    {
        ContractWindow *w = monthlyContract("1");
        set(w, "Text5", "10000");
        set(w, "T_6", "12");
        set(w, "Text24", "100");
        w->party(1)->setText(1, "17");
        // Opens the rates panel so T_71 and its "Cal" button, Command26, are reachable.
        click(w, "Command27");
        QFETCH(QString, follower);
        const QString before = text(w, follower);
        // Drops the messages from setup so only the Overflow report is compared.
        m_bed->messages().shown.clear();
        QFETCH(QString, box);
        set(w, box, "1e999");
        QFETCH(QString, button);
        if (!button.isEmpty())
            click(w, button);
        QCOMPARE(messages(), QStringList{"Overflow"});
        QCOMPARE(text(w, follower), before);
        QVERIFY(w->isVisible());
        // No Policy row is written, the save row included.
        QCOMPARE(scalarSql(Database::loan(), "SELECT count(*) FROM Policy")->toInt(), 0);
    }

    void amountLentFollowsRequestAndTickedFees()
    {
        ContractWindow *w = monthlyContract("1");
        QVERIFY(ticked(w, "Check2")); // the settings add the one-time fee
        set(w, "Text5", "10000");
        set(w, "Text3", "250.5");
        // With Check2 ticked the amount lent is the request plus Text3: 10000 + 250.5.
        QCOMPARE(text(w, "T_4"), QStringLiteral("10250.5"));
        set(w, "Text4", "100");
        // Text4 counts only once Check3 is ticked: 10250.5 + 100 = 10350.5.
        QCOMPARE(text(w, "T_4"), QStringLiteral("10250.5"));
        setTicked(w, "Check3", true);
        QCOMPARE(text(w, "T_4"), QStringLiteral("10350.5"));
        setTicked(w, "Check2", false);
        setTicked(w, "Check3", false);
        QCOMPARE(text(w, "T_4"), QStringLiteral("10000"));
        set(w, "Text5", "10,000");
        // The amount is read up to its first non-numeric character, so "10,000" counts as 10.
        QCOMPARE(text(w, "T_4"), QStringLiteral("10"));
        set(w, "Text5", "");
        // An empty request gives 0.
        QCOMPARE(text(w, "T_4"), QStringLiteral("0"));

        // "Cal": the fees from their percentages, added as ticked.
        set(w, "Text5", "10000");
        setTicked(w, "Check2", true);
        click(w, "Command27");
        set(w, "T_71", "3%");
        set(w, "T_72", "");
        click(w, "Command26");
        // 3% of 10000 is 300, and an empty second percentage gives 0. Only Check2 is ticked, so
        // the amount lent is 10000 + 300.
        QCOMPARE(text(w, "Text3") + ' ' + text(w, "Text4"), QStringLiteral("300 0"));
        QCOMPARE(text(w, "T_4"), QStringLiteral("10300"));
    }

    void ratesPanelOpensForAllButChangesOnlyForTheSupervisor_data()
    {
        QTest::addColumn<bool>("supervisor");
        QTest::newRow("administrator") << true;
        QTest::newRow("clerk") << false;
    }
    void ratesPanelOpensForAllButChangesOnlyForTheSupervisor()
    {
        QFETCH(bool, supervisor);
        // Logs in as supervisor or as a clerk according to the row.
        logIn(supervisor);
        ContractWindow *w = monthlyContract("1");
        QWidget *panel = control(w, "Frame10");
        QWidget *table = control(w, "Command39");
        QVERIFY(!panel->isVisible());
        QVERIFY(!table->isVisible());
        setTicked(w, "Check5", true);
        click(w, "Command27");
        QVERIFY(panel->isVisible());
        // The panel is disabled for a clerk, but its "Cal" button and the table button stay
        // usable.
        QCOMPARE(panel->isEnabled(), supervisor);
        QVERIFY(control(w, "Command26")->isVisible());
        QVERIFY(control(w, "Command26")->isEnabled()); // "Cal" works for everyone
        QVERIFY(table->isVisible());
        QVERIFY(table->isEnabled());
        // The interest rate comes from the settings default.
        QCOMPARE(text(w, "T_57"), QStringLiteral("12"));

        click(w, "Command27");
        QVERIFY(!panel->isVisible());
        QVERIFY(!control(w, "Command26")->isVisible());
        QVERIFY(table->isVisible()); // stays until the next click finds the box cleared
        setTicked(w, "Check5", false);
        click(w, "Command27");
        // Reopening with the table tick cleared finally hides the table button.
        QVERIFY(!table->isVisible());
    }

    // A step table holds percentages per year: its tick takes the percentage tick along and goes
    // when the percentage goes; "ตาราง" is offered for the two together only.
    void tableTickGoesWithThePercentageTick()
    {
        ContractWindow *w = monthlyContract("1");
        click(w, "Command27");
        // A real click toggles the box and emits its signals, so the window's tick handlers run.
        const auto press = [&](const char *tick) { control<QAbstractButton>(w, QString::fromLatin1(tick))->click(); };
        // The two ticks, then whether the penalty box is captioned as a percentage a year.
        const auto ticks = [&]() -> QString {
            return QString::number(ticked(w, "Check4")) + QString::number(ticked(w, "Check5"))
                + QString::number(control(w, "Label16")->isVisibleTo(control(w, "Frame10")));
        };
        QCOMPARE(ticks(), QStringLiteral("000"));
        press("Check5");
        // Ticking the table also ticks the percentage and shows the percentage caption.
        QCOMPARE(ticks(), QStringLiteral("111"));
        press("Check4");
        // Unticking the percentage takes the table tick with it.
        QCOMPARE(ticks(), QStringLiteral("000"));
        press("Check4"); // a percentage of the contract's own rate
        QCOMPARE(ticks(), QStringLiteral("101"));
        press("Check4"); // baht a day again: no percentage caption beside the rate
        QCOMPARE(ticks(), QStringLiteral("000"));
        press("Check4");
        click(w, "Command27");
        // The table button is updated only when Command27 is clicked, from the ticks at that
        // moment. With the percentage alone it is hidden, and after the table tick it is shown.
        QVERIFY(control(w, "Command39")->isHidden());
        click(w, "Command27");
        press("Check5");
        click(w, "Command27");
        QVERIFY(control(w, "Command39")->isVisible());
    }

    void penaltyTableOfTheContractsFamilyAndPeriod_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("table");
        QTest::newRow("reducing daily") << "Command14" << "3" << "Plub_Daily";
        QTest::newRow("fixed monthly") << "Command4" << "4" << "Plub_Monthly_Finance";
        QTest::newRow("flat weekly") << "Command1" << "1" << "Plub_Weekly_Finance";
    }
    void penaltyTableOfTheContractsFamilyAndPeriod()
    {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        ContractWindow *w = monthlyContract(mode, qPrintable(button));
        setTicked(w, "Check5", true);
        click(w, "Command27");
        click(w, "Command39");
        QFETCH(QString, table);
        // Command39 hands the table name over through the caller tag, the same names
        // PenaltyTableName gives for the family and period.
        QCOMPARE(Session::handOver().callerTag, table);
    }

    void witnessCaptionsRestoreTheirDefaults()
    {
        ContractWindow *w = monthlyContract("1");
        click(w, "Command27");
        set(w, "T_2", "");
        // Double-clicking the caption refills the cleared witness box with its default name.
        QTest::mouseDClick(control(w, "Label2_13"), Qt::LeftButton);
        QCOMPARE(text(w, "T_2"), u"สมหญิง ใจงาม"_qs);
    }

    void rightsAndCardReader_data()
    {
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("reader");
        QTest::addColumn<bool>("changes");
        // Only the exact right text shows the change buttons; any other text hides them like
        // read-only.
        QTest::newRow("allowed, reader on") << u"อนุญาต"_qs << true << true;
        QTest::newRow("read only, reader off") << u"อ่านอย่างเดียว"_qs << false << false;
        QTest::newRow("other text") << "yes" << false << false;
    }
    void rightsAndCardReader()
    {
        QFETCH(QString, right);
        QFETCH(bool, reader);
        logIn(true, right);
        // The login's card reader flag alone decides whether Command44 is enabled.
        Session::login().useIdCardReader = reader;
        Session::handOver().loanKind = "Monthly";
        Session::handOver().policyMode = "Addnew";
        // Opens the window directly from the hand-over instead of through the main menu.
        ContractWindow *w = showSingleWindow<ContractWindow>();
        QFETCH(bool, changes);
        for (const char *button : {"Command3", "Command2"})
            QCOMPARE(!control(w, button)->isHidden(), changes);
        // Command1 stays hidden in every row.
        QVERIFY(control(w, "Command1")->isHidden());
        click(w, "Command38"); // the parties' buttons are offered once the contract is started
        QCOMPARE(control(w, "Command44")->isEnabled(), reader);
        QVERIFY(control(w, "Command45")->isEnabled());
    }

    void partyBoxesAreNamedForTheirColumns()
    {
        ContractWindow *w = monthlyContract("1");
        // party(n)->setText(column, text) fills the box named T<n>_<column>; multi-line text is
        // kept whole.
        w->party(1)->setText(2, u"นายสมศักดิ์ รักดี"_qs);
        w->party(3)->setText(6, u"1 ถนนห้วยแก้ว\nเชียงใหม่"_qs);
        QCOMPARE(text(w, "T1_2"), u"นายสมศักดิ์ รักดี"_qs);
        QCOMPARE(text(w, "T3_6"), u"1 ถนนห้วยแก้ว\nเชียงใหม่"_qs);
        // Columns 0 and 8 of a party exist but are hidden.
        QVERIFY(control(w, "T1_0")->isHidden() && control(w, "T1_8")->isHidden());
        QCOMPARE(w->party(2)->title(), u"ข้อมูลผู้ค้ำประกัน1"_qs);
    }

    // On an office screen 1280 pixels wide, with the longest rate caption (mode 0), the rates
    // panel and the collateral page open, the whole window (the rates button at its top right
    // and the Exit button too) stays on the screen; the rates button lies over the panel's tax
    // options column, not over the boxes beside it.
    void fitsAScreen1280PixelsWide()
    {
        ContractWindow *w = monthlyContract("0");
        click(w, "Command27");
        // Ticks the table directly so the next Command27 clicks leave the table button shown.
        static_cast<QCheckBox *>(control(w, "Check5"))->setChecked(true);
        click(w, "Command27"); // closed again, leaving "ตาราง" shown
        click(w, "Command27");
        // Command6 opens the collateral page, the last piece needed for the widest layout.
        click(w, "Command6");
        // 750 twips are kept free on each axis of the 1280 × 768 screen.
        QCOMPARE_LE(w->minimumSizeHint().width(), 1280 - twipsToPixelsX(750, w));
        QCOMPARE_LE(w->minimumSizeHint().height(), 768 - twipsToPixelsY(750, w));
        // Laid out at its minimum size; processEvents lets the layout settle before geometry is
        // read.
        w->resize(w->minimumSizeHint());
        QCoreApplication::processEvents();
        const auto place = [w](const char *name) {
            const QWidget *c = control(w, name);
            // Geometry is mapped into window coordinates so rectangles from different parents
            // compare.
            return QRect(c->mapTo(w, QPoint()), c->size());
        };
        QVERIFY(control(w, "Command39")->isVisible());
        const QRect buttons = place("Command27").united(place("Command39"));
        QVERIFY(!buttons.intersects(place("Option6")));
        QVERIFY(!buttons.intersects(place("Frame10")));
        QVERIFY(QRect(QPoint(), w->size()).contains(buttons));
    }
};

// Needs a full widget application because the tests show windows.
QTEST_MAIN(TestContractWindow)
#include "tst_contractwindow.moc"
