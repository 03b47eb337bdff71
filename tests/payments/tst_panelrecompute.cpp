/*
 * Tests the panel's recomputations. ArrearsBoxText adds daily interest to an arrears box when it
 * is ticked, and the daily rate is read differently for each calculation method. PenaltyBlock
 * gives the penalty, or zero when interest is paid ahead. DueDateChanged and ReceiptDateChanged
 * return the days late and the penalty. DueDateChanged also returns the next due date and a write
 * of plan_date. context() builds the shared PanelContext, and each test changes what its case
 * needs.
 */
#include "fixtures.h"
#include "payments/panelrecompute.h"

#include <QTest>

using namespace vonu;

namespace {

// period picks the contract's instalment period, which only dueDateChange varies.
PanelContext context(const QString &period = QStringLiteral("เดือน"))
{
    PanelContext c;
    c.policy = fixtures::contract(QStringLiteral("3"), period);
    c.row = fixtures::unpaid(2, QDate(2024, 1, 5), 10000);
    // The arrears carried in are interest 1000, fee 0 and follow-up -10. The penalty is left
    // without a value.
    c.row.int_yokma = 1000;
    c.row.fee_yokma = 0;
    c.row.follow_yokma = -10; // a credit left by an overpayment
    c.settings = fixtures::settings();
    c.daysSinceLastPay = 10;
    c.dailyIntRate = 0.05;
    c.dailyFeeRate = 0.01;
    return c;
}

} // namespace

class TestPanelRecompute : public QObject
{
    Q_OBJECT
private slots:
    void arrearsSwitch_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("text");
        // For method "3", interest and fee rates add up: 1000 × (0.05 + 0.01) % × 10 days = 6, so
        // 1000 becomes 1006.
        QTest::newRow("ticked") << 10 << int(Arrears::Interest) << true << "1006";
        QTest::newRow("cleared restores the stored amount") << 10 << int(Arrears::Interest) << false << "1000";
        // Negative days take the same 6 off: 1000 − 6 = 994.
        QTest::newRow("days back lower it") << -10 << int(Arrears::Interest) << true << "994";
        QTest::newRow("zero stays zero") << 10 << int(Arrears::Fee) << true << "0";
        QTest::newRow("no value counts as 0") << 10 << int(Arrears::Penalty) << true << "0";
        // A negative balance is shown as it stands, with no interest added.
        QTest::newRow("a credit earns no interest") << 10 << int(Arrears::FollowUp) << true << "-10";
    }
    void arrearsSwitch()
    {
        QFETCH(int, days);
        QFETCH(int, which);
        QFETCH(bool, ticked);
        QFETCH(QString, text);
        PanelContext c = context();
        c.daysSinceLastPay = days;
        QCOMPARE(ArrearsBoxText(c, Arrears(which), ticked), text);
    }

    // Flat contracts store baht per day: their arrears bear the percentage that amounts to on the
    // amount lent, not the baht figure taken as a percentage (which made 1,000 into 11,050).
    void arrearsRateByMethod_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("dailyInt");
        QTest::addColumn<double>("dailyFee");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // For method "0", 33.5 baht a day on 10,000 lent is 0.335 % a day. Over 30 days that is
        // 10.05 % of 1000, or 100.5, shown rounded as 1101. Method "1" adds 30 and 3.5 to reach
        // the same 33.5.
        QTest::newRow("0: 33.5 a day on 10,000 is 0.335 %") << "0" << 33.5 << 0.0 << 10000.0 << "1101";
        QTest::newRow("1: interest and fee together") << "1" << 30.0 << 3.5 << 10000.0 << "1101";
        // With nothing lent there is no percentage to derive, so the stored 1000 stays.
        QTest::newRow("4: nothing lent, no interest") << "4" << 33.5 << 0.0 << 0.0 << "1000";
        // Methods "2" and "3" take the rates as percentages: 1000 × 0.06 % × 30 = 18, giving 1018.
        // The amount lent plays no part.
        QTest::newRow("2: percentages as they are") << "2" << 0.05 << 0.01 << 10000.0 << "1018";
        QTest::newRow("3: percentages as they are") << "3" << 0.05 << 0.01 << 0.0 << "1018";
    }
    void arrearsRateByMethod()
    {
        QFETCH(QString, method);
        QFETCH(double, dailyInt);
        QFETCH(double, dailyFee);
        QFETCH(double, amount);
        QFETCH(QString, text);
        PanelContext c = context();
        c.policy.interes_cal = method;
        c.policy.Amount = amount;
        c.dailyIntRate = dailyInt;
        c.dailyFeeRate = dailyFee;
        c.daysSinceLastPay = 30;
        QCOMPARE(ArrearsBoxText(c, Arrears::Interest, true), text);
    }

    void interestAheadClearsPenalty()
    {
        const PanelContext c = context();
        // The true argument is interest paid ahead. It forces the penalty to "0", hides the late
        // text and widens the interest-ahead box.
        auto box = PenaltyBlock(c, true, 30);
        QCOMPARE(box->penalty, QStringLiteral("0"));
        QVERIFY(!box->lateShown);
        QVERIFY(box->interestAheadWide);
        box = PenaltyBlock(c, false, 30);
        // 30 days at 20 a day gives 600, and the tooltip names the daily figure.
        QCOMPARE(box->penalty, QStringLiteral("600")); // 20 baht a day
        QCOMPARE(box->tooltip, QStringLiteral("ค่าปรับ 20 บาท ต่อวัน"));
        QVERIFY(!box->interestAheadWide);
    }

    void dueDateChange_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QDate>("next");
        // The due date is 5 Jan. Weekly adds 7 days to reach 12 Jan, monthly adds 30 to reach 4
        // Feb, and daily adds 1 to reach 6 Jan.
        QTest::newRow("weekly") << "สัปดาห์" << QDate(2024, 1, 12);
        QTest::newRow("monthly is 30 days") << "เดือน" << QDate(2024, 2, 4);
        QTest::newRow("daily") << "วัน" << QDate(2024, 1, 6);
    }
    void dueDateChange()
    {
        QFETCH(QString, period);
        QFETCH(QDate, next);
        const PanelContext c = context(period);
        PaymentPanel panel;
        panel.dueDate = QDate(2024, 1, 5);
        panel.receiptDate = QDate(2024, 1, 10);
        const auto change = DueDateChanged(c, panel);
        QCOMPARE(change->nextDueDate, next);
        // The receipt on 10 Jan is 5 days after the 5 Jan due date. At 20 a day that makes a
        // penalty of 100.
        QCOMPARE(change->daysLate, 5);
        QCOMPARE(change->penalty.penalty, QStringLiteral("100"));
        QVERIFY(change->storeDueDate);
        // Only the plan_date column is written, for this row's ID. expectedRecvNo is "-", the
        // recv_no the cancel tests give unpaid rows.
        QCOMPARE(change->storeDueDate->columns, QStringList{QStringLiteral("plan_date")});
        QCOMPARE(change->storeDueDate->values.plan_date, QDate(2024, 1, 5));
        QCOMPARE(change->storeDueDate->values.ID, c.row.ID);
        QCOMPARE(change->storeDueDate->expectedRecvNo, QStringLiteral("-"));
    }

    void receiptDateChange()
    {
        const PanelContext c = context();
        PaymentPanel panel;
        panel.dueDate = QDate(2024, 1, 5);
        panel.receiptDate = QDate(2024, 1, 1);
        const auto change = ReceiptDateChanged(c, panel);
        // A receipt 4 days before the due date gives -4 days, yet the penalty stays "0" rather
        // than going negative.
        QCOMPARE(change->daysLate, -4);
        QCOMPARE(change->penalty.penalty, QStringLiteral("0"));
        // A receipt date change leaves the next due date alone and writes nothing.
        QVERIFY(!change->nextDueDate);
        QVERIFY(!change->storeDueDate);
    }
};

QTEST_GUILESS_MAIN(TestPanelRecompute)
#include "tst_panelrecompute.moc"
