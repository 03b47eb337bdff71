#include "windowdriver.h"

#include "app/mainmenureports.h"
#include "common/singlewindow.h"
#include "common/report/reportengine.h"
#include "contracts/ui/contractwindow.h"

// One contract open in the payment window and in the contract window of one program: what one
// window writes, the other shows, so the clerk's next action there is made from the rows as
// stored; what the clerk typed and has not stored is never dropped unasked, and a save made from
// an older reading says what changed, never that another workstation changed it.
class TestContractViews : public PaymentWindowTest
{
    Q_OBJECT

    // Demo contracts of methods 0 and 3 (stored by the contract window's own save), one a test, not yet
    // paid today: a receipt changes their row.
    QStringList m_numbers;
    QString m_number;
    QPointer<ContractWindow> m_contract;

    ContractWindow *openContract()
    {
        HandOver &h = Session::handOver();
        h.policyMode = "Edit";
        h.currentPolicyNo = m_number;
        m_contract = showSingleWindow<ContractWindow>();
        return m_contract;
    }
    // The collector's code "T_8", which the payment window shows as "T(8)".
    void typeCollector(const QString &code) { m_contract->findChild<QLineEdit *>("T_8")->setText(code); }
    void saveContract() { m_contract->findChild<QPushButton *>("Command3")->click(); }
    QString storedCollector()
    {
        return scalarSql(db(), "SELECT En_Followup FROM Policy WHERE Policy_no = ?", {m_number})->toString();
    }

    // A receipt of 500 taken in the payment window; its number.
    QString pay()
    {
        showAndPay(m_number);
        find<QLineEdit>("Text13")->setText("500");
        settleAndIssue();
        if (find("Frame2")->isVisible())
            qFatal("not issued: %s", qPrintable(m_messages->get().lastText()));
        return scalarSql(db(), "SELECT recv_no FROM card WHERE Policy_no = ? AND recv_no LIKE 'RC%' ORDER BY ID DESC LIMIT 1",
                         {m_number})
            .value_or(QVariant())
            .toString();
    }
    // Whether the main menu's summary of open contracts lists the contract.
    bool inOpenContractSummary()
    {
        report::ReportEngine engine;
        engine.setOutput(report::ReportEngine::Output::Pdf, m_dir.filePath("summary.pdf"));
        if (!MainMenuReports::printOpenContractSummary(engine, m_dir.filePath("demo"), {}))
            qFatal("no summary: %s", qPrintable(m_messages->get().lastText()));
        for (const QStringList &row : engine.lastDocument().detailRows())
            if (row.value(0) == m_number)
                return true;
        return false;
    }
    // Whether the payment window takes a payment on the contract: its payment panel opens.
    bool takesPayment(bool openList)
    {
        find<QRadioButton>(openList ? "Option9" : "Option10")->click();
        showAndPay(m_number);
        return find("Frame2")->isVisible();
    }
    int instalmentOf(const QString &receiptNo)
    {
        return scalarSql(db(), "SELECT pay_no FROM card WHERE recv_no = ?", {receiptNo})->toInt();
    }
    // How a refusal begins that names the receipt alone as the change, then what was not done.
    QString changedByReceipt(const QString &receipt, const QString &notDone)
    {
        return "สัญญาเลขที่ " + m_number + " ถูกเปลี่ยนหลังจากที่หน้าจอนี้อ่านข้อมูลไว้ (รับชำระงวดที่ " + QString::number(instalmentOf(receipt))
               + " ใบเสร็จเลขที่ " + receipt + ") " + notDone;
    }

private slots:
    void initTestCase()
    {
        setUpData();
        // Contracts last paid before today, so today's receipt changes the contract's own row; a
        // schedule (mode 4) last, as its receipt also rewrites the rows after the one it pays.
        SqlQuery contracts(db(),
                           "SELECT Policy_no FROM Policy WHERE interes_cal IN ('0', '3', '4') AND P_status <> 0 AND Policy_no NOT LIKE 'T-%'"
                           " AND last_pay < ? ORDER BY interes_cal = '4', Policy_no LIMIT 3",
                           {IsoDate(Today)});
        while (contracts.next())
            m_numbers << contracts.at(0).toString();
        QCOMPARE(m_numbers.size(), 3);
        m_numbers << scalarSql(db(),
                               "SELECT Policy_no FROM Policy WHERE interes_cal = '4' AND P_status <> 0 AND Policy_no NOT LIKE 'T-%'"
                               " AND last_pay < ? ORDER BY Policy_no DESC LIMIT 1",
                               {IsoDate(Today)})
                         ->toString();
        QVERIFY(!m_numbers.last().isEmpty());
    }
    void init()
    {
        m_number = m_numbers.value(0);
        if (!m_numbers.isEmpty())
            m_numbers.removeFirst();
        openWindow();
        Session::login().rights.policy = "อนุญาต";
    }
    void cleanup()
    {
        delete m_contract;
        closeWindow();
    }
    void cleanupTestCase() { tearDownData(); }

    // Nothing typed: the contract window shows the contract as the payment left it, and its
    // next save is made from that.
    void contractWindowFollowsAPayment()
    {
        openContract();
        pay();
        typeCollector("E07");
        m_messages->get().shown.clear();
        saveContract();
        QCOMPARE(m_messages->get().lastText(), "ข้อมูลจัดเก็บ เรียบร้อย");
        QCOMPARE(storedCollector(), "E07");
    }

    // Typed before the payment: the typing stays, the save is refused and says which receipt
    // changed the contract since the window read it, and offers it as stored now.
    void saveLeftOpenAcrossAPaymentSaysWhatChanged()
    {
        openContract();
        typeCollector("E08");
        const QString receipt = pay();
        m_messages->get().shown.clear();
        m_messages->get().answers = {Answer::No};
        saveContract();
        const Message refused = m_messages->get().shown.value(0);
        QCOMPARE(refused.buttons, Message::Buttons::YesNo);
        QVERIFY2(refused.text.startsWith(changedByReceipt(receipt, "จึงยังไม่ได้จัดเก็บการแก้ไขนี้")), qPrintable(refused.text));
        QVERIFY2(!refused.text.contains("เครื่องอื่น"), qPrintable(refused.text));
        QVERIFY(refused.text.contains("ต้องการเปิดสัญญานี้ใหม่ตามข้อมูลล่าสุดหรือไม่"));
        QCOMPARE(m_contract->findChild<QLineEdit *>("T_8")->text(), "E08");
        QVERIFY(storedCollector() != "E08");
    }

    // The contract saved while its payment panel is open: the panel is filled again from the
    // contract as stored and its receipt is posted; one the cashier has typed in is asked about.
    void paymentPanelFollowsAContractSave()
    {
        openContract();
        showAndPay(m_number);
        typeCollector("E09");
        saveContract();
        QCOMPARE(text("T(8)"), "E09");
        QCOMPARE(boxes(shownPanel()), boxes(expectedDue(m_number).panel));
        find<QLineEdit>("Text13")->setText("300");
        settleAndIssue();
        QVERIFY2(!find("Frame2")->isVisible(), qPrintable(m_messages->get().lastText()));

        showAndPay(m_number);
        find<QLineEdit>("Text13")->setText("700");
        typeCollector("E10");
        m_messages->get().answers = {Answer::Ok, Answer::No}; // the save's message, then the panel's question
        saveContract();
        QVERIFY2(m_messages->get().lastText().contains("ต้องการคำนวณยอดในช่องรับชำระใหม่ตามข้อมูลล่าสุดหรือไม่"),
                 qPrintable(m_messages->get().lastText()));
        QCOMPARE(text("Text13"), "700");
    }

    // A schedule (mode 4) paid between "ลบ" and "ใช่", nothing typed: the refusal names the receipt
    // alone (it also wrote the rows after the one it paid), asks nothing, and the window shows the
    // contract as stored, so a second "ใช่" deletes it.
    void deleteAcrossAScheduleReceipt()
    {
        openContract();
        m_contract->findChild<QPushButton *>("Command2")->click();
        const QString receipt = pay();
        m_messages->get().shown.clear();
        m_contract->findChild<QPushButton *>("Command8")->click();
        QCOMPARE(m_messages->get().shown.size(), 1);
        const Message refused = m_messages->get().shown.first();
        QCOMPARE(refused.buttons, Message::Buttons::Ok);
        QVERIFY2(refused.text.startsWith(changedByReceipt(receipt, "จึงยังไม่ได้ลบสัญญานี้")), qPrintable(refused.text));
        QVERIFY2(!refused.text.contains("จดไว้"), qPrintable(refused.text));
        QCOMPARE(scalarSql(db(), "SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {m_number})->toInt(), 1);

        m_contract->findChild<QPushButton *>("Command2")->click();
        m_contract->findChild<QPushButton *>("Command8")->click();
        QCOMPARE(scalarSql(db(), "SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {m_number})->toInt(), 0);
        QTRY_VERIFY(!m_contract || !m_contract->isVisible());
    }

    // A paid-off contract opened and saved: unchanged it writes nothing; changed, "No" to opening
    // it again keeps it out of the open-contract summary and the payment window; "Yes" opens it to
    // both, as the question said.
    void aSavedClosedContractStaysClosedUntilReopened()
    {
        m_number = scalarSql(db(), "SELECT Policy_no FROM Policy WHERE P_status = 0 AND Policy_no NOT LIKE 'T-%' ORDER BY Policy_no")
                       ->toString();
        const auto row = [this] {
            SqlQuery q(db(), "SELECT * FROM Policy WHERE Policy_no = ?", {m_number});
            q.next();
            return StampOf(q.record());
        };
        const RowStamp paidOff = row();
        openContract();
        saveContract();
        QVERIFY(row() == paidOff);
        QVERIFY(!inOpenContractSummary());
        QVERIFY(!takesPayment(false));
        QCOMPARE(m_messages->get().lastText(), PaymentText::ContractClosed);

        typeCollector("E11");
        m_messages->get().answers = {Answer::No};
        saveContract();
        QCOMPARE(storedCollector(), "E11");
        QVERIFY(!inOpenContractSummary());
        QVERIFY(!takesPayment(false));

        typeCollector("E12");
        m_messages->get().answers = {Answer::Yes};
        saveContract();
        QCOMPARE(storedCollector(), "E12");
        QVERIFY(inOpenContractSummary());
        QVERIFY(takesPayment(true));
    }
};

QTEST_MAIN(TestContractViews)
#include "tst_contractviews.moc"
