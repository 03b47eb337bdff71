#include "fixtures.h"
#include "payments/paymenttotals.h"
#include "payments/receiptplan.h"

#include <QTest>

using namespace vonu;

namespace {

// A method "3" instalment: 10000 brought in, 2000 principal, 100 interest, 50 fee, 30 of
// 50 interest brought forward paid, discount 10.
struct Case
{
    PolicyRow policy = fixtures::contract(QStringLiteral("3"));
    std::vector<CardRow> cards = {fixtures::paid(1, QDate(2024, 1, 31), 12000), fixtures::unpaid(2, QDate(2024, 3, 1), 10000)};
    int paidIndex = 1;
    PaymentPanel panel;
    QString operatorCode = QStringLiteral("E01"); // the session's
    bool supervisor = false;

    Case()
    {
        cards[1].YodYokMa2 = 11000;
        PaymentPanel &p = panel;
        p.dueDate = QDate(2024, 3, 1);
        p.cutOffDate = QDate(2024, 3, 5);
        p.receiptDate = QDate(2024, 3, 6);
        p.nextDueDate = QDate(2024, 3, 31);
        p.previousPay = QStringLiteral("31/01/2024");
        p.paidTo = QStringLiteral("31/01/2024");
        p.payNo = QStringLiteral("2");
        p.balanceIn = QStringLiteral("10000");
        p.principal = QStringLiteral("2000");
        p.interest = p.interestDue = QStringLiteral("100");
        p.fee = p.feeDue = QStringLiteral("50");
        p.intYokmaDue = QStringLiteral("50");
        p.intYokma = QStringLiteral("30");
        p.discount = QStringLiteral("10");
        p.operatorCode = QStringLiteral("E01");
        p.receiptNo = QStringLiteral("RC125");
        p.note = QStringLiteral("โอนแล้ว");
        p.payKind = QStringLiteral("โอนเงิน");
        p.bank = QStringLiteral("กสิกร");
        p.chequeNo = QStringLiteral("REF9");
        settle();
    }
    void settle()
    {
        panel.total = TotalText(panel);
        CarryForward(panel);
    }
    Result<ReceiptPlan> plan() const
    {
        return PlanReceipt({policy, cards, paidIndex, panel, QDate(2024, 3, 6), operatorCode, supervisor});
    }
};

} // namespace

class TestReceiptPlan : public QObject
{
    Q_OBJECT
private slots:
    void refusals()
    {
        Case c;
        c.panel.total = QStringLiteral("2170.00");
        QCOMPARE(c.plan().refusal().message, QStringLiteral("ยอดรวมไม่ถูกต้อง"));
        c.settle();
        c.cards[1].recv_no = QStringLiteral("RC124"); // posted meanwhile elsewhere
        QCOMPARE(c.plan().refusal().code, QStringLiteral("already-paid"));
    }

    // Totals that agree do not make a negative receipt: a negative principal would raise the
    // debt, a discount alone would post a negative payment.
    void negativeAmountsAreRefused_data()
    {
        QTest::addColumn<QString>("principal");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("code");
        QTest::newRow("principal") << "-500" << "10" << "Text13";
        QTest::newRow("discount above the payment") << "0" << " 2000 " << "Text15";
    }
    void negativeAmountsAreRefused()
    {
        QFETCH(QString, principal);
        QFETCH(QString, discount);
        QFETCH(QString, code);
        Case c;
        c.panel.principal = principal;
        c.panel.discount = discount;
        c.settle();
        QVERIFY(TotalsAgree(c.panel));
        QCOMPARE(c.plan().refusal().code, code);
        QCOMPARE(c.plan().refusal().title, QStringLiteral("พบข้อผิดพลาด"));
    }

    // What a protected box holds is posted only as the session allows: a clerk's receipt takes the
    // series number (an empty number here) and the operator is always the logged-in employee.
    void protectedBoxesComeFromTheSession_data()
    {
        QTest::addColumn<bool>("supervisor");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("recvNo");
        QTest::addColumn<QString>("operatorCode");
        QTest::newRow("clerk") << false << "E01" << "" << "E01";
        QTest::newRow("supervisor") << true << "S01" << "BUS-999" << "S01";
        QTest::newRow("no code logged in") << false << "" << "" << "ไม่ได้กำหนด";
    }
    void protectedBoxesComeFromTheSession()
    {
        QFETCH(bool, supervisor);
        QFETCH(QString, session);
        QFETCH(QString, recvNo);
        QFETCH(QString, operatorCode);
        Case c;
        c.panel.receiptNo = QStringLiteral("BUS-999");
        c.panel.operatorCode = QStringLiteral("admin");
        c.supervisor = supervisor;
        c.operatorCode = session;
        const CardRow &r = c.plan()->paidRow.values;
        QCOMPARE(r.recv_no, recvNo);
        QCOMPARE(r.EN_recv, operatorCode);
    }

    void paidRow()
    {
        Case c;
        const auto plan = c.plan();
        QVERIFY(plan.ok());
        QCOMPARE(plan->snapshot.recv_no, QStringLiteral("-"));
        QCOMPARE(plan->snapshot.ID, c.cards[1].ID);
        const CardUpdate &u = plan->paidRow;
        QCOMPARE(u.expectedRecvNo, QStringLiteral("-"));
        QCOMPARE(u.columns.size(), 34);
        QCOMPARE(u.columns.first(), QStringLiteral("last_cal_after_pay"));
        QCOMPARE(u.columns.last(), QStringLiteral("point_config"));
        const CardRow &r = u.values;
        QCOMPARE(r.ID, c.cards[1].ID);
        QCOMPARE(r.last_cal_after_pay, QDate(2024, 3, 5));
        QCOMPARE(r.pay_date, QDate(2024, 3, 6));
        QCOMPARE(r.Lastest_PayDate, QDate(2024, 3, 5));
        QCOMPARE(r.pay_no, 2);
        QCOMPARE(r.EN_recv, QStringLiteral("E01"));
        QCOMPARE(r.deduc, 2000.0);
        QCOMPARE(r.Interest, 100.0);
        QCOMPARE(r.int_yokma, 30.0);
        QCOMPARE(r.int_fwd, 20.0);
        QCOMPARE(r.discount, 10.0);
        QCOMPARE(r.Net_pay, 2170.0);
        QCOMPARE(r.Balance, 8000.0); // discount leaves the balance alone
        QCOMPARE(r.balance2, 11000.0 - 2000 - 100 - 50);
        QCOMPARE(r.Previus_Pay, QStringLiteral("31/01/2024"));
        QCOMPARE(r.Next_Pay, QDate(2024, 3, 31));
        QCOMPARE(r.C_Note, QStringLiteral("โอนแล้ว"));
        QCOMPARE(r.TodayIs, QDate(2024, 3, 6));
        QCOMPARE(r.SystemDateIs, QDate(2024, 3, 6));
        QCOMPARE(r.wordsay, QStringLiteral("สองพันหนึ่งร้อยเจ็ดสิบบาทถ้วน"));
        QCOMPARE(r.pay_type, QStringLiteral("โอนเงิน"));
        QCOMPARE(r.bank, QStringLiteral("กสิกร"));
        QCOMPARE(r.cheq_no, QStringLiteral("REF9"));
        QCOMPARE(r.point_config, QStringLiteral("0"));
        QCOMPARE(plan->payNo, 2);

        ReceiptPlan posted = *plan;
        SetReceiptNumber(posted, QStringLiteral("RC130"));
        QCOMPARE(posted.paidRow.values.recv_no, QStringLiteral("RC130"));
    }

    void openEndedRollForward()
    {
        Case c;
        const auto plan = c.plan();
        QVERIFY(!plan->closesContract);
        QVERIFY(plan->laterRows.empty());
        QVERIFY(plan->newRow);
        const CardRow &n = plan->newRow->values;
        QCOMPARE(n.Policy_no, c.policy.Policy_no);
        QCOMPARE(n.pay_no, 3);
        QCOMPARE(n.plan_date, QDate(2024, 3, 31));
        QCOMPARE(n.YodYokMa, 8000.0);
        QCOMPARE(n.Balance, 8000.0);
        QCOMPARE(n.recv_no, QStringLiteral("-"));
        QCOMPARE(n.int_yokma, 20.0);
        QCOMPARE(n.fee_yokma, 0.0);
        QCOMPARE(n.point_config, QStringLiteral("1"));
        QCOMPARE(n.Lastest_PayDate, QDate(2024, 3, 5));
        QCOMPARE(n.last_cal_after_pay, QDate(2024, 3, 5));
        QVERIFY(plan->newRow->columns.contains(QStringLiteral("last_cal_after_pay")));
        QCOMPARE(plan->paidToCaption, QStringLiteral("05/03/2024"));
        QCOMPARE(plan->nextPayText, QStringLiteral("31/03/2024"));

        const PolicyUpdate &k = plan->contract;
        QCOMPARE(k.columns, (QStringList{QStringLiteral("P_status"), QStringLiteral("last_pay"), QStringLiteral("SystemDate")}));
        QVERIFY(k.values.P_status);
        QCOMPARE(k.values.last_pay, QDate(2024, 3, 5));
        QCOMPARE(k.values.SystemDate, QDate(2024, 3, 6));
        QCOMPARE(plan->series, ReceiptSeries::Recv1);
        QVERIFY(plan->printReceipt);
    }

    void openEndedWithoutInterestKeepsPaidToDate_data()
    {
        QTest::addColumn<QString>("paidTo");
        QTest::addColumn<QDate>("stored");
        QTest::newRow("paid-to date shown") << "31/01/2024" << QDate(2024, 1, 31);
        QTest::newRow("no paid-to date") << "" << QDate();
    }
    void openEndedWithoutInterestKeepsPaidToDate()
    {
        QFETCH(QString, paidTo);
        QFETCH(QDate, stored);
        Case c;
        c.panel.interest = c.panel.interestDue = QStringLiteral("0");
        c.panel.fee = c.panel.feeDue = QStringLiteral("0");
        c.panel.intYokma = c.panel.intYokmaDue = QStringLiteral("0");
        c.panel.paidTo = paidTo;
        c.settle();
        const auto plan = c.plan();
        QCOMPARE(plan->newRow->values.last_cal_after_pay, stored);
        QCOMPARE(plan->newRow->columns.contains(QStringLiteral("last_cal_after_pay")), stored.isValid());
        QCOMPARE(plan->paidToCaption, paidTo);
    }

    void openEndedClosingPayment()
    {
        Case c;
        c.panel.principal = QStringLiteral("10000");
        c.settle();
        const auto plan = c.plan();
        QVERIFY(plan->closesContract);
        QVERIFY(!plan->contract.values.P_status);
        QCOMPARE(plan->contract.values.Close_date, QDate(2024, 3, 5));
        QVERIFY(plan->contract.columns.contains(QStringLiteral("Close_date")));
        QCOMPARE(plan->nextPayText, QStringLiteral("(สัญญาปิด คุณไม่มียอดค้างแล้ว)"));
        QVERIFY(plan->newRow); // an unpaid row is still added
        QCOMPARE(plan->newRow->values.YodYokMa, 0.0);
        QCOMPARE(plan->newRow->values.plan_date, QDate(2024, 3, 31));
    }

    void interestPaidAhead()
    {
        Case c;
        c.panel.interestAhead = true;
        const auto plan = c.plan();
        QCOMPARE(plan->paidRow.values.C_Note, QStringLiteral("โอนแล้ว    จ่ายดอกล่วงหน้า"));
        QCOMPARE(plan->paidRow.values.Lastest_PayDate, QDate(2024, 3, 6));
        QCOMPARE(plan->newRow->values.Lastest_PayDate, QDate(2024, 3, 6));
    }

    void vatContractPostsWithoutPrint()
    {
        Case c;
        c.policy.TAX_Type = 4;
        const auto plan = c.plan();
        QCOMPARE(plan->series, ReceiptSeries::Vat);
        QVERIFY(!plan->printReceipt);
        QCOMPARE(ReceiptCounterColumn(plan->series), QStringLiteral("run_VAT"));
        QCOMPARE(ReceiptPrefixColumn(ReceiptSeriesOf(2)), QStringLiteral("pre_recv2"));
    }

    void scheduleOrdinaryInstalment()
    {
        Case c;
        c.policy.interes_cal = QStringLiteral("4");
        c.cards = fixtures::schedule(5, 1);
        c.paidIndex = 1;
        c.panel.balanceIn = QStringLiteral("4000");
        c.panel.principal = QStringLiteral("1000");
        c.settle();
        const auto plan = c.plan();
        QVERIFY(!plan->closesContract);
        QVERIFY(!plan->newRow);
        QCOMPARE(plan->paidRow.values.Balance, 3000.0); // the row's YodYokMa less deduc
        QCOMPARE(int(plan->laterRows.size()), 3);
        const CardUpdate &next = plan->laterRows[0];
        QCOMPARE(next.values.ID, c.cards[2].ID);
        QCOMPARE(next.values.int_yokma, 20.0);
        QCOMPARE(next.values.ton_yokma, 0.0);
        QCOMPARE(next.columns.size(), 6);
        for (std::size_t i = 0; i < plan->laterRows.size(); ++i) {
            const CardUpdate &u = plan->laterRows[i];
            QCOMPARE(u.values.Balance, *c.cards[i + 2].YodYokMa - 1000);
            QCOMPARE(u.columns.last(), QStringLiteral("Balance"));
            QCOMPARE(u.expectedRecvNo, QStringLiteral("-"));
        }
    }

    void scheduleClosingPayment()
    {
        Case c;
        c.policy.interes_cal = QStringLiteral("4");
        c.cards = fixtures::schedule(5, 1);
        c.panel.balanceIn = QStringLiteral("2000");
        c.panel.principal = QStringLiteral("2000");
        c.panel.interest = c.panel.interestDue = QStringLiteral("0");
        c.panel.fee = c.panel.feeDue = QStringLiteral("0");
        c.panel.intYokma = c.panel.intYokmaDue = QStringLiteral("0");
        c.panel.discount = QStringLiteral("0");
        c.settle();
        const auto plan = c.plan();
        QVERIFY(plan->closesContract);
        QVERIFY(plan->laterRows.empty());
        QVERIFY(!plan->newRow);
        QCOMPARE(plan->nextPayText, QStringLiteral("(สัญญาปิด คุณไม่มียอดค้างแล้ว)"));
    }

    void scheduleLastRowAddsOne_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("step");
        QTest::newRow("daily") << "วัน" << 1;
        QTest::newRow("weekly") << "สัปดาห์" << 7;
        QTest::newRow("monthly") << "เดือน" << 30;
    }
    void scheduleLastRowAddsOne()
    {
        QFETCH(QString, period);
        QFETCH(int, step);
        Case c;
        c.policy.interes_cal = QStringLiteral("4");
        c.policy.period_pay = period;
        c.cards = fixtures::schedule(3, 2);
        c.paidIndex = 2;
        c.panel.payNo = QStringLiteral("3");
        c.panel.balanceIn = QStringLiteral("5000");
        c.panel.penalty = c.panel.penaltyDue = QStringLiteral("40");
        c.settle();
        const auto plan = c.plan();
        QVERIFY(plan->laterRows.empty());
        QVERIFY(plan->newRow);
        const CardRow &n = plan->newRow->values;
        QCOMPARE(n.pay_no, 4);
        QCOMPARE(n.plan_date, c.cards[2].plan_date.addDays(step));
        QCOMPARE(n.recv_no, QStringLiteral("-"));
        QCOMPARE(n.point_config, QStringLiteral("1"));
        // balance in - total + penalty + brought forward (fee, principal, interest, penalty, follow-up)
        QCOMPARE(n.YodYokMa, 5000.0 - 2210 + 40 + 0 + 0 + 30 + 0 + 0);
        QCOMPARE(n.Balance, n.YodYokMa);
    }
};

QTEST_GUILESS_MAIN(TestReceiptPlan)
#include "tst_receiptplan.moc"
