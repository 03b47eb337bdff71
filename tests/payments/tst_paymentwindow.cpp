#include "payments/ui/paymentwindow.h"

#include "app/demodata.h"
#include "app/session.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "common/sqlquery.h"
#include "payments/amountsdue.h"
#include "payments/paymentmessages.h"
#include "payments/paymenttotals.h"
#include "payments/store/paymentstore.h"
#include "payments/ui/cardreaderport.h"
#include "payments/ui/datepicker.h"
#include "support/recordingmessenger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

const QDate Today(2024, 6, 15);

// A card reader whose card the test puts in and takes out.
class FakeReader : public CardReaderPort
{
public:
    QString card;
    int reads = 0;
    QString status() override { return card.isEmpty() ? QString() : QStringLiteral("Present"); }
    QString record() override
    {
        ++reads;
        return card;
    }
};

// Each box of the panel as "name=value", so a difference names the box.
QStringList boxes(const PaymentPanel &p)
{
    QStringList out{"dueDate=" + ShortDate(p.dueDate), "cutOffDate=" + ShortDate(p.cutOffDate),
                    "receiptDate=" + ShortDate(p.receiptDate), "nextDueDate=" + ShortDate(p.nextDueDate),
                    "previousPay=" + p.previousPay, "paidTo=" + p.paidTo, "payNo=" + p.payNo,
                    "balanceIn=" + p.balanceIn, "note=" + p.note, "principal=" + p.principal,
                    "interest=" + p.interest, "fee=" + p.fee, "penalty=" + p.penalty, "discount=" + p.discount,
                    "tonYokma=" + p.tonYokma, "intYokma=" + p.intYokma, "feeYokma=" + p.feeYokma,
                    "plubYokma=" + p.plubYokma, "followYokma=" + p.followYokma, "interestDue=" + p.interestDue,
                    "feeDue=" + p.feeDue, "penaltyDue=" + p.penaltyDue, "intYokmaDue=" + p.intYokmaDue,
                    "feeYokmaDue=" + p.feeYokmaDue, "plubYokmaDue=" + p.plubYokmaDue,
                    "followYokmaDue=" + p.followYokmaDue, "tonFwd=" + p.tonFwd, "intFwd=" + p.intFwd,
                    "feeFwd=" + p.feeFwd, "plubFwd=" + p.plubFwd, "followFwd=" + p.followFwd, "total=" + p.total,
                    "operatorCode=" + p.operatorCode, "receiptNo=" + p.receiptNo,
                    QStringLiteral("interestAhead=%1").arg(p.interestAhead)};
    for (bool ticked : p.bearsInterest)
        out << QStringLiteral("bearsInterest=%1").arg(ticked);
    return out;
}

} // namespace

// The payment window on the demo data and on contracts of every method and period added to it.
class TestPaymentWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<MessengerGuard> m_messages;
    QPointer<PaymentWindow> m_window;

    QSqlDatabase db() const { return Database::loan(); }

    // Contract T-<method>-<D|W|M>: borrower "ทดสอบ แบบ<method>", citizen ID 31000000000<method><period>.
    // Its instalment fell due ten days ago; interest was last paid forty days ago.
    void addContract(const QString &method, const QString &period)
    {
        const QString letter = period == u"วัน" ? "D" : period == u"สัปดาห์" ? "W" : "M";
        const QString number = "T-" + method + "-" + letter;
        const bool flat = method == u"0" || method == u"1" || method == u"4";
        const bool table = method == u"1" || method == u"2";
        execSql(db(),
                "INSERT INTO Policy (Policy_no, Ref_no, Amount, P_status, interes_cal, period_pay, TAX_Type, Int_daily,"
                " Fee_daily, Int_Periodly, Fee_periodly, plub, Plub_percent, PlubAsTable, Policy_date, End_date, last_pay,"
                " Ku_ID, Ku_Fname, Ku_Lname, Ku_name, total_month, pay_no, ppp)"
                " VALUES (?, ?, 10000, 1, ?, ?, '1', ?, ?, 400, 100, ?, ?, ?, ?, ?, ?, ?, 'ทดสอบ', ?, ?, 12, 3, 3500)",
                {number, QString("R" + number), method, period, flat ? 12.5 : 0.0547945, flat ? 3.5 : 0.01, table ? 0.0 : 20.0,
                 table ? 1 : 0, table ? 1 : 0, IsoDate(Today.addDays(-100)), IsoDate(Today.addDays(300)),
                 IsoDate(Today.addDays(-40)), QString("31000000000" + method + letter), QString("แบบ" + method),
                 QString("นายทดสอบ แบบ" + method)});
        const QString lastPaid = IsoDate(Today.addDays(-40));
        if (method == u"4") {
            for (int i = 1; i <= 3; ++i)
                execSql(db(),
                        "INSERT INTO card (Policy_no, pay_no, plan_date, YodYokMa, YodYokMa2, deduc, Interest, Fee,"
                        " Balance, recv_no, last_cal_after_pay, Lastest_PayDate, int_yokma, fee_yokma, plub_yokma,"
                        " follow_yokma, ton_yokma) VALUES (?, ?, ?, ?, ?, 3000, 400, 100, ?, ?, ?, ?, 50, 20, 10, 5, 0)",
                        {number, i, IsoDate(Today.addDays(-10 + 30 * (i - 2))), 12000 - 3000 * i, 14000 - 3500 * i,
                         9000 - 3000 * i, i == 1 ? "RC9" : "-", lastPaid, lastPaid});
            return;
        }
        execSql(db(),
                "INSERT INTO card (Policy_no, pay_no, plan_date, YodYokMa, YodYokMa2, Interest, Fee, Balance, recv_no,"
                " last_cal_after_pay, Lastest_PayDate, int_yokma, fee_yokma, plub_yokma, follow_yokma, ton_yokma)"
                " VALUES (?, 1, ?, 10000, 11000, 150, 40, 10000, '-', ?, ?, 50, 20, 10, 5, 0)",
                {number, IsoDate(Today.addDays(-10)), lastPaid, lastPaid});
    }

    template<typename W = QWidget>
    W *find(const char *name) const
    {
        W *w = m_window->findChild<W *>(QLatin1StringView(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    template<typename W>
    W *find() const
    {
        return m_window->findChild<W *>();
    }
    QString text(const char *name) const { return find<QLineEdit>(name)->text(); }
    bool messaged(const QString &text) const
    {
        for (const Message &m : m_messages->get().shown)
            if (m.text == text)
                return true;
        return false;
    }

    void chooseKey(int key)
    {
        auto *combo = find<QComboBox>("Combo1");
        combo->setCurrentIndex(key);
        emit combo->activated(key);
    }

    void search(int key, const QString &value)
    {
        chooseKey(key);
        find<QComboBox>("Combo3")->setEditText(value);
        find<QPushButton>("Command13")->click();
    }

    void showAndPay(const QString &policyNo)
    {
        search(0, policyNo);
        QCOMPARE(text("T(0)"), policyNo);
        find<QPushButton>("Command1")->click();
    }

    // What the rules compute for the contract as it is stored now, on the window's dates.
    AmountsDue expectedDue(const QString &policyNo)
    {
        PaymentStore store(db());
        static std::vector<CardRow> cards;
        cards = store.cards(policyNo);
        AmountsDueInput in;
        in.policy = *store.contract(policyNo);
        in.cards = cards;
        in.settings = store.settings();
        in.penaltySteps = store.penaltySteps(in.policy.interes_cal, in.policy.period_pay);
        in.cutOffDate = find<DatePicker>("DTPicker1")->date();
        in.receiptDate = find<DatePicker>("DTPicker6")->date();
        in.discount = text("Text47");
        in.operatorCode = Session::login().currentEN;
        in.blacklistRight = Session::login().rights.blacklist;
        const Result<AmountsDue> due = ComputeAmountsDue(in);
        if (!due)
            qFatal("refused: %s", qPrintable(due.refusal().message));
        return *due;
    }

    PaymentPanel shownPanel() const;

private slots:
    void initTestCase()
    {
        Clock::setNowSource([] { return QDateTime(Today, QTime(10, 0)); });
        const QString folder = m_dir.filePath("demo") + "/";
        QCOMPARE(DemoData::make(folder), QString());
        QVERIFY(!Database::openDatabases(folder + "koo.mdb", folder + "QXcustomer.mdb"));
        execSql(db(), "UPDATE config_setting SET Cal_Int_Follow = 1, Ect2_rate = 3, Pre_Recv1 = 'RC', Run_Recv = 125");
        for (const char *method : {"0", "1", "2", "3", "4"})
            for (const char *period : {"วัน", "สัปดาห์", "เดือน"})
                addContract(QString::fromLatin1(method), QString::fromUtf8(period));
        execSql(db(), "UPDATE Policy SET P_note = 'โทรหาผู้กู้ก่อนรับเงิน', Amount = 150000, Int_daily = 2,"
                      " Fee_daily = 0.123456789, K2_name = 'นางสาวมาลี ดีงาม' WHERE Policy_no = 'T-1-M'");
        execSql(db(), "UPDATE Policy SET P_status = 0 WHERE Policy_no = 'T-3-D'");
        m_messages = std::make_unique<MessengerGuard>();
    }

    void init()
    {
        Session::reset();
        LoginState &login = Session::login();
        login.currentEN = "E01";
        login.rights.card = "อนุญาต";
        login.rights.blacklist = "อนุญาต";
        m_messages->get().shown.clear();
        m_window = PaymentWindow::openOnSearch();
    }

    void cleanup()
    {
        delete m_window;
        CardReaderPort::install(nullptr);
    }

    void cleanupTestCase()
    {
        m_messages.reset();
        Database::closeAll();
        Clock::setNowSource({});
    }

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
        search(3, "แบบ4");
        QCOMPARE(text("T(0)"), "T-4-D");
        auto *next = find<QPushButton>("Command39");
        next->click();
        QCOMPARE(text("T(0)"), "T-4-M");
        next->click();
        QCOMPARE(text("T(0)"), "T-4-W");
        next->click();
        QCOMPARE(m_messages->get().lastText(), "Not found");
        QCOMPARE(m_messages->get().shown.last().title, PaymentText::ErrorTitle);
        QCOMPARE(m_messages->get().shown.last().icon, Message::Icon::Critical);
        QCOMPARE(text("T(0)"), "T-4-W"); // the contract shown stays
        QVERIFY(!Session::handOver().policyFound);
        find<QPushButton>("Command11")->click();
        QTRY_VERIFY(m_window.isNull());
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
        QCOMPARE(find<QStackedWidget>()->currentWidget()->objectName(), "Command48");
        QVERIFY(find<QCheckBox>("Check5")->isChecked());
        find<QPushButton>("Command48")->click();
        QCOMPARE(Session::handOver().callerTag, "Plub_Monthly_Finance");

        // The next contract: flat penalty, no memo, no second guarantor.
        m_messages->get().shown.clear();
        search(0, "T-0-W");
        QVERIFY(!find<QLabel>("Label26")->isVisibleTo(find("Frame10")));
        QCOMPARE(find<QStackedWidget>()->currentWidget()->objectName(), "T(59)");
        QCOMPARE(text("T(59)"), "20");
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

        // The receipt date (a protected box, unlocked here as a supervisor would).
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
        find<QPushButton>("Command31")->click();
        QVERIFY(!find("Frame8")->isVisible());
        QVERIFY(find("Frame2")->isEnabled());
        QCOMPARE(find<QLabel>("Label18")->text(), "");
        find<QPushButton>("Command30")->click();
        QVERIFY(find<QRadioButton>("Option3")->isChecked());
        QCOMPARE(find<QLabel>("Label20")->text(), "เงินสด");
        QVERIFY(!find("Text23")->isVisibleTo(find("Frame8")));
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
    }

    void theListMovingLeavesThePanelOnItsContract()
    {
        showAndPay("T-0-D");
        const PanelContext context = expectedDue("T-0-D").context;
        // The closed list, a key chosen there and a search without a hit change nothing here.
        find<QRadioButton>("Option10")->click();
        search(0, "T-0-M");
        QCOMPARE(m_messages->get().lastText(), "Not found");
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
        chooseKey(1);
        QCOMPARE(m_messages->get().lastText(), "เครื่องอ่านบัตรประชาชนยังไม่มีในรุ่นนี้");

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
};

PaymentPanel TestPaymentWindow::shownPanel() const
{
    PaymentPanel p;
    p.dueDate = find<DatePicker>("DTPicker4")->date();
    p.cutOffDate = find<DatePicker>("DTPicker1")->date();
    p.receiptDate = find<DatePicker>("DTPicker6")->date();
    p.nextDueDate = find<DatePicker>("DTPicker5")->date();
    p.previousPay = find<QLabel>("Label29")->text();
    p.paidTo = find<QLabel>("Label36")->text();
    p.interestAhead = find<QCheckBox>("Check6")->isChecked();
    const char *checks[4] = {"Check1", "Check2", "Check3", "Check4"};
    for (int i = 0; i < 4; ++i)
        p.bearsInterest[std::size_t(i)] = find<QCheckBox>(checks[i])->isChecked();
    const std::pair<QString PaymentPanel::*, const char *> texts[] = {
        {&PaymentPanel::payNo, "Text5"},         {&PaymentPanel::balanceIn, "Text20"},
        {&PaymentPanel::note, "Text2"},          {&PaymentPanel::principal, "Text13"},
        {&PaymentPanel::interest, "Text7"},      {&PaymentPanel::fee, "Text1"},
        {&PaymentPanel::penalty, "Text6"},       {&PaymentPanel::discount, "Text47"},
        {&PaymentPanel::tonYokma, "Text34"},     {&PaymentPanel::intYokma, "Text35"},
        {&PaymentPanel::feeYokma, "Text14"},     {&PaymentPanel::plubYokma, "Text36"},
        {&PaymentPanel::followYokma, "Text37"},  {&PaymentPanel::interestDue, "Text38"},
        {&PaymentPanel::feeDue, "Text39"},       {&PaymentPanel::penaltyDue, "Text40"},
        {&PaymentPanel::intYokmaDue, "Text41"},  {&PaymentPanel::feeYokmaDue, "Text42"},
        {&PaymentPanel::plubYokmaDue, "Text43"}, {&PaymentPanel::followYokmaDue, "Text44"},
        {&PaymentPanel::tonFwd, "Text33"},       {&PaymentPanel::intFwd, "Text10"},
        {&PaymentPanel::feeFwd, "Text3"},        {&PaymentPanel::plubFwd, "Text31"},
        {&PaymentPanel::followFwd, "Text32"},    {&PaymentPanel::total, "Text15"},
        {&PaymentPanel::operatorCode, "Text4"},  {&PaymentPanel::receiptNo, "Text19"}};
    for (const auto &[field, name] : texts)
        p.*field = text(name);
    return p;
}

QTEST_MAIN(TestPaymentWindow)
#include "tst_paymentwindow.moc"
