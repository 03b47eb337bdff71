#include "windowdriver.h"
#include "support/hiddencontrols.h"

#include "common/ui/windowkeys.h"
#include "contracts/store/contractdeletion.h"
#include "contracts/store/contractreader.h"
#include "payments/store/receiptposting.h"
#include "payments/ui/passwordpanel.h"

#include <QMenu>

// The payment window's paid-instalment view, its protected boxes, cancelling the newest payment
// and the top-up panel, driven through their controls.
class TestPaidInstalment : public PaymentWindowTest
{
    Q_OBJECT

    template<std::size_t N>
    int number(const char (&sql)[N], const QVariantList &values = {})
    {
        return scalarSql(db(), SqlStatement(sql), values)->toInt();
    }

    void issued()
    {
        settleAndIssue();
        QVERIFY2(!find("Frame2")->isVisible(), qPrintable(m_messages->get().lastText()));
    }

    void pay(const QString &policyNo)
    {
        showAndPay(policyNo);
        find<QLineEdit>("Text13")->setText("1000");
        issued();
    }

    // A receipt of 500 posted by another workstation.
    void payElsewhere(const QString &policyNo)
    {
        const testcontracts::Payment other = testcontracts::planPayment(db(), policyNo, Today, "500");
        QVERIFY(other.plan);
        QVERIFY(PostReceipt(db(), *other.plan, other.due.panel.receiptNo));
    }

    void doubleClick(const char *caption) { QTest::mouseDClick(find<QLabel>(caption), Qt::LeftButton); }

    void enterPassword(const QString &password)
    {
        QVERIFY(find("Frame12")->isVisible());
        find<QLineEdit>("Text49")->setText(password);
        find<QPushButton>("Command46")->click();
        QVERIFY(!find("Frame12")->isVisible());
    }

    // A key where the user's key goes: to the focused box, or to the menu popped up over it.
    static void press(Qt::Key key)
    {
        QWidget *popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : QApplication::focusWidget(), key);
    }

    // F2 in `box`, then Down `down` times in the menu of protected captions and Enter.
    void unlockByKeys(const char *box, const QString &focusedCaption, int down)
    {
        find(box)->setFocus();
        press(Qt::Key_F2);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->activeAction()->text(), focusedCaption);
        for (int i = 0; i < down; ++i)
            press(Qt::Key_Down);
        press(Qt::Key_Return);
        QVERIFY(!menu->isVisible());
    }

private slots:
    void initTestCase()
    {
        setUpData();
        WindowKeys::install(); // as the program does at start-up
    }
    void init()
    {
        openWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }
    void cleanup() { closeWindow(); }
    void cleanupTestCase() { tearDownData(); }

    void clerkNeedsAnAdministratorsPassword()
    {
        showAndPay("T-0-M");
        QVERIFY(!find("Text19")->isEnabled());
        QCOMPARE(find<QLineEdit>("Text49")->echoMode(), QLineEdit::Password);

        doubleClick("Label2(47)");
        enterPassword("no such password");
        QCOMPARE(m_messages->get().lastText(), "รหัสผ่านไม่ถูกต้อง");
        QVERIFY(!find("Text19")->isEnabled());
        doubleClick("Label2(47)");
        enterPassword("clerk"); // an employee without the admin flag
        QCOMPARE(m_messages->get().lastText(), "รหัสนี้ไม่มีสิทธิแก้ไข");
        QVERIFY(!find("Text19")->isEnabled());
        doubleClick("Label2(47)");
        enterPassword("admin' OR '1'='1");
        QCOMPARE(m_messages->get().lastText(), "รหัสผ่านไม่ถูกต้อง");

        // A second double-click closes the panel unanswered.
        doubleClick("Label2(47)");
        doubleClick("Label2(47)");
        QVERIFY(!find("Frame12")->isVisible());
        QVERIFY(!find("Text19")->isEnabled());

        const int shown = m_messages->get().shown.size();
        doubleClick("Label2(47)");
        enterPassword("admin");
        QCOMPARE(m_messages->get().shown.size(), shown);
        QVERIFY(find("Text19")->isEnabled());

        // The unlocked receipt number is posted as typed; the series still advances.
        const int counter = number("SELECT Run_Recv FROM config_setting");
        find<QLineEdit>("Text19")->setText("MAN-01");
        find<QLineEdit>("Text13")->setText("1000");
        issued();
        const std::vector<CardRow> cards = PaymentStore(db()).cards("T-0-M");
        QCOMPARE(cards[cards.size() - 2].recv_no, "MAN-01");
        QCOMPARE(number("SELECT Run_Recv FROM config_setting"), counter + 1);

        // Any caption locks again; one that protects nothing still asks and unlocks nothing.
        showAndPay("T-0-M");
        QVERIFY(find("Frame2")->isEnabled());
        doubleClick("Label2(0)");
        QVERIFY(!find("Text19")->isEnabled());
        enterPassword("admin");
        QVERIFY(!find("Text19")->isEnabled());
        QVERIFY(!find("Text38")->isVisible());

        doubleClick("Label2(48)");
        enterPassword("admin");
        QVERIFY(find("DTPicker6")->isEnabled());
    }

    void supervisorUnlocksAtOnce()
    {
        Session::login().isSupervisor = true;
        showAndPay("T-0-D");
        doubleClick("Label2(15)");
        QVERIFY(!find("Frame12")->isVisible());
        for (const char *due : {"Text38", "Text39", "Text40"})
            QVERIFY(find(due)->isVisible());
        QCOMPARE(find("Text38")->pos(), find("Text7")->mapTo(find("Frame2"), QPoint(0, 0)));
        QCOMPARE(find("Text38")->width(), find("Text7")->width() / 2);
        doubleClick("Label2(41)");
        QVERIFY(!find("Text38")->isVisible());
        for (const char *due : {"Text41", "Text42", "Text43", "Text44"})
            QVERIFY(find(due)->isVisible());
        doubleClick("Label2(46)");
        QVERIFY(!find("Text41")->isVisible());
        QVERIFY(find("Text4")->isEnabled());
    }

    // F2 in the panel offers the protected captions: a clerk is asked for an administrator's
    // password (Escape leaves that question), a supervisor unlocks at once.
    void unlockByKeyboardAlone()
    {
        showAndPay("T-0-M");
        QVERIFY(find("Text7")->toolTip().contains("F2"));
        QVERIFY(find("Label2(47)")->toolTip().contains("F2"));
        unlockByKeys("Text7", "ดอกเบี้ย", 3); // down to "ใบเสร็จเลขที่"
        QVERIFY(find("Frame12")->isVisible());
        QCOMPARE(QApplication::focusWidget(), find("Text49"));
        press(Qt::Key_Escape);
        QVERIFY(!find("Frame12")->isVisible());
        QVERIFY(find("Frame2")->isVisible());
        QVERIFY(!find("Text19")->isEnabled());

        const qsizetype messages = m_messages->get().shown.size();
        unlockByKeys("Text7", "ดอกเบี้ย", 3);
        QTest::keyClicks(QApplication::focusWidget(), "admin");
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), find("Command46"));
        press(Qt::Key_Return);
        QVERIFY(!find("Frame12")->isVisible());
        QVERIFY(find("Text19")->isEnabled());
        QCOMPARE(m_messages->get().shown.size(), messages);
        closeWindow();

        openWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        Session::login().isSupervisor = true;
        showAndPay("T-0-D");
        unlockByKeys("Text7", "ดอกเบี้ย", 0);
        QVERIFY(!find("Frame12")->isVisible());
        QVERIFY(find("Text38")->isVisible());
        unlockByKeys("Text35", "ดบ ยกมา", 0); // the focused box's own caption comes first
        QVERIFY(!find("Text38")->isVisible());
        QVERIFY(find("Text41")->isVisible());
    }

    // Escape leaves what is shown over the window (as its own leave button does), wherever the
    // focus stands; with nothing shown it closes the window.
    void escapeLeavesThePanelBeforeTheWindow()
    {
        Session::login().isSupervisor = true;
        pay("T-0-D");
        execSql(db(), "UPDATE card SET pay_date = '2024-06-01' WHERE Policy_no = 'T-0-D' AND pay_no = 1");
        clickRow(0);
        QCOMPARE(find<DatePicker>("DTPicker6")->date(), QDate(2024, 6, 1));
        find<QPushButton>("Command45")->click();
        QVERIFY(find("Frame1")->isVisible());
        find("DataGrid1")->setFocus(); // outside the cancel question
        press(Qt::Key_Escape);
        QVERIFY(!find("Frame1")->isVisible());
        QVERIFY(find("Command44")->isVisible());
        press(Qt::Key_Escape);
        QVERIFY(!find("Command44")->isVisible());
        QVERIFY(!find("Frame2")->isVisible());
        QVERIFY(m_window->isVisible());
        QCOMPARE(find<DatePicker>("DTPicker6")->date(), Today);
        QCOMPARE(find<DatePicker>("DTPicker1")->date(), Today);
        QCOMPARE(number("SELECT COUNT(*) FROM card WHERE Policy_no = 'T-0-D'"), 2);

        showAndPay("T-0-D");
        find<QPushButton>("Command40")->click();
        QVERIFY(find("Frame11")->isVisible());
        find("Text13")->setFocus(); // in the payment panel beneath
        press(Qt::Key_Escape);
        QVERIFY(!find("Frame11")->isVisible());
        QVERIFY(find("Frame2")->isVisible());
        press(Qt::Key_Escape);
        QVERIFY(!find("Frame2")->isVisible());
        QVERIFY(m_window->isVisible());

        // The search panel over a shown contract, the focus behind it: the panel goes, the
        // contract stays.
        find<QPushButton>("Command4")->click();
        QVERIFY(find("Command11")->isVisible());
        find("DataGrid1")->setFocus();
        press(Qt::Key_Escape);
        QVERIFY(!find("Command11")->isVisible());
        QVERIFY(m_window->isVisible());
        QCOMPARE(text("T(0)"), QStringLiteral("T-0-D"));
        press(Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
    }

    void viewAndCancelTheNewestPayment()
    {
        Session::login().isSupervisor = true;
        const int first = number("SELECT Run_Recv FROM config_setting");
        const QString firstNo = "RC" + QString::number(first), secondNo = "RC" + QString::number(first + 1);
        pay("T-3-M");
        const QStringList afterFirst = testcontracts::cardText(db(), "T-3-M");
        pay("T-3-M");
        QCOMPARE(find<QTableView>("DataGrid1")->model()->rowCount(), 3);

        // The last row (unpaid) shows nothing; an older paid row offers no cancel.
        clickRow(2);
        QVERIFY(!find("Frame2")->isVisible());
        clickRow(0);
        QVERIFY(find("Frame2")->isVisible());
        QVERIFY(!find("Frame2")->isEnabled());
        QVERIFY(find("Command44")->isVisible());
        QVERIFY(!find("Command45")->isEnabled());
        QCOMPARE(text("Text19"), firstNo);

        // The newest paid row: shown with its stored dates, then put back to today on leaving.
        execSql(db(), "UPDATE card SET pay_date = '2024-06-01' WHERE Policy_no = 'T-3-M' AND pay_no = 2");
        clickRow(1);
        QCOMPARE(text("Text19"), secondNo);
        QCOMPARE(find<DatePicker>("DTPicker6")->date(), QDate(2024, 6, 1));
        QVERIFY(find("Command45")->isEnabled());
        find<QPushButton>("Command44")->click();
        QVERIFY(!find("Frame2")->isVisible());
        QVERIFY(!find("Command45")->isVisible());
        QCOMPARE(find<DatePicker>("DTPicker6")->date(), Today);
        QCOMPARE(find<DatePicker>("DTPicker1")->date(), Today);

        // "ไม่ใช่" changes nothing; "ใช่" cancels the newest payment.
        clickRow(1);
        find<QPushButton>("Command45")->click();
        QVERIFY(find("Frame1")->isVisible());
        find<QPushButton>("Command7")->click();
        QVERIFY(!find("Frame1")->isVisible());
        QCOMPARE(number("SELECT COUNT(*) FROM card WHERE Policy_no = 'T-3-M'"), 3);
        find<QPushButton>("Command45")->click();
        find<QLineEdit>("Text48")->setText("รับเงินผิดสัญญา");
        find<QPushButton>("Command8")->click();
        QVERIFY(!find("Frame1")->isVisible());
        QVERIFY(!find("Frame2")->isVisible());
        QVERIFY(!find("Command44")->isVisible());
        QCOMPARE(find<QTableView>("DataGrid1")->model()->rowCount(), 2);
        QCOMPARE(testcontracts::cardText(db(), "T-3-M"), afterFirst);
        QCOMPARE(find<DatePicker>("DTPicker6")->date(), Today);
        QCOMPARE(find<DatePicker>("DTPicker1")->date(), Today);
        QCOMPARE(number("SELECT COUNT(*) FROM Log WHERE Note = 'รับเงินผิดสัญญา' AND \"Where\" LIKE ?",
                        {QString("ใบเสร็จเลขที่ " + secondNo + " %")}),
                 1);
    }

    void clerkCannotCancel()
    {
        pay("T-0-W");
        clickRow(0);
        QVERIFY(find("Command45")->isEnabled());
        find<QPushButton>("Command45")->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::CancelNeedsSupervisor);
        QVERIFY(!find("Frame1")->isVisible());
        QCOMPARE(number("SELECT COUNT(*) FROM card WHERE Policy_no = 'T-0-W'"), 2);
    }

    void topUp()
    {
        showAndPay("T-3-W");
        find<QLineEdit>("Text7")->setText("250");
        find<QLineEdit>("Text1")->setText("50");
        for (const char *box : {"Text13", "Text6", "Text34", "Text35", "Text14", "Text36", "Text37"})
            find<QLineEdit>(box)->setText("0");
        find<QPushButton>("Command40")->click();
        QVERIFY(find("Frame11")->isVisible());
        QCOMPARE(find<QLabel>("Label30")->text(), "10000");
        QCOMPARE(find<QLabel>("Label44")->text(), "300");
        QCOMPARE(find<QLabel>("Label46")->text(), "10300");
        QCOMPARE(m_window->focusWidget(), find("Text46"));

        // Nothing typed: refused, nothing stored.
        find<QPushButton>("Command42")->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::TopUpAmountInvalid);
        QCOMPARE(number("SELECT COUNT(*) FROM card WHERE Policy_no = 'T-3-W'"), 1);

        find<QLineEdit>("Text46")->setText("2000");
        QCOMPARE(find<QLabel>("Label28")->text(), "12300");
        find<QLineEdit>("Text45")->setText("ซ่อมรถ");
        find<QPushButton>("Command42")->click();
        QVERIFY(!find("Command42")->isEnabled()); // one press books once
        const std::vector<CardRow> cards = PaymentStore(db()).cards("T-3-W");
        QCOMPARE(cards.size(), std::size_t(2));
        QCOMPARE(cards[0].recv_no, "กู้เพิ่ม");
        QCOMPARE(cards[0].C_Note, "ซ่อมรถ ยอดค้างเก่า 10300 บาท กู้เพิ่ม 2000 บาท");
        QCOMPARE(cards[1].YodYokMa, 12300.0);
        QCOMPARE(find<QTableView>("DataGrid1")->model()->rowCount(), 2);
        QVERIFY(!find("Frame11")->isVisible()); // booked, the panel closes
        // The keyboard goes back to "กู้เพิ่ม", not nowhere.
        QCOMPARE(m_window->focusWidget(), find("Command40"));

        // The top-up row has no snapshot: viewing it offers no cancel.
        Session::login().isSupervisor = true;
        clickRow(0);
        QVERIFY(!find("Command45")->isEnabled());
    }

    // A borrower who tops up and pays in one visit: after "จัดเก็บ" and "ออก" of the top-up panel
    // the payment panel stands on the instalment the top-up opened, and what the cashier does next
    // from it (a receipt, another top-up) is made from the rows as now stored.
    void nextActionAfterATopUpFromTheSamePanel_data()
    {
        QTest::addColumn<bool>("receipt");
        QTest::newRow("receipt") << true;
        QTest::newRow("another top-up") << false;
    }
    void nextActionAfterATopUpFromTheSamePanel()
    {
        QFETCH(bool, receipt);
        const int rows = number("SELECT COUNT(*) FROM card WHERE Policy_no = 'T-3-W'");
        showAndPay("T-3-W");
        const auto topUp = [this] {
            find<QPushButton>("Command40")->click();
            find<QLineEdit>("Text46")->setText("500");
            find<QPushButton>("Command42")->click();
            QVERIFY(!find("Frame11")->isVisible()); // booked, the panel closes
            QCOMPARE(m_window->focusWidget(), find("Command40"));
        };
        topUp();
        QCOMPARE(number("SELECT COUNT(*) FROM card WHERE Policy_no = 'T-3-W'"), rows + 1);
        const AmountsDue due = expectedDue("T-3-W");
        QCOMPARE(boxes(shownPanel()), boxes(due.panel));
        QCOMPARE(find<QLabel>("Label5")->text(), due.balanceText);
        QCOMPARE(find<QTableView>("DataGrid1")->currentIndex().row(), rows);

        const int before = m_messages->get().shown.size();
        if (receipt) {
            find<QLineEdit>("Text13")->setText("1000");
            issued();
        } else {
            topUp();
        }
        const std::vector<CardRow> cards = PaymentStore(db()).cards("T-3-W");
        QCOMPARE(int(cards.size()), rows + 2);
        QCOMPARE(cards[std::size_t(rows - 1)].recv_no, CardRow::TopUpMark);
        QCOMPARE(cards[std::size_t(rows)].recv_no.startsWith("RC"), receipt);
        QCOMPARE(m_messages->get().shown.size(), before); // nothing refused
    }

    // Hidden is disabled: in every state of the window, a button it does not show (a panel
    // closed, a button a rule withdraws) cannot be pressed by a program or a screen reader either,
    // the top-up panel's "จัดเก็บ" after the panel was left among them.
    void hiddenButtonsCannotBePressed()
    {
        QStringList states;
        const auto sweep = [&](const char *state) {
            const QStringList found = hiddenButEnabled(m_window);
            if (!found.isEmpty())
                states << QLatin1StringView(state) + u": " + found.join(u' ');
        };
        sweep("the search");
        showAndPay("T-3-W");
        sweep("paying");
        find<QPushButton>("Command40")->click();
        QVERIFY(find("Frame11")->isVisible());
        sweep("top-up");
        find<QPushButton>("Command41")->click();
        QVERIFY(!find("Command42")->isEnabled());
        sweep("top-up left");
        find<QLineEdit>("Text13")->setText("1000");
        issued();
        sweep("paid");
        clickRow(0);
        sweep("a paid row");
        find<QPushButton>("Command44")->click();
        sweep("the paid row left");
        QVERIFY2(states.isEmpty(), qPrintable(states.join(u'\n')));
    }

    // "กู้เพิ่ม" off by the rule and pressed anyway (a program, a screen reader): the panel does
    // not open and the card stays as it was.
    void topUpRefusedWhereTheRuleKeepsItOff_data()
    {
        QTest::addColumn<QString>("policyNo");
        QTest::addColumn<QString>("blacklistRight");
        QTest::addColumn<QString>("message");
        QTest::newRow("method 0, clerk") << "T-0-M" << "ไม่อนุญาต" << PaymentText::TopUpNeedsBlacklistRight;
        QTest::newRow("method 4") << "T-4-M" << "อนุญาต" << PaymentText::TopUpNotOffered;
    }
    void topUpRefusedWhereTheRuleKeepsItOff()
    {
        QFETCH(QString, policyNo);
        QFETCH(QString, blacklistRight);
        QFETCH(QString, message);
        Session::login().rights.blacklist = blacklistRight;
        const int before = number("SELECT COUNT(*) FROM card WHERE Policy_no = ?", {policyNo});
        showAndPay(policyNo);
        auto *topUp = find<QPushButton>("Command40");
        QVERIFY(!topUp->isEnabled());
        topUp->setEnabled(true);
        topUp->click();
        QCOMPARE(m_messages->get().lastText(), message);
        QVERIFY(!find("Frame11")->isVisible());
        QCOMPARE(number("SELECT COUNT(*) FROM card WHERE Policy_no = ?", {policyNo}), before);
        QCOMPARE(number("SELECT COUNT(*) FROM card WHERE Policy_no = ? AND recv_no = 'กู้เพิ่ม'", {policyNo}), 0);
    }

    // The booking asks the rule again: a right taken away while the panel is open books nothing.
    void topUpBookingAsksTheRuleAgain()
    {
        const int before = number("SELECT COUNT(*) FROM card WHERE Policy_no = 'T-0-M'");
        showAndPay("T-0-M");
        find<QPushButton>("Command40")->click();
        QVERIFY(find("Frame11")->isVisible());
        Session::login().rights.blacklist = "อ่านอย่างเดียว";
        find<QLineEdit>("Text46")->setText("2000");
        find<QPushButton>("Command42")->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::TopUpNeedsBlacklistRight);
        QCOMPARE(number("SELECT COUNT(*) FROM card WHERE Policy_no = 'T-0-M'"), before);
    }

    // A supervisor whose card right is read only: "ยกเลิก" is off, and pressed anyway (with its
    // hidden "ใช่" too) cancels nothing.
    void cancelRefusedWithoutTheCardRight()
    {
        pay("T-3-M");
        const int before = number("SELECT COUNT(*) FROM card WHERE Policy_no = 'T-3-M'");
        Session::login().isSupervisor = true;
        Session::login().rights.card = "อ่านอย่างเดียว";
        clickRow(before - 2);
        auto *cancel = find<QPushButton>("Command45");
        QVERIFY(!cancel->isEnabled());
        cancel->setEnabled(true);
        cancel->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::NoPaymentRight);
        QVERIFY(!find("Frame1")->isVisible());
        find<QPushButton>("Command8")->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::NoPaymentRight);
        QCOMPARE(number("SELECT COUNT(*) FROM card WHERE Policy_no = 'T-3-M'"), before);
    }

    // Another workstation takes a payment on the contract while its top-up panel is open: the
    // top-up books nothing and the amount typed stays.
    void topUpOnlyOnTheBalanceShown()
    {
        showAndPay("T-0-D");
        find<QPushButton>("Command40")->click();
        QVERIFY(find("Frame11")->isVisible());
        payElsewhere("T-0-D");
        const QStringList afterOther = testcontracts::cardText(db(), "T-0-D");
        find<QLineEdit>("Text46")->setText("1000");
        find<QPushButton>("Command42")->click();
        // It says what changed since the panel read the contract, and never who.
        SqlQuery paid(db(), "SELECT pay_no, recv_no FROM card WHERE Policy_no = 'T-0-D' AND recv_no LIKE 'RC%' ORDER BY ID DESC");
        QVERIFY(paid.next());
        const QString said = m_messages->get().lastText();
        QVERIFY2(said.startsWith("สัญญาเลขที่ T-0-D ถูกเปลี่ยนหลังจากที่หน้าจอนี้อ่านข้อมูลไว้ (รับชำระงวดที่ " + paid.at(0).toString()
                                 + " ใบเสร็จเลขที่ " + paid.at(1).toString() + ")"),
                 qPrintable(said));
        QVERIFY2(said.endsWith(PaymentText::SearchAgain) && !said.contains("เครื่องอื่น"), qPrintable(said));
        QCOMPARE(testcontracts::cardText(db(), "T-0-D"), afterOther);
        QCOMPARE(text("Text46"), "1000");
    }

    // Between the supervisor's "ยกเลิก" and "ใช่" another workstation takes a payment: the cancel
    // names the receipt shown and reverses none. Deleted meanwhile, the contract says so.
    void cancelOnlyTheReceiptShown()
    {
        Session::login().isSupervisor = true;
        pay("T-0-W");
        clickRow(number("SELECT COUNT(*) FROM card WHERE Policy_no = 'T-0-W'") - 2);
        const QString shown = text("Text19");
        find<QPushButton>("Command45")->click();
        QCOMPARE(find<QLabel>("cancelledReceipt")->text(), "ใบเสร็จเลขที่ " + shown);
        payElsewhere("T-0-W");
        const QStringList bothStand = testcontracts::cardText(db(), "T-0-W");
        find<QPushButton>("Command8")->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::CancelNotNewest(shown));
        QCOMPARE(testcontracts::cardText(db(), "T-0-W"), bothStand);

        QVERIFY(!DeleteContract(db(), {"T-0-W", "ทำสัญญาซ้ำ", "E07", QDateTime(Today, QTime(11, 5)), *ReadContract(db(), "T-0-W")}));
        find<QPushButton>("Command8")->click();
        const QString said = m_messages->get().lastText();
        QVERIFY2(said.startsWith("สัญญาเลขที่ T-0-W ถูกลบแล้ว เมื่อ 15/06/2024 11:05 โดย E07"), qPrintable(said));
        QVERIFY2(said.contains("เครื่องมือ > ประวัติการลบข้อมูล"), qPrintable(said));
    }
};

QTEST_MAIN(TestPaidInstalment)
#include "tst_paidinstalment.moc"
