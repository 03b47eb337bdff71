#include "contractsample.h"
#include "contractwindowdriver.h"
#include "support/hiddencontrols.h"

#include "common/dates.h"
#include "contracts/contractfields.h"
#include "contracts/contractload.h"
#include "contracts/ui/partypanel.h"
#include "customers/ui/customerwindow.h"

#include <QProgressBar>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace vonu;
using namespace driver;

namespace {
const QDate Today = WindowTestBed::Today;
const QString Saved = QStringLiteral("ข้อมูลจัดเก็บ เรียบร้อย");
} // namespace

// Saving the contract window, and opening a stored contract in it for editing.
class TestContractWindowSave : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowTestBed> m_bed;

    RecordingMessenger &messages() { return m_bed->messages(); }
    int count(const SqlStatement &sql, const QVariantList &values = {})
    {
        return scalarSql(Database::loan(), sql, values)->toInt();
    }
    int monthlyCounter() { return count("SELECT Run_Policy3 FROM config_setting"); }

    // Stores `contract` as another window would have, its parties in the customer register.
    Result<StoredNumbers> store(NewContract contract)
    {
        registerParties(contract.write.policy, Database::customers());
        return ContractStore(Database::loan(), Database::customers()).create(contract);
    }
    // Fills a party panel with the register's customer `code` (the sample's borrower "17" and
    // guarantor "18"), as a pick in the customer window does.
    void pick(ContractWindow *w, int party, const QString &code)
    {
        NewContract sample = sampleContract("03-", "1", 12);
        registerParties(sample.write.policy, Database::customers());
        w->party(party)->fill(LookedUpParty(CustomerLookup::withCode(Database::customers(), code).at(0)));
    }

    // A new monthly contract filled in as a clerk would: 10000 requested with a one-time fee of
    // 250 added, 12 instalments, CAL 1, a borrower, tax option "VATใน".
    ContractWindow *filledNewContract(const QString &mode, const char *newLoanButton = "Command4")
    {
        ContractWindow *w = newLoan(newLoanButton);
        set(w, "Text6", mode);
        click(w, "Command38");
        fillStarted(w);
        return w;
    }
    // The same typed into a contract already started.
    void fillStarted(ContractWindow *w)
    {
        set(w, "Text5", "10000");
        set(w, "Text3", "250");
        set(w, "T_6", "12");
        click(w, "Command42");
        set(w, "T_8", "clerk");
        pick(w, 1, "17");
        w->party(1)->setText(6, u"1 ถนนห้วยแก้ว\nเชียงใหม่ 50200"_qs);
        pick(w, 2, "18");
        setTicked(w, "Option8", true);
    }

    void expectOnlyMessage(const QString &text, const QString &title, Message::Icon icon)
    {
        QCOMPARE(messages().shown.size(), 1);
        const Message &m = messages().shown.first();
        QCOMPARE(m.text, text);
        QCOMPARE(m.title, title);
        QCOMPARE(m.icon, icon);
        messages().shown.clear();
    }

private slots:
    void init() { m_bed = std::make_unique<WindowTestBed>(); }
    void cleanup() { m_bed.reset(); }

    // A save writes, and the edit load fills, each column from the control of the name that
    // column is described with (two witnesses swapped would otherwise round-trip unnoticed).
    void everyColumnHasItsNamedControl()
    {
        ContractWindow *w = newLoan("Command4");
        for (const ContractField &f : ContractFields()) {
            QWidget *c = w->fieldControl(f.column);
            QCOMPARE(c ? c->objectName() : QString(), f.control);
        }
    }

    void saveReopenChangeSaveAgain_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("cardRows");
        QTest::newRow("flat in advance: opening row") << "1" << 1;
        QTest::newRow("fixed at opening: full schedule") << "4" << 12;
    }
    void saveReopenChangeSaveAgain()
    {
        QFETCH(QString, mode);
        QFETCH(int, cardRows);
        ContractWindow *w = filledNewContract(mode);
        QCOMPARE(text(w, "T_4"), QStringLiteral("10250"));
        click(w, "Command3");
        expectOnlyMessage(Saved, u"ข้อมูลข่าวสาร"_qs, Message::Icon::Information);
        const QString number = QStringLiteral("57-11-03-012");
        QCOMPARE(text(w, "T_0"), number);
        QCOMPARE(w->policyMode(), QStringLiteral("Edit"));
        QCOMPARE(Session::handOver().policyMode, QStringLiteral("Edit"));
        QVERIFY(control(w, "Command2")->isEnabled() && control(w, "Command18")->isEnabled());
        QVERIFY(control(w, "ProgressBar1")->isHidden());
        QCOMPARE(monthlyCounter(), 13);
        QCOMPARE(count("SELECT count(*) FROM card WHERE Policy_no = ?", {number}), cardRows);

        // A second save rewrites the same contract and writes no card row.
        set(w, "Text2", u"โทรก่อนเก็บเงิน"_qs);
        click(w, "Command3");
        expectOnlyMessage(Saved, u"ข้อมูลข่าวสาร"_qs, Message::Icon::Information);
        QCOMPARE(count("SELECT count(*) FROM Policy"), 1);
        QCOMPARE(count("SELECT count(*) FROM card"), cardRows);
        QCOMPARE(monthlyCounter(), 13);
        QCOMPARE(scalarSql(Database::loan(), "SELECT P_note FROM Policy")->toString(), u"โทรก่อนเก็บเงิน"_qs);
        closeWindow();

        // Opened again for editing, every box as it was saved.
        Session::handOver().loanKind = "Monthly";
        w = openForEditing(number);
        QVERIFY(messages().shown.isEmpty());
        QCOMPARE(w->windowTitle(), StoredModeCaptionOf(mode)->caption);
        QVERIFY(!control(w, "Frame12")->isVisible());
        QVERIFY(!control(w, "Frame8")->isVisible());
        QCOMPARE(text(w, "T_0"), number);
        QCOMPARE(text(w, "T_67"), QStringLiteral("A012"));
        QCOMPARE(text(w, "Text5") + ' ' + text(w, "Text3") + ' ' + text(w, "T_4"), QStringLiteral("10000 250 10250"));
        QCOMPARE(text(w, "T_71") + ' ' + text(w, "T_72"), QStringLiteral("2.5 1"));
        QCOMPARE(text(w, "T_6") + ' ' + text(w, "T_7") + ' ' + text(w, "Combo2"), u"12 12 เดือน"_qs);
        QCOMPARE(text(w, "T_5") + ' ' + text(w, "T_68"), QStringLiteral("1095 13140"));
        QCOMPARE(text(w, "Text24") + ' ' + text(w, "Text26") + ' ' + text(w, "Text28"), QStringLiteral("120. 4. 1"));
        QCOMPARE(text(w, "Label6"), u" ดบ. + ธน. ต่องวด = 240  บาท"_qs);
        QCOMPARE(text(w, "Label2_1"), u"ดบ. / ธน ต่อวัน"_qs);
        QVERIFY(control(w, "Command42")->isEnabled());
        QVERIFY(!control(w, "Command43")->isEnabled() && !control(w, "Command4")->isEnabled());
        QVERIFY(ticked(w, "Option8"));
        QVERIFY(ticked(w, "Check2"));
        QCOMPARE(text(w, "T1_6"), u"1 ถนนห้วยแก้ว\nเชียงใหม่ 50200"_qs);
        QCOMPARE(text(w, "T2_1"), QStringLiteral("18"));
        QCOMPARE(text(w, "Text16"), QStringLiteral("-")); // an empty picture name keeps the box's "-"
        QCOMPARE(text(w, "Text2"), u"โทรก่อนเก็บเงิน"_qs);
        QCOMPARE(text(w, "T_8"), QStringLiteral("clerk"));
        QCOMPARE(date(w, "DTPicker1"), Today);
        QCOMPARE(date(w, "DTPicker3"), Today.addDays(30));
        QCOMPARE(date(w, "DTPicker2"), Today.addDays(360));
        QCOMPARE(w->calculationMode(), mode);

        // Changed and saved: the contract is rewritten, its card stays.
        set(w, "T_57", "15");
        click(w, "Command42");
        click(w, "Command3");
        expectOnlyMessage(Saved, u"ข้อมูลข่าวสาร"_qs, Message::Icon::Information);
        QCOMPARE(scalarSql(Database::loan(), "SELECT Interest_rate FROM Policy")->toDouble(), 15.0);
        QCOMPARE(scalarSql(Database::loan(), "SELECT ppp FROM Policy")->toString(), text(w, "T_5"));
        QCOMPARE(count("SELECT count(*) FROM card"), cardRows);
        QCOMPARE(monthlyCounter(), 13);
    }

    // The rates panel is disabled for a clerk and Save is hidden without the contract right, yet a
    // program can still set the boxes and press the button: the save checks the session itself.
    void protectedBoxesSaveOnlyWhatTheSessionAllows()
    {
        logIn(false);
        ContractWindow *w = filledNewContract("1");
        const QString rate = text(w, "T_57");
        set(w, "T_57", "99");
        setTicked(w, "Check5", true);
        click(w, "Command3");
        expectOnlyMessage(Saved, u"ข้อมูลข่าวสาร"_qs, Message::Icon::Information);
        QCOMPARE(scalarSql(Database::loan(), "SELECT Interest_rate FROM Policy")->toString(), rate);
        QCOMPARE(count("SELECT PlubAsTable FROM Policy"), 0);
        QCOMPARE(text(w, "T_57"), rate);

        logIn(false, u"อ่านอย่างเดียว"_qs);
        set(w, "T_8", "changed");
        control<QAbstractButton>(w, "Command3")->click(); // hidden, pressed by a program
        expectOnlyMessage(u"รหัสนี้ไม่มีสิทธิบันทึกสัญญา กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ"_qs, u"พบข้อผิดพลาด"_qs, Message::Icon::Critical);
        QCOMPARE(scalarSql(Database::loan(), "SELECT En_Followup FROM Policy")->toString(), QStringLiteral("clerk"));
    }

    void requiredBoxesStopTheSave_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString required = u"กรุณาใส่ข้อมูลที่จำเป็น "_qs;
        const QString careful = u"โปรดระวัง"_qs;
        QTest::newRow("no amount requested") << "Text5" << "0.00" << required << careful;
        QTest::newRow("no instalments") << "T_6" << "" << required << careful;
        QTest::newRow("no borrower") << "T1_1" << "" << required << careful;
        QTest::newRow("charge not a number") << "T_60" << "abc" << u"กรุณาใส่ตัวเลขในช่อง ค่าติดตามทวงถาม"_qs << careful;
        QTest::newRow("instalment with a comma") << "T_5" << "1,076" << u"กรุณาใส่ตัวเลขในช่อง คืนงวดละ/งวดชำระ"_qs << careful;
        QTest::newRow("negative amount requested") << "Text5" << "-10000" << u"กรุณาใส่จำนวนมากกว่า 0 ในช่อง ยอดขอกู้"_qs << careful;
        QTest::newRow("part of an instalment") << "T_6" << "12.5" << u"กรุณาใส่จำนวนเต็มในช่อง จำนวนงวด"_qs << careful;
        // A code typed over a party that a lookup filled: the names are another person's.
        QTest::newRow("borrower's code of nobody")
            << "T1_1" << "99999"
            << u"ไม่มีลูกค้ารหัส 99999 ในทะเบียนลูกค้า จึงจัดเก็บเป็นผู้กู้ไม่ได้ กรุณาเลือกผู้กู้ด้วยปุ่ม \"หา\" หรือ \"ค้นหาเพื่อมาใส่\""_qs
            << u"พบข้อผิดพลาด"_qs;
        QTest::newRow("second guarantor's code of another")
            << "T3_1" << "17"
            << u"ชื่อหรือเลขบัตรประชาชนของผู้ค้ำประกัน2 ไม่ใช่ของลูกค้ารหัส 17 (นายสมศักดิ์ รักดี) กรุณาเลือกผู้ค้ำประกัน2อีกครั้งด้วยปุ่ม \"ค้นหาเพื่อมาใส่\" หรือกด Enter ในช่อง รหัสลูกค้า (ถ้าแก้ชื่อลูกค้า ให้จัดเก็บในหน้าจอลูกค้าก่อน)"_qs
            << u"พบข้อผิดพลาด"_qs;
    }
    void requiredBoxesStopTheSave()
    {
        ContractWindow *w = filledNewContract("1");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QFETCH(QString, box);
        QFETCH(QString, value);
        set(w, box, value);
        click(w, "Command3");
        QFETCH(QString, message);
        QFETCH(QString, title);
        expectOnlyMessage(message, title, Message::Icon::Critical);
        QCOMPARE(QApplication::focusWidget(), control(w, box));
        QVERIFY(control(w, "ProgressBar1")->isHidden());
        QCOMPARE(w->policyMode(), QStringLiteral("Addnew"));
        QCOMPARE(count("SELECT count(*) FROM Policy"), 0);
        QCOMPARE(monthlyCounter(), 12);
    }

    // A code nobody holds, added as a bare customer and left unfilled in the customer window: the
    // borrower has no name, so the save is refused naming the box and stores nothing (the
    // agreement and cards would print with no borrower).
    void aBorrowerWithoutANameIsNotStored()
    {
        ContractWindow *w = filledNewContract("1");
        messages().answers = {Answer::Yes};
        set(w, "T1_1", "N-1");
        click(w, "Command35");
        messages().shown.clear();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<CustomerWindow *>(top))
                top->close();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        click(w, "Command3");
        expectOnlyMessage(u"ช่อง ชื่อผู้กู้ ว่างอยู่ สัญญาต้องมีชื่อผู้กู้ จึงยังไม่ได้จัดเก็บ กรุณาใส่ชื่อลูกค้ารหัส N-1 ในหน้าจอลูกค้าแล้วจัดเก็บ"
                          u" จากนั้นเลือกผู้กู้อีกครั้งด้วยปุ่ม \"หา\" หรือ \"ค้นหาเพื่อมาใส่\""_qs,
                          u"โปรดระวัง"_qs, Message::Icon::Critical);
        QCOMPARE(QApplication::focusWidget(), control(w, "T1_2"));
        QCOMPARE(count("SELECT count(*) FROM Policy"), 0);
        QCOMPARE(monthlyCounter(), 12);
    }

    void aDuplicateNumberIsRefused()
    {
        ContractWindow *w = filledNewContract("1");
        NewContract other = sampleContract("01-", "0", 123);
        other.write.policy.values[other.write.policy.columns.indexOf("Policy_no")] = QStringLiteral("MY-7");
        QVERIFY(store(other));
        set(w, "T_0", "MY-7");
        click(w, "Command3");
        expectOnlyMessage(u"หมายเลขสัญญาซ้ำ"_qs, u"พบข้อผิดพลาด"_qs, Message::Icon::Critical);
        QCOMPARE(w->policyMode(), QStringLiteral("Addnew"));
        QCOMPARE(monthlyCounter(), 12);
        QCOMPARE(count("SELECT count(*) FROM Policy"), 1);
        // Another number, and the same window stores it.
        set(w, "T_0", "MY-8");
        click(w, "Command3");
        expectOnlyMessage(Saved, u"ข้อมูลข่าวสาร"_qs, Message::Icon::Information);
        QCOMPARE(monthlyCounter(), 13);
    }

    // A new book, one receipt prefix: the first daily, weekly and monthly contracts (each kind
    // counting from 1) are offered and stored own numbers no other contract holds.
    void threeKindsOnANewBookGetOwnNumbersOfTheirOwn()
    {
        execSql(Database::loan(), "UPDATE config_setting SET Run_Policy = 1, Run_Policy2 = 1, Run_Policy3 = 1");
        QStringList offered, stored;
        for (const char *button : {"Command14", "Command1", "Command4"}) {
            ContractWindow *w = filledNewContract("1", button);
            offered << text(w, "T_67");
            click(w, "Command3");
            expectOnlyMessage(Saved, u"ข้อมูลข่าวสาร"_qs, Message::Icon::Information);
            stored << scalarSql(Database::loan(), "SELECT Ref_no FROM Policy WHERE Policy_no = ?", {text(w, "T_0")})->toString();
            closeWindow();
        }
        QCOMPARE(offered, (QStringList{"A01", "A02", "A03"}));
        QCOMPARE(stored, offered);
    }

    // An own number typed that another contract holds is asked about, naming that contract: No
    // stores nothing and puts the user in the box; Yes stores it.
    void aHeldOwnNumberIsAskedAbout()
    {
        const QString other = store(sampleContract("01-", "1", 123))->policy_no;
        ContractWindow *w = filledNewContract("1");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        set(w, "T_67", "A0123");
        messages().answers = {Answer::No};
        click(w, "Command3");
        QCOMPARE(messages().shown.size(), 1);
        QCOMPARE(messages().shown.first().buttons, Message::Buttons::YesNo);
        QVERIFY(messages().lastText().startsWith(u"เลขสัญญากำหนดเอง A0123 มีอยู่แล้วในสัญญาเลขที่ "_qs + other));
        QCOMPARE(QApplication::focusWidget(), control(w, "T_67"));
        QCOMPARE(count("SELECT count(*) FROM Policy"), 1);
        QCOMPARE(monthlyCounter(), 12);
        messages().shown.clear();
        click(w, "Command3");
        QCOMPARE(messages().lastText(), Saved);
        QCOMPARE(count("SELECT count(*) FROM Policy WHERE Ref_no = 'A0123'"), 2);
    }

    // A new contract starts with its confirmation panel's OK. Until then nothing behind the panel
    // can be typed into or pressed, and CAL, the one-time fees' Cal and "จัดเก็บ" pressed by a
    // program refuse, saying what to do: no contract without a number is stored and the counter
    // stays. The OK starts it, and the same typing then stores.
    void aNewContractStartsWithItsPanelsOk()
    {
        ContractWindow *w = newLoan("Command4");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (const char *name : {"T_0", "Text5", "T_6", "T_4", "Command42", "Command27", "T1_1", "Command35", "T2_1", "Command3",
                                 "Command6", "Command18", "Command2"})
            QVERIFY2(!control(w, QString::fromLatin1(name))->isEnabled(), name);
        for (const char *name : {"Text6", "DTPicker4", "Command38", "Command5"})
            QVERIFY2(control(w, QString::fromLatin1(name))->isEnabled(), name);
        set(w, "Text5", "10000");
        set(w, "T_4", "10000");
        set(w, "T_6", "12");
        set(w, "T_5", "1000");
        pick(w, 1, "17");
        const QString notStarted = u"สัญญาใหม่นี้ยังไม่ได้เริ่ม จึงยังไม่มีเลขที่สัญญา คำนวณหรือจัดเก็บไม่ได้"
                                   u" กรุณาตรวจแบบสัญญาและวันที่ออกสัญญาที่ ยืนยัน แบบสัญญา แล้วกด OK ก่อน"_qs;
        for (const char *action : {"Command42", "Command43", "Command4", "Command26", "Command3"}) {
            emit control<QAbstractButton>(w, QString::fromLatin1(action))->clicked();
            expectOnlyMessage(notStarted, {}, Message::Icon::None);
            QCOMPARE(QApplication::focusWidget(), control(w, "Command38"));
        }
        QCOMPARE(text(w, "Text28"), QString()); // no calculator ran
        QCOMPARE(count("SELECT count(*) FROM Policy"), 0);
        QCOMPARE(count("SELECT count(*) FROM card"), 0);
        QCOMPARE(monthlyCounter(), 12);

        set(w, "Text6", "1");
        click(w, "Command38");
        for (const char *name : {"T_0", "Text5", "T_6", "Command42", "T1_1", "Command3"})
            QVERIFY2(control(w, QString::fromLatin1(name))->isEnabled(), name);
        QCOMPARE(text(w, "T_0"), u"57-11-03-012"_qs);
        fillStarted(w);
        // The number box emptied after the start: refused, the keyboard on it, nothing stored.
        set(w, "T_0", "  ");
        click(w, "Command3");
        expectOnlyMessage(u"ช่อง เลขที่สัญญา ว่างอยู่ สัญญาต้องมีเลขที่ จึงยังไม่ได้จัดเก็บ กรุณาใส่เลขที่สัญญาแล้วจัดเก็บอีกครั้ง"_qs,
                          u"พบข้อผิดพลาด"_qs, Message::Icon::Critical);
        QCOMPARE(QApplication::focusWidget(), control(w, "T_0"));
        QCOMPARE(count("SELECT count(*) FROM Policy"), 0);
        QCOMPARE(monthlyCounter(), 12);
        set(w, "T_0", "57-11-03-012");
        click(w, "Command3");
        expectOnlyMessage(Saved, u"ข้อมูลข่าวสาร"_qs, Message::Icon::Information);
        QCOMPARE(count("SELECT count(*) FROM Policy WHERE Policy_no = '57-11-03-012'"), 1);
        QCOMPARE(monthlyCounter(), 13);
    }

    // The monthly counter set back below a number already used: the window shows the next
    // number no contract holds, and the save stores it, the counter then past it.
    void aCounterSetBackShowsTheNextFreeNumber()
    {
        QVERIFY(store(sampleContract("03-", "1", 12)));
        QVERIFY(store(sampleContract("03-", "1", 13)));
        execSql(Database::loan(), "UPDATE config_setting SET Run_Policy3 = 12");
        ContractWindow *w = filledNewContract("1");
        QCOMPARE(text(w, "T_0"), u"57-11-03-014"_qs);
        QCOMPARE(text(w, "T_67"), u"A014"_qs);
        click(w, "Command3");
        expectOnlyMessage(Saved, u"ข้อมูลข่าวสาร"_qs, Message::Icon::Information);
        QCOMPARE(count("SELECT count(*) FROM Policy WHERE Policy_no = '57-11-03-014' AND Ref_no = 'A014'"), 1);
        QCOMPARE(monthlyCounter(), 15);
    }

    // Hidden is disabled: in each state of the window a button it does not show (the
    // confirmation panel once past, a page not shown, a button a right withdraws) cannot be
    // pressed by a program or a screen reader either.
    void hiddenButtonsCannotBePressed()
    {
        QStringList states;
        const auto sweep = [&](ContractWindow *w, const char *state) {
            for (const QString &b : hiddenButEnabled(w))
                states << QLatin1StringView(state) + u": " + b;
        };
        ContractWindow *w = newLoan("Command4");
        sweep(w, "confirming");
        w = filledNewContract("1");
        sweep(w, "new");
        click(w, "Command27");
        sweep(w, "rates");
        click(w, "Command27");
        click(w, "Command3");
        sweep(w, "stored");
        const QString number = text(w, "T_0");
        closeWindow();
        logIn(false, u"อ่านอย่างเดียว"_qs);
        sweep(openForEditing(number), "read only");
        QVERIFY2(states.isEmpty(), qPrintable(states.join(u'\n')));
    }

    // Not the number the window was opened with: another contract would be overwritten.
    void anEditKeepsItsContractNumber()
    {
        store(sampleContract("03-", "1", 12));
        ContractWindow *w = openForEditing("57-11-03-012");
        set(w, "T_0", "57-11-03-013");
        click(w, "Command3");
        QCOMPARE(messages().shown.size(), 1);
        QCOMPARE(messages().shown.first().title, u"พบข้อผิดพลาด"_qs);
        QCOMPARE(count("SELECT count(*) FROM Policy WHERE Policy_no = '57-11-03-012'"), 1);
    }

    // A new-loan button that finds the window open brings it forward as it is: a daily contract
    // keeps its period (a save would store it, and a schedule would step by it) and the
    // calculator it was computed with.
    void aNewLoanButtonLeavesAnOpenContractAlone()
    {
        const QString number = store(sampleContract("01-", "1", 123))->policy_no;
        ContractWindow *w = openForEditing(number);
        QCOMPARE(text(w, "Combo2"), u"วัน"_qs);
        QVERIFY(!control(w, "Command43")->isEnabled());
        QCOMPARE(newLoan("Command1"), w);
        QCOMPARE(text(w, "Combo2"), u"วัน"_qs);
        QVERIFY(!control(w, "Command43")->isEnabled() && !control(w, "Command4")->isEnabled());
        closeWindow();

        // A window just made takes the kind's period from the button.
        w = newLoan("Command1");
        QCOMPARE(text(w, "Combo2"), u"สัปดาห์"_qs);
        click(w, "Command38");
        QCOMPARE(newLoan("Command4"), w);
        QCOMPARE(text(w, "Combo2"), u"สัปดาห์"_qs);
    }

    void aClosedContractShowsItsMark()
    {
        store(sampleContract("03-", "3", 12));
        execSql(Database::loan(), "UPDATE Policy SET P_status = 0");
        ContractWindow *w = openForEditing("57-11-03-012");
        QVERIFY(control(w, "Frame8")->isVisible());
        QCOMPARE(text(w, "Label15"), u"บัญชีปิด"_qs);
        QCOMPARE(text(w, "Text24"), QStringLiteral(".98630137"));
        QVERIFY(control(w, "Command3")->isEnabled());
    }

    // A paid-off contract opened to be read or printed and saved as it is writes nothing (a picture
    // name without a value would come back as the box's "-"). Changed, it is stored closed unless
    // the user, told that it falls due again, answers Yes to opening it.
    void aSavedClosedContractStaysClosedUnlessReopened()
    {
        const QString number = store(sampleContract("03-", "1", 12))->policy_no;
        execSql(Database::loan(), "UPDATE Policy SET P_status = 0, dt_im2 = NULL");
        const auto row = [&] { return StampOf(*ContractStore(Database::loan(), Database::customers()).find(number)); };
        const auto isOpen = [&] { return count("SELECT P_status FROM Policy WHERE Policy_no = ?", {number}) != 0; };
        const RowStamp paidOff = row();
        ContractWindow *w = openForEditing(number);
        const QString info = u"ข้อมูลข่าวสาร"_qs;
        const QString unchanged = u"ไม่มีข้อมูลที่แก้ไข ข้อมูลสัญญาตรงกับที่จัดเก็บไว้แล้ว จึงไม่ได้จัดเก็บซ้ำ สัญญานี้ปิดบัญชีแล้วและยังคงปิดอยู่"_qs;
        click(w, "Command3");
        expectOnlyMessage(unchanged, info, Message::Icon::Information);
        QVERIFY(row() == paidOff);

        set(w, "Text2", u"คืนโฉนดแล้ว"_qs);
        click(w, "Command3"); // the question unanswered: Enter is No
        QCOMPARE(messages().shown.size(), 2);
        const Message asked = messages().shown.takeFirst();
        QCOMPARE(asked.buttons, Message::Buttons::YesNo);
        QVERIFY(asked.noByDefault);
        QVERIFY2(asked.text.startsWith(u"สัญญาเลขที่ "_qs + number + u" ปิดบัญชีแล้ว ต้องการเปิดสัญญานี้อีกครั้งหรือไม่"_qs),
                 qPrintable(asked.text));
        QVERIFY2(asked.text.contains(u"มีงวดถึงกำหนดชำระอีก"_qs), qPrintable(asked.text));
        expectOnlyMessage(u"ข้อมูลจัดเก็บ เรียบร้อย สัญญานี้ยังคงปิดบัญชีอยู่"_qs, info, Message::Icon::Information);
        QVERIFY(!isOpen());
        QCOMPARE(scalarSql(Database::loan(), "SELECT P_note FROM Policy")->toString(), u"คืนโฉนดแล้ว"_qs);
        QVERIFY(control(w, "Frame8")->isVisible());
        click(w, "Command3");
        expectOnlyMessage(unchanged, info, Message::Icon::Information);

        set(w, "T_8", "E02");
        messages().answers = {Answer::Yes};
        click(w, "Command3");
        QCOMPARE(messages().shown.size(), 2);
        QCOMPARE(messages().lastText(), u"ข้อมูลจัดเก็บ เรียบร้อย สัญญานี้กลับเป็นสัญญาที่ยังไม่ปิดบัญชี มีงวดถึงกำหนดชำระอีกครั้ง"_qs);
        messages().shown.clear();
        QVERIFY(isOpen());
        QVERIFY(control(w, "Frame8")->isHidden());
        set(w, "T_8", "E03"); // open now: saved without a question
        click(w, "Command3");
        expectOnlyMessage(Saved, info, Message::Icon::Information);
    }

    // A contract stored with the table tick alone is charged its flat rate per day: it shows that
    // rate, not the table, and is saved as it is charged.
    void aTableTickAloneShowsTheFlatRate()
    {
        const QString number = store(sampleContract("03-", "1", 12))->policy_no;
        execSql(Database::loan(), "UPDATE Policy SET Plub_percent = 0, PlubAsTable = 1, plub = 50");
        ContractWindow *w = openForEditing(number);
        QVERIFY(!ticked(w, "Check4") && !ticked(w, "Check5"));
        QCOMPARE(text(w, "T_59"), QStringLiteral("50"));
        click(w, "Command27");
        QVERIFY(control(w, "T_59")->isVisible());
        QVERIFY(control(w, "Command39")->isHidden());
        set(w, "T_8", "E02");
        click(w, "Command3");
        expectOnlyMessage(Saved, u"ข้อมูลข่าวสาร"_qs, Message::Icon::Information);
        QCOMPARE(count("SELECT Plub_percent + PlubAsTable FROM Policy"), 0);
        QCOMPARE(count("SELECT plub FROM Policy"), 50);
    }

    void aFailedLoadDisablesSaveAndDelete_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("number"); // the box T(0) after the load
        QTest::newRow("no such contract") << "DELETE FROM Policy" << u"ไม่พบสัญญาเลขที่ 57-11-03-012"_qs << "";
        QTest::newRow("address without a value")
            << "UPDATE Policy SET Ku_address = NULL" << u"สัญญานี้ไม่มีข้อมูลในช่อง Ku_address"_qs << "57-11-03-012";
        QTest::newRow("calculator code not a number")
            << "UPDATE Policy SET cal_use = 'x'" << u"รหัสเครื่องคำนวณของสัญญาไม่ใช่ตัวเลข: x"_qs << "";
    }
    void aFailedLoadDisablesSaveAndDelete()
    {
        store(sampleContract("03-", "1", 12));
        QFETCH(QString, change);
        QSqlQuery q(Database::loan());
        QVERIFY(q.exec(change));
        ContractWindow *w = openForEditing("57-11-03-012");
        QFETCH(QString, message);
        expectOnlyMessage(message, QString(), Message::Icon::None);
        QFETCH(QString, number);
        QCOMPARE(text(w, "T_0"), number);
        QVERIFY(!control(w, "Command3")->isEnabled());
        QVERIFY(!control(w, "Command2")->isEnabled());
    }

    // A stored mode that is no mode is shown as such and computes nothing.
    void aStoredModeThatIsNoMode()
    {
        store(sampleContract("03-", "1", 12));
        execSql(Database::loan(), "UPDATE Policy SET interes_cal = '5'");
        ContractWindow *w = openForEditing("57-11-03-012");
        const QString modeMessage = u"แบบการคำนวนดอกไม่ถูกต้อง (0-4 เท่านั้น) "_qs;
        expectOnlyMessage(modeMessage, QString(), Message::Icon::None);
        QCOMPARE(text(w, "Label6"), QString());
        const QString instalment = text(w, "T_5");
        click(w, "Command42");
        expectOnlyMessage(modeMessage, QString(), Message::Icon::None);
        QCOMPARE(text(w, "T_5"), instalment);
        click(w, "Command3");
        expectOnlyMessage(modeMessage, QString(), Message::Icon::None);
        QCOMPARE(scalarSql(Database::loan(), "SELECT interes_cal FROM Policy")->toString(), QStringLiteral("5"));
    }

    // Another workstation pays the contract off while this window shows it: its save is refused
    // and reopens nothing; the typing stays until the user takes the contract as stored now.
    void saveOverAChangeElsewhereIsRefused()
    {
        ContractWindow *w = filledNewContract("1");
        click(w, "Command3");
        messages().shown.clear();
        const QString number = text(w, "T_0");
        execSql(Database::loan(), "UPDATE Policy SET P_status = 0, Close_date = ? WHERE Policy_no = ?",
                {IsoDate(Today), number});
        const auto stored = [&](const char *column) {
            return scalarSql(Database::loan(), SqlStatement::withName("SELECT {name} FROM Policy", QString::fromLatin1(column),
                                                                      {"P_status", "P_note"}))
                ->toString();
        };

        set(w, "Text2", u"โทรก่อนเก็บเงิน"_qs);
        messages().answers = {Answer::No};
        click(w, "Command3");
        QCOMPARE(messages().shown.size(), 1);
        const Message &refused = messages().shown.first();
        QCOMPARE(refused.buttons, Message::Buttons::YesNo);
        QVERIFY2(refused.text.startsWith(u"สัญญาเลขที่ "_qs + number
                                         + u" ถูกเปลี่ยนหลังจากที่หน้าจอนี้อ่านข้อมูลไว้ (แก้ไขข้อมูลสัญญา) จึงยังไม่ได้จัดเก็บการแก้ไขนี้"_qs),
                 qPrintable(refused.text));
        QVERIFY(refused.text.contains(u"ต้องการเปิดสัญญานี้ใหม่ตามข้อมูลล่าสุดหรือไม่"_qs));
        QCOMPARE(stored("P_status"), QStringLiteral("0"));
        QCOMPARE(stored("P_note"), QString());
        QCOMPARE(text(w, "Text2"), u"โทรก่อนเก็บเงิน"_qs);
        QVERIFY(control(w, "Frame8")->isHidden());

        // "Yes": the contract as stored, paid off, and nothing of the typing.
        messages().shown.clear();
        messages().answers = {Answer::Yes};
        click(w, "Command3");
        QCOMPARE(messages().shown.size(), 1);
        QCOMPARE(stored("P_status"), QStringLiteral("0"));
        QCOMPARE(text(w, "Text2"), QString());
        QVERIFY(!control(w, "Frame8")->isHidden());
    }

    // A save that meets another workstation's unfinished write waits as long as the program
    // waits, then says once, in Thai, that the other holds the data for the moment and to try
    // again in a minute: nothing is stored and the typing stays. Once the other is done, the same
    // save stores the contract.
    void aSaveThatMeetsAnotherWorkstationsLock()
    {
        ContractWindow *w = filledNewContract("1");
        const int counter = monthlyCounter();
        // (This window's tests keep their databases in files, in either run: the server's lock is
        // met in tst_servernetwork.)
        QSqlDatabase other = Database::openPrivate("other workstation", Database::loan().databaseName());
        {
            const Transaction unfinished(other);
            click(w, "Command3");
            expectOnlyMessage(Database::lockWaitText(Database::placeOf(Database::loan())), u"พบข้อผิดพลาด"_qs,
                              Message::Icon::Critical);
        }
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other workstation");
        QCOMPARE(count("SELECT count(*) FROM Policy"), 0);
        QCOMPARE(monthlyCounter(), counter);
        QCOMPARE(w->policyMode(), QStringLiteral("Addnew"));
        QCOMPARE(text(w, "Text5") + ' ' + text(w, "T_6") + ' ' + text(w, "T2_1"), QStringLiteral("10000 12 18"));

        click(w, "Command3");
        expectOnlyMessage(Saved, u"ข้อมูลข่าวสาร"_qs, Message::Icon::Information);
        QCOMPARE(count("SELECT count(*) FROM Policy"), 1);
    }
};

QTEST_MAIN(TestContractWindowSave)
#include "tst_contractwindowsave.moc"
