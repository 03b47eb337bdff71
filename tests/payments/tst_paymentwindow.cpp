#include "windowdriver.h"

#include "support/injectedfailure.h"

#include <QSqlQuery>

class TestPaymentWindow : public PaymentWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpData(); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void cleanupTestCase() { tearDownData(); }

    void opensOnTheSearchPanelAlone()
    {
        QVERIFY(find("Frame3")->isVisible());
        QVERIFY(!find("Frame5")->isVisible());
        QVERIFY(!find("DataGrid1")->isVisible());
        QVERIFY(!find("Frame4")->isVisible());
        QVERIFY(!find("Frame2")->isVisible());
        QCOMPARE(m_window->windowTitle(), "ชำระเงินกู้");
        QCOMPARE(find<DatePicker>("DTPicker1")->date(), Today);
        QCOMPARE(find<DatePicker>("DTPicker6")->date(), Today);
        QCOMPARE(PaymentWindow::openOnSearch(), m_window.data()); // one window, whoever opens it

        // Leaving the panel without a hit closes the window.
        find<QPushButton>("Command11")->click();
        QTRY_VERIFY(m_window.isNull());
    }

    void findsByEachKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("findNext");
        QTest::newRow("contract number") << 0 << "T-2-W" << "T-2-W" << false;
        QTest::newRow("citizen ID") << 1 << "310000000004M" << "T-4-M" << true;
        QTest::newRow("first name") << 2 << "ทดสอบ" << "T-0-D" << true;
        QTest::newRow("last name, part") << 3 << "บ3" << "T-3-M" << true;
        QTest::newRow("own number, part") << 4 << "T-1-W" << "T-1-W" << false;
    }
    void findsByEachKey()
    {
        QFETCH(int, key);
        QFETCH(QString, value);
        QFETCH(QString, found);
        QFETCH(bool, findNext);
        search(key, value);
        QCOMPARE(text("T(0)"), found);
        QCOMPARE(find("Command39")->isVisibleTo(find("Frame3")), findNext);
        QVERIFY(find("Frame5")->isVisible() && find("DataGrid1")->isVisible() && find("Frame4")->isVisible());
        QVERIFY(Session::handOver().policyFound);
        QVERIFY(m_messages->get().shown.isEmpty());
        // After a hit, leaving the panel keeps the window with the contract.
        find<QPushButton>("Command11")->click();
        QVERIFY(!m_window.isNull());
        QVERIFY(!find("Frame3")->isVisible());
    }

    // Key, Enter, value, Enter, Enter: the contract is found without the mouse; leaving the panel
    // then puts the keyboard on "ชำระค่างวด", not on a button hidden with the panel.
    void enterLeadsFromTheKeyToFind()
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        auto *key = find<QComboBox>("Combo1");
        QVERIFY(key->hasFocus());
        QTest::keyClick(key, Qt::Key_Down);
        QCOMPARE(key->currentIndex(), 0);
        QTest::keyClick(key, Qt::Key_Return);
        QWidget *value = QApplication::focusWidget();
        QCOMPARE(value, find("Combo3"));
        QTest::keyClicks(value, "T-2-W");
        QTest::keyClick(value, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), find("Command13"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(text("T(0)"), "T-2-W");
        find<QPushButton>("Command11")->click();
        QCOMPARE(QApplication::focusWidget(), find("Command1"));
    }

    // A click into the value box selects the number the list put there: what is typed replaces it.
    void valueBoxSelectsItsTextOnFocus()
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        chooseKey(0);
        auto *value = find<QComboBox>("Combo3");
        const QString preset = value->currentText();
        QVERIFY(!preset.isEmpty());
        QLineEdit *box = value->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QTRY_COMPARE(box->selectedText(), preset);
        QTest::keyClicks(QApplication::focusWidget(), "T-2-W");
        QCOMPARE(value->currentText(), "T-2-W");
    }

    void valueListFollowsTheKeyAndTheList()
    {
        chooseKey(2);
        auto *values = find<QComboBox>("Combo3");
        const int open = values->count();
        QVERIFY(open > 1);
        QVERIFY(values->findText("ทดสอบ") >= 0);
        find<QRadioButton>("Option10")->click();
        QCOMPARE(find<QComboBox>("Combo1")->currentIndex(), -1); // choose the key again
        chooseKey(2);
        QVERIFY(values->findText("ทดสอบ") >= 0); // T-3-D is closed
        QVERIFY(values->count() < open);
    }

    void findNextGoesOnUntilNotFound()
    {
        QAbstractItemModelTester tester(find<QTableView>("DataGrid1")->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        search(3, "แบบ4");
        QCOMPARE(text("T(0)"), "T-4-D");
        auto *next = find<QPushButton>("Command39");
        next->click();
        QCOMPARE(text("T(0)"), "T-4-M");
        next->click();
        QCOMPARE(text("T(0)"), "T-4-W");
        next->click();
        QCOMPARE(m_messages->get().lastText(), "ไม่พบสัญญาอื่นที่มีนามสกุล \"แบบ4\" อีกแล้ว ค้นหาด้วยข้อมูลอื่นได้");
        QCOMPARE(m_messages->get().shown.last().title, ErrorTitle);
        QCOMPARE(m_messages->get().shown.last().icon, Message::Icon::Critical);
        QCOMPARE(text("T(0)"), "T-4-W"); // the contract shown stays
        QVERIFY(!Session::handOver().policyFound);
        find<QPushButton>("Command11")->click();
        QTRY_VERIFY(m_window.isNull());
    }

    // Find Next goes on with the last search made, also when that one found nothing.
    void findNextFollowsTheLastSearchEvenWithoutAHit()
    {
        search(3, "แบบ4");
        QCOMPARE(text("T(0)"), "T-4-D");
        search(3, "ไม่มีใคร");
        QCOMPARE(m_messages->get().lastText(), "ไม่พบสัญญาที่มีนามสกุล \"ไม่มีใคร\" ตรวจนามสกุลแล้วค้นหาอีกครั้ง");
        m_messages->get().shown.clear();
        find<QPushButton>("Command39")->click();
        QCOMPARE(m_messages->get().lastText(), "ไม่พบสัญญาอื่นที่มีนามสกุล \"ไม่มีใคร\" อีกแล้ว ค้นหาด้วยข้อมูลอื่นได้");
        QCOMPARE(text("T(0)"), "T-4-D");
    }

    // A value typed with no key chosen finds nothing: no other contract is shown as found.
    void findWithoutAKeyShowsNoContract()
    {
        search(0, "T-2-W");
        find<QRadioButton>("Option10")->click(); // empties the key
        find<QComboBox>("Combo3")->setEditText("T-1-M");
        find<QPushButton>("Command13")->click();
        QCOMPARE(m_messages->get().lastText(), "กรุณาเลือกคีย์ค้นหาก่อน");
        QCOMPARE(m_messages->get().shown.last().icon, Message::Icon::Critical);
        QCOMPARE(text("T(0)"), "T-2-W");
        QVERIFY(Session::handOver().policyFound);
    }

    void showsTheContractInItsFormats()
    {
        search(0, "T-1-M");
        QCOMPARE(m_window->windowTitle(), "สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกล่วงหน้า (แบบบัตรเครดิต) (1)");
        QCOMPARE(text("T(4)"), "150,000");
        QCOMPARE(text("Text25"), "2.0");
        QCOMPARE(text("Text27"), "0.12345679");
        QCOMPARE(text("T(3)"), "นางสาวมาลี ดีงาม");
        QCOMPARE(find<QLabel>("Label22")->text(), " ดบ. + ธน. ต่องวด = 500  บาท");
        // A memo opens the memo box and asks to read it.
        QCOMPARE(m_messages->get().lastText(), "มีบันทึกข้อความ โปรดอ่านก่อนรับชำระเงิน");
        QVERIFY(find("Text26")->isVisible());
        QCOMPARE(find<QPlainTextEdit>("Text26")->toPlainText(), "โทรหาผู้กู้ก่อนรับเงิน");
        // Penalty from the step table: "ตาราง" in place of the rate, beside the percent unit.
        QVERIFY(find<QLabel>("Label26")->isVisibleTo(find("Frame10")));
        QVERIFY(!find<QLabel>("penaltyBahtUnit")->isVisibleTo(find("Frame10")));
        QCOMPARE(find<QStackedWidget>()->currentWidget()->objectName(), "Command48");
        QVERIFY(find<QCheckBox>("Check5")->isChecked());
        find<QPushButton>("Command48")->click(); // the rates panel closed: "ตาราง" is not offered
        QCOMPARE(Session::handOver().callerTag, QString());
        find<QPushButton>("Command28")->click();
        find<QPushButton>("Command48")->click();
        QCOMPARE(Session::handOver().callerTag, "Plub_Monthly_Finance");
        find<QPushButton>("Command28")->click();

        // The next contract: flat penalty, no memo, no second guarantor.
        m_messages->get().shown.clear();
        search(0, "T-0-W");
        QVERIFY(!find<QLabel>("Label26")->isVisibleTo(find("Frame10")));
        QCOMPARE(find<QStackedWidget>()->currentWidget()->objectName(), "T(59)");
        QCOMPARE(text("T(59)"), "20");
        // A flat penalty reads with its unit: "ค่าปรับ 20 บาท ต่อวัน".
        QVERIFY(find<QLabel>("penaltyBahtUnit")->isVisibleTo(find("Frame10")));
        QCOMPARE(find<QLabel>("penaltyBahtUnit")->text(), "บาท ต่อวัน");
        QCOMPARE(text("T(3)"), "");
        QCOMPARE(find<QPlainTextEdit>("Text26")->toPlainText(), "");
        QVERIFY(m_messages->get().shown.isEmpty());
        QCOMPARE(find<QLabel>("Label22")->text(), " ดบ. + ธน. ต่องวด = 500  บาท");
        QCOMPARE(find<QTableView>("DataGrid1")->model()->rowCount(), 1);

        find<QPushButton>("Command28")->click();
        QVERIFY(find("Frame10")->isVisible());
        find<QPushButton>("Command28")->click();
        QVERIFY(!find("Frame10")->isVisible());
    }

    void closedContractShowsItsMarkerAndTakesNoPayment()
    {
        find<QRadioButton>("Option10")->click();
        search(0, "T-3-D");
        QVERIFY(find("Frame6")->isVisible());
        find<QPushButton>("Command1")->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::ContractClosed);
        QCOMPARE(m_messages->get().shown.last().icon, Message::Icon::Information);
        QVERIFY(!find("Frame2")->isVisible());
        find<QRadioButton>("Option9")->click();
        search(0, "T-3-M");
        QVERIFY(!find("Frame6")->isVisible());
    }

    void panelShowsWhatTheRulesCompute_data()
    {
        QTest::addColumn<QString>("policyNo");
        for (const char *method : {"0", "1", "2", "3", "4"})
            for (const char *period : {"D", "W", "M"})
                if (const QByteArray tag = QByteArray(method) + period; tag != "3D") // closed
                    QTest::newRow(tag.constData())
                        << QStringLiteral("T-%1-%2").arg(QLatin1StringView(method), QLatin1StringView(period));
    }
    void panelShowsWhatTheRulesCompute()
    {
        QFETCH(QString, policyNo);
        showAndPay(policyNo);
        QVERIFY(find("Frame2")->isVisible());
        const AmountsDue due = expectedDue(policyNo);
        PaymentPanel expected = due.panel;
        QCOMPARE(boxes(shownPanel()), boxes(expected));
        QCOMPARE(text("Text21"), TotalWords("0"));
        QCOMPARE(find<QLabel>("Label25")->text(), due.daysSinceText);
        QCOMPARE(find<QLabel>("Label5")->text(), due.balanceText);
        QCOMPARE(find<QLabel>("Label4")->isVisibleTo(find("Frame2")), due.penalty.lateShown);
        QCOMPARE(find<QLabel>("Label4")->text(), due.penalty.lateText);
        QCOMPARE(find<QLabel>("Label36")->isVisibleTo(find("Frame2")), due.paidToShown);
        QCOMPARE(find<QPushButton>("Command40")->isEnabled(), due.topUpEnabled);
        QCOMPARE(find<QTableView>("DataGrid1")->currentIndex().row(), due.rowIndex);
        QVERIFY(!find("Frame4")->isVisible());
        // Something is really charged: a late instalment with interest or a penalty.
        QVERIFY(LeadingNumber(expected.interest) > 0 || LeadingNumber(expected.penalty) > 0);
    }

    // The demo's contracts are stored by the contract window's own save.
    void demoContractsShowWhatTheRulesCompute_data()
    {
        QTest::addColumn<QString>("policyNo");
        SqlQuery q(db(),
                   "SELECT Policy_no FROM Policy WHERE P_status <> 0 AND Policy_no NOT LIKE 'T-%'"
                   " ORDER BY Policy_no");
        while (q.next())
            QTest::newRow(qPrintable(q.value("Policy_no").toString())) << q.value("Policy_no").toString();
    }
    void demoContractsShowWhatTheRulesCompute()
    {
        QFETCH(QString, policyNo);
        showAndPay(policyNo);
        PaymentStore store(db());
        std::vector<CardRow> cards = store.cards(policyNo);
        AmountsDueInput in;
        in.policy = *store.contract(policyNo);
        in.cards = cards;
        in.settings = store.settings();
        in.penaltySteps = store.penaltySteps(in.policy.interes_cal, in.policy.period_pay);
        in.cutOffDate = in.receiptDate = Today;
        in.discount = "0";
        in.operatorCode = "E01";
        in.actor = {"อนุญาต", "อนุญาต"};
        const Result<AmountsDue> due = ComputeAmountsDue(in);
        if (!due) {
            // Interest charged in advance is not there before the first interest run.
            QCOMPARE(m_messages->get().lastText(), due.refusal().message);
            QVERIFY(!find("Frame2")->isVisible());
            return;
        }
        QVERIFY(find("Frame2")->isVisible());
        QCOMPARE(boxes(shownPanel()), boxes(due->panel));
    }

    void everyChangeRecomputesThePanel()
    {
        showAndPay("T-0-M");
        const PanelContext context = expectedDue("T-0-M").context;

        // The switches of the amounts brought forward.
        auto *check1 = find<QCheckBox>("Check1");
        QVERIFY(check1->isChecked());
        check1->click();
        QCOMPARE(text("Text35"), "50");
        QCOMPARE(text("Text41"), "50");
        check1->click();
        QCOMPARE(text("Text35"), ArrearsBoxText(context, Arrears::Interest, true));
        find<QLineEdit>("Text37")->setText("999");
        find<QCheckBox>("Check4")->click();
        QCOMPARE(text("Text37"), "5"); // from the stored amount, not from the box

        // Interest paid ahead: no penalty.
        const QString penalty = text("Text6");
        QVERIFY(LeadingNumber(penalty) > 0);
        auto *ahead = find<QCheckBox>("Check6");
        ahead->click();
        QCOMPARE(text("Text6"), "0");
        QCOMPARE(text("Text40"), "0");
        QCOMPARE(ahead->text(), "จ่ายดอกล่วงหน้า");
        QVERIFY(!find<QLabel>("Label4")->isVisibleTo(find("Frame2")));
        ahead->click();
        QCOMPARE(text("Text6"), penalty);
        QCOMPARE(ahead->text(), "");

        // The due date: days late, penalty and next due date follow; the date is stored at once.
        auto *due = find<DatePicker>("DTPicker4");
        due->setDate(Today.addDays(-3)); // within the grace days
        QTest::keyClick(due, Qt::Key_Return);
        QCOMPARE(text("Text6"), "0");
        QVERIFY(!find<QLabel>("Label4")->isVisibleTo(find("Frame2")));
        QCOMPARE(find<DatePicker>("DTPicker5")->date(), Today.addDays(27));
        QCOMPARE(PaymentStore(db()).cards("T-0-M").back().plan_date, Today.addDays(-3));
        due->setDate(Today.addDays(-4));
        QTest::keyClick(due, Qt::Key_Return);
        QCOMPARE(find<QLabel>("Label4")->text(), "จำนวนวันชำระล่าช้า : 4");
        QCOMPARE(text("Text6"), "80"); // 20 baht a day

        // The receipt date (a protected box, unlocked here for a supervisor).
        Session::login().isSupervisor = true;
        auto *receipt = find<DatePicker>("DTPicker6");
        receipt->setEnabled(true);
        receipt->setDate(Today.addDays(-1));
        QTest::keyClick(receipt, Qt::Key_Return);
        QCOMPARE(text("Text6"), "0");

        // "นับจากวันนี้": the next due date from the interest cut-off date.
        find<QPushButton>("Command38")->click();
        QCOMPARE(find<DatePicker>("DTPicker5")->date(), Today.addDays(30));

        // The interest cut-off date fills the panel again; a discount stays.
        find<QLineEdit>("Text13")->setText("500");
        find<QLineEdit>("Text47")->setText("20");
        auto *cutOff = find<DatePicker>("DTPicker1");
        cutOff->setDate(Today.addDays(-20));
        QTest::keyClick(cutOff, Qt::Key_Return);
        QCOMPARE(text("Text13"), "0");
        QCOMPARE(text("Text47"), "20");
        QCOMPARE(text("Text7"), "250"); // 20 days of 12.5
        // The grid still stands on the instalment being paid.
        QCOMPARE(find<QTableView>("DataGrid1")->currentIndex().row(), 0);
        execSql(db(), "UPDATE card SET plan_date = ? WHERE Policy_no = 'T-0-M'", {IsoDate(Today.addDays(-10))});
    }

    void totalsCheckAndConfirm()
    {
        showAndPay("T-3-M");
        find<QPushButton>("Command10")->click();
        const PaymentPanel afterTotal = shownPanel();
        QCOMPARE(text("Text15"), TotalText(afterTotal));
        QCOMPARE(text("Text21"), TotalWords(text("Text15")));
        for (const char *carry : {"Command34", "Command35", "Command36", "Command37"})
            find<QPushButton>(carry)->click();
        find<QPushButton>("Command33")->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::TotalsAgree);
        QCOMPARE(m_messages->get().shown.last().icon, Message::Icon::Information);

        // Paying less interest than due carries the rest; a stale total fails the check.
        find<QLineEdit>("Text7")->setText("1");
        find<QPushButton>("Command34")->click();
        QCOMPARE(text("Text10"), InterestCarriedText(shownPanel()));
        find<QPushButton>("Command33")->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::TotalsDisagree);
        QCOMPARE(m_messages->get().shown.last().icon, Message::Icon::Critical);
        find<QLineEdit>("Text15")->setText("5000");
        find<QPushButton>("Command12")->click();
        QCOMPARE(text("Text13"), PrincipalFromTotalText(shownPanel()));

        // The confirm panel: always on cash first; cheque and transfer ask for the bank.
        find<QPushButton>("Command30")->click();
        QVERIFY(find("Frame8")->isVisible());
        QVERIFY(!find("Frame2")->isEnabled());
        QCOMPARE(find<QLabel>("Label18")->text(), "5000");
        QCOMPARE(find<QLabel>("Label19")->text(), ShortDate(find<DatePicker>("DTPicker5")->date()));
        QVERIFY(find<QRadioButton>("Option3")->isChecked());
        QVERIFY(!find("Text23")->isVisibleTo(find("Frame8")));
        find<QRadioButton>("Option4")->click();
        QCOMPARE(find<QLabel>("Label20")->text(), "เช็ค");
        QVERIFY(find("Text23")->isVisibleTo(find("Frame8")));
        find<QLineEdit>("Text23")->setText("กรุงไทย");
        find<QRadioButton>("Option5")->click();
        QCOMPARE(find<QLabel>("Label20")->text(), "โอนเงิน");
        QCOMPARE(text("Text23"), "กรุงไทย");
        QTest::keyClick(find("Command31"), Qt::Key_Return); // Enter presses the button the cash choice focused
        QVERIFY(!find("Frame8")->isVisible());
        QVERIFY(find("Frame2")->isEnabled());
        QCOMPARE(find<QLabel>("Label18")->text(), "");
        find<QPushButton>("Command30")->click();
        QVERIFY(find<QRadioButton>("Option3")->isChecked());
        QCOMPARE(find<QLabel>("Label20")->text(), "เงินสด");
        QVERIFY(!find("Text23")->isVisibleTo(find("Frame8")));
    }

    // Opening the panel puts the cashier in the principal box (the button pressed is hidden under
    // the panel); "เปลี่ยน" comes back to the panel's "ออกใบเสร็จ".
    void keyboardStaysInThePanel()
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        search(0, "T-0-M");
        find<QPushButton>("Command1")->setFocus();
        QTest::keyClick(find("Command1"), Qt::Key_Space);
        QVERIFY(find("Frame2")->isVisible());
        QCOMPARE(QApplication::focusWidget(), find("Text13"));
        QTest::keyClicks(QApplication::focusWidget(), "250");
        QCOMPARE(text("Text13"), "250");
        find<QPushButton>("Command30")->click();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // cash: "เปลี่ยน" has the focus
        QVERIFY(!find("Frame8")->isVisible());
        QCOMPARE(QApplication::focusWidget(), find("Command30"));
        // Enter presses the focused button of the panel and of the button bar, as Space does.
        QTest::keyClick(find("Command30"), Qt::Key_Return);
        QVERIFY(find("Frame8")->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!find("Frame8")->isVisible());
        find<QPushButton>("Command19")->click(); // leave the panel
        QCOMPARE(QApplication::focusWidget(), find("Command1"));
        QTest::keyClick(find("Command1"), Qt::Key_Enter);
        QVERIFY(find("Frame2")->isVisible());
    }

    // A receipt or a top-up that could not be stored (a lost connection, a refused write) leaves
    // the cashier on its button to press it again, though the button is disabled while it writes.
    void failedWriteKeepsTheKeyboardOnItsButton_data()
    {
        QTest::addColumn<bool>("receipt");
        QTest::newRow("ออกใบเสร็จ") << true;
        QTest::newRow("กู้เพิ่ม จัดเก็บ") << false;
    }
    void failedWriteKeepsTheKeyboardOnItsButton()
    {
        QFETCH(bool, receipt);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QPushButton *button = nullptr;
        if (receipt) {
            showAndPay("T-0-M");
            find<QPushButton>("Command10")->click();
            find<QPushButton>("Command30")->click();
            button = find<QPushButton>("Command15");
        } else {
            showAndPay("T-3-W");
            find<QPushButton>("Command40")->click();
            find<QLineEdit>("Text46")->setText("500");
            button = find<QPushButton>("Command42");
        }
        button->setFocus();
        injectFailure(db(), "write_fails", "BEFORE UPDATE ON Policy", "injected");
        QTest::keyClick(button, Qt::Key_Space);
        removeInjectedFailure(db(), "write_fails", "Policy");
        if (receipt)
            QCOMPARE(m_messages->get().shown.last().text, PaymentText::ReceiptFailed);
        QVERIFY(!m_messages->get().shown.isEmpty());
        QVERIFY(button->isVisible() && button->isEnabled());
        QCOMPARE(QApplication::focusWidget(), button);
    }

    // An amount beyond what the number helpers hold is reported by every action of the panel;
    // the window stays and the boxes keep what was typed.
    void amountBeyondRangeIsReported_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::newRow("total") << "Text47" << "Command10";
        QTest::newRow("principal from the total") << "Text15" << "Command12";
        QTest::newRow("interest carried forward") << "Text7" << "Command34";
        QTest::newRow("check") << "Text1" << "Command33";
        QTest::newRow("total in words") << "Text15" << "";
    }
    void amountBeyondRangeIsReported()
    {
        QFETCH(QString, box);
        QFETCH(QString, button);
        showAndPay("T-0-W");
        const QString typed = button.isEmpty() ? "1234567890123456" : "1e999"; // 16 digits: no words for them
        find<QLineEdit>(qPrintable(box))->setText(typed);
        if (!button.isEmpty())
            find<QPushButton>(qPrintable(button))->click();
        QCOMPARE(m_messages->get().lastText(), "Overflow");
        QCOMPARE(m_messages->get().shown.last().title, ErrorTitle);
        QCOMPARE(text(qPrintable(box)), typed);
        QVERIFY(find("Frame2")->isVisible());
    }

    void arrearsInterestBeyondRangeIsReported()
    {
        execSql(db(), "UPDATE config_setting SET Cal_Int_Follow = 0");
        execSql(db(), "UPDATE card SET int_yokma = 1e12 WHERE Policy_no = 'T-2-W'");
        showAndPay("T-2-W");
        find<QCheckBox>("Check1")->click();
        QCOMPARE(m_messages->get().lastText(), "Overflow");
        QCOMPARE(text("Text35"), "1000000000000");
        QVERIFY(!find<QCheckBox>("Check1")->isChecked()); // the switch and its box agree
        execSql(db(), "UPDATE card SET int_yokma = 50 WHERE Policy_no = 'T-2-W'");
        execSql(db(), "UPDATE config_setting SET Cal_Int_Follow = 1");
    }

    // A screen 1280 pixels wide, less the window's margin, holds the window with its payment
    // panel open: nothing of it lies beyond the screen's edge.
    void fitsAScreen1280PixelsWide()
    {
        showAndPay("T-4-M");
        QVERIFY(find("Frame2")->isVisible());
        QCOMPARE_LE(m_window->minimumSizeHint().width(), 1280 - twipsToPixelsX(750, m_window));
    }

    void readOnlyClerkTakesNoPayment_data()
    {
        QTest::addColumn<QString>("right");
        QTest::newRow("read only") << "อ่านอย่างเดียว";
        QTest::newRow("no right stored") << "";
    }
    void readOnlyClerkTakesNoPayment()
    {
        QFETCH(QString, right);
        delete m_window;
        Session::login().rights.card = right;
        m_window = PaymentWindow::openOnSearch();
        search(0, "T-0-D");
        QVERIFY(!find("Command1")->isVisibleTo(find("Frame4")));
        QVERIFY(find("Command4")->isVisibleTo(find("Frame4")));
        // The hidden button pressed all the same (by a program): the action checks the right itself.
        find<QPushButton>("Command1")->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::NoPaymentRight);
        QVERIFY(!find("Frame2")->isVisible());
    }

    // A cut-off date moved for one payment was carried to the next and charged days nobody saw:
    // each payment panel opens with its cut-off date at the receipt date.
    void cutOffStartsAtTheReceiptDateForEachPayment()
    {
        showAndPay("T-0-W");
        auto *cutOff = find<DatePicker>("DTPicker1");
        cutOff->setDate(Today.addDays(10));
        QTest::keyClick(cutOff, Qt::Key_Return);
        QCOMPARE(cutOff->date(), Today.addDays(10)); // the panel is filled again for that date
        find<QPushButton>("Command19")->click();
        showAndPay("T-0-D");
        QCOMPARE(cutOff->date(), find<DatePicker>("DTPicker6")->date());
        QCOMPARE(cutOff->date(), Today);
        QCOMPARE(text("Text7"), expectedDue("T-0-D").panel.interest);
    }

    void theListMovingLeavesThePanelOnItsContract()
    {
        showAndPay("T-0-D");
        const PanelContext context = expectedDue("T-0-D").context;
        // The closed list, a key chosen there and a search without a hit change nothing here.
        find<QRadioButton>("Option10")->click();
        search(0, "T-0-M");
        QCOMPARE(m_messages->get().lastText(), "ไม่พบสัญญาที่มีเลขที่สัญญา \"T-0-M\" ตรวจเลขที่สัญญาแล้วค้นหาอีกครั้ง");
        QCOMPARE(text("T(0)"), "T-0-D");
        find<QCheckBox>("Check2")->click();
        find<QCheckBox>("Check2")->click();
        QCOMPARE(text("Text14"), ArrearsBoxText(context, Arrears::Fee, true));
        QVERIFY(find("Frame2")->isVisible());
        // A hit on another contract closes the panel: it never computes for a contract not on screen.
        find<QRadioButton>("Option9")->click();
        search(0, "T-0-M");
        QCOMPARE(text("T(0)"), "T-0-M");
        QVERIFY(!find("Frame2")->isVisible());
    }

    void cardReaderFindsTheBorrowersContract()
    {
        Session::login().useIdCardReader = true;
        m_window->activateWindow(); // the window in front reads the card
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        chooseKey(1);
        QCOMPARE(m_messages->get().lastText(), "โปรแกรมประกอบไม่ครบ: ไม่มีช่องต่อเครื่องอ่านบัตรประชาชน (CardReaderPort) ติดตั้งโปรแกรมใหม่ หรือแจ้งผู้ดูแลระบบ");

        auto reader = std::make_unique<FakeReader>();
        FakeReader *card = reader.get();
        CardReaderPort::install(std::move(reader));
        chooseKey(1);
        card->card = "310000000002W#นาย#ทดสอบ";
        QTRY_COMPARE_WITH_TIMEOUT(text("T(0)"), QString("T-2-W"), 4000);
        QCOMPARE(find<QComboBox>("Combo3")->currentText(), "310000000002W");
        QVERIFY(messaged("อ่านเรียบร้อย ถอดการ์ดได้"));
        // The card stays in: it is not read again.
        const int reads = card->reads;
        QTest::qWait(3200);
        QCOMPARE(card->reads, reads);
        // Taken out and another put in: a holder without a contract.
        card->card.clear();
        QTest::qWait(1700);
        card->card = "3999999999999#นาย#ไม่มี";
        QTRY_COMPARE_WITH_TIMEOUT(m_messages->get().lastText(), QString("ไม่พบสัญญา ในฐานข้อมูล"), 4000);
        QCOMPARE(text("T(0)"), "T-2-W");
        Session::login().useIdCardReader = false;
    }

    // Another workstation's unfinished write holds the data longer than the program waits: the
    // receipt says so once, in Thai (never that there is nothing to pay: the amount is there),
    // nothing is posted, and the panels keep what was typed; once the other is done, the same
    // button posts it. (Its databases are files in either run.)
    void aReceiptThatMeetsAnotherWorkstationsLock()
    {
        showAndPay("T-1-W");
        find<QPushButton>("Command10")->click();
        for (const char *carry : {"Command34", "Command35", "Command36", "Command37"})
            find<QPushButton>(carry)->click();
        find<QPushButton>("Command30")->click();
        const QStringList typed = boxes(shownPanel());
        const auto paid = [this] {
            return scalarSql(db(), "SELECT COUNT(*) FROM card WHERE Policy_no = 'T-1-W' AND recv_no <> '-'")->toInt();
        };
        const int before = paid();
        m_messages->get().shown.clear();
        QSqlDatabase other = Database::openPrivate("other workstation", db().databaseName());
        {
            const Transaction unfinished(other);
            find<QPushButton>("Command15")->click();
        }
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other workstation");
        QCOMPARE(m_messages->get().shown.size(), 1);
        QCOMPARE(m_messages->get().lastText(), Database::lockWaitText(db().databaseName()));
        QCOMPARE(paid(), before);
        QCOMPARE(boxes(shownPanel()), typed);
        QVERIFY(find("Frame8")->isVisible());

        m_messages->get().shown.clear();
        find<QPushButton>("Command15")->click();
        QCOMPARE(paid(), before + 1);
        QVERIFY(!find("Frame8")->isVisible() && !find("Frame2")->isVisible());
    }

    // Another workstation takes the data just after the receipt's COMMIT, before the window reads
    // the card back: the receipt is stored once and said so in one message, with what could not
    // be shown and why, never "nothing was stored" or "do it again".
    void aLockMetAfterTheReceiptIsStored()
    {
        showAndPay("T-1-D");
        const QString receipt = text("Text19");
        find<QPushButton>("Command10")->click();
        for (const char *carry : {"Command34", "Command35", "Command36", "Command37"})
            find<QPushButton>(carry)->click();
        find<QPushButton>("Command30")->click();
        m_messages->get().shown.clear();
        QSqlDatabase other = Database::openPrivate("other workstation", db().databaseName());
        // From the first statement on the loan database after the COMMIT to the next one.
        bool committed = false, locked = false, released = false;
        SqlTrace::setObserver([&](const QSqlDatabase &on, const QString &sql, const QVariantList &) {
            if (on.connectionName() != db().connectionName())
                return;
            if (locked && !released)
                released = QSqlQuery(other).exec("ROLLBACK");
            else if (committed && !locked)
                locked = QSqlQuery(other).exec("BEGIN EXCLUSIVE");
            committed = committed || sql == u"COMMIT";
        });
        find<QPushButton>("Command15")->click();
        SqlTrace::setObserver({});
        if (locked && !released)
            QSqlQuery(other).exec("ROLLBACK");
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other workstation");
        QVERIFY(locked);
        QCOMPARE(scalarSql(db(), "SELECT COUNT(*) FROM card WHERE Policy_no = 'T-1-D' AND recv_no = ?", {receipt})->toInt(), 1);
        QCOMPARE(m_messages->get().shown.size(), 1);
        const QString said = m_messages->get().lastText();
        QVERIFY2(said.startsWith("ใบเสร็จเลขที่ " + receipt + " ของสัญญาเลขที่ T-1-D บันทึกแล้ว"), qPrintable(said));
        QVERIFY2(said.contains(Database::lockHeldText(db().databaseName())), qPrintable(said));
        for (const char *untrue : {"อีกครั้ง", "ยังไม่ได้บันทึก"})
            QVERIFY2(!said.contains(QString::fromUtf8(untrue)), qPrintable(said));
        QVERIFY(!find("Frame8")->isVisible() && !find("Frame2")->isVisible());
    }
};

QTEST_MAIN(TestPaymentWindow)
#include "tst_paymentwindow.moc"
