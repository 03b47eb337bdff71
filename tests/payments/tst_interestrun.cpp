/*
 * Checks the interest-run calculation without a database. Each test builds a Case from fixture
 * rows, adjusts the contract or the unpaid card, and reads the optional change that
 * InterestRun::compute returns for the run date. The tests cover rounding of interest and fee,
 * when brought-forward arrears grow, penalties on late rows, amounts that cannot be worked out,
 * the note text, which dates CheckRunDate accepts, and when a row yields no change at all.
 */
#include "fixtures.h"
#include "payments/interestrun.h"

#include <QTest>

using namespace vonu;

namespace {

// Used both as the run's date and, in runDateChecked, as today, so "ahead" counts days past it.
const QDate runDate(2024, 3, 31);

struct Case
{
    PolicyRow policy = fixtures::contract(QStringLiteral("1"));
    CardRow card = fixtures::unpaid(1, runDate, 10000);
    bool follow = false;

    // By default the contract's previous run was 31 days before the run date and its note counts
    // from 1 January. The card already holds a penalty of 5, so a kept value can be told from a
    // replaced one.
    Case()
    {
        policy.last_int_cal = runDate.addDays(-31);
        policy.last_cal_after_pay = QDate(2024, 1, 1);
        card.plub = 5;
    }
    // Builds a fresh InterestRun on each call, so a test can change follow or a row between calls
    // and run again.
    std::optional<InterestRunChange> run() const
    {
        return InterestRun(runDate, follow).compute(InterestRunRow::of(card, policy));
    }
};

} // namespace

class TestInterestRun : public QObject
{
    Q_OBJECT
private slots:
    void interestAndFee_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("intDaily");
        QTest::addColumn<double>("feeDaily");
        QTest::addColumn<int>("days");
        QTest::addColumn<double>("interest");
        QTest::addColumn<double>("fee");
        // 33.5 baht × 31 days is 1038.5, rounded up to 1039; a fee rate of 0 gives no fee.
        QTest::newRow("flat, 1038.5 rounds up") << "1" << 33.5 << 0.0 << 31 << 1039.0 << 0.0;
        // Reducing rates are percentages a day. 0.05 % × 30 days of 10,000 is 150, and 0.0333333 %
        // × 30 days is 99.9999, rounded up to 100.
        QTest::newRow("reducing, 99.9999 rounds up") << "2" << 0.05 << 0.0333333 << 30 << 150.0 << 100.0;
    }
    void interestAndFee()
    {
        QFETCH(QString, method);
        QFETCH(double, intDaily);
        QFETCH(double, feeDaily);
        QFETCH(int, days);
        QFETCH(double, interest);
        QFETCH(double, fee);
        Case c;
        c.policy.interes_cal = method;
        c.policy.Int_daily = intDaily;
        c.policy.Fee_daily = feeDaily;
        c.policy.last_int_cal = runDate.addDays(-days);
        c.card.Interest = 12345; // replaced, not added to
        const auto change = c.run();
        QVERIFY(change);
        QCOMPARE(change->Interest, interest);
        QCOMPARE(change->Fee, fee);
        QCOMPARE(change->last_int_cal, runDate);
    }

    void broughtForwardGrowOnlyWhenFollowing()
    {
        Case c;
        c.policy.interes_cal = QStringLiteral("2");
        c.policy.Int_daily = 0.05;
        c.policy.Fee_daily = 0.0333333;
        c.policy.last_int_cal = runDate.addDays(-30);
        c.card.int_yokma = 1000;
        c.card.ton_yokma = 0;
        c.card.plub_yokma = -10; // a credit left by an overpayment
        QCOMPARE(c.run()->int_yokma, 1000.0);
        c.follow = true;
        // With follow set, arrears grow at the interest rate plus the fee rate. 0.0833333 % × 30
        // days is 2.499999 % of 1000, which is the 24.99999 noted below.
        const auto change = c.run();
        QCOMPARE(change->int_yokma, 1025.0); // 24.99999 rounded up and added
        QCOMPARE(change->ton_yokma, 0.0);
        QCOMPARE(change->plub_yokma, -10.0); // the borrower's money earns no interest
        QVERIFY(!change->fee_yokma); // without a value it stays without one
    }

    void penaltyWhenLate_data()
    {
        QTest::addColumn<int>("dueBefore");
        QTest::addColumn<double>("plub");
        // A row due on or after the run date keeps its penalty of 5. Each late day costs 20, which
        // replaces the old value rather than adding to it: one day gives 20, ten days give 200.
        QTest::newRow("due on the run date keeps") << 0 << 5.0;
        QTest::newRow("due after the run date keeps") << -3 << 5.0;
        QTest::newRow("one day late") << 1 << 20.0;
        QTest::newRow("ten days late, not rounded") << 10 << 200.0;
    }
    void penaltyWhenLate()
    {
        QFETCH(int, dueBefore);
        QFETCH(double, plub);
        Case c;
        c.card.plan_date = runDate.addDays(-dueBefore);
        QCOMPARE(c.run()->plub, plub);
    }

    // Method "1" stores baht per day: arrears grow at the percentage that is of the amount lent.
    void flatArrearsAtThePercentageOfTheAmountLent_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("intYokma");
        // 33.5 / 10,000 is 0.335 % a day. Over 30 days that is 10.05 % of 1000, or 100.5, rounded
        // up to give 1101. Interest itself is 33.5 × 30 = 1005 in both rows.
        QTest::newRow("33.5 a day on 10,000 is 0.335 % a day") << 10000.0 << 1101.0;
        QTest::newRow("nothing lent, no interest") << 0.0 << 1000.0;
    }
    void flatArrearsAtThePercentageOfTheAmountLent()
    {
        QFETCH(double, amount);
        QFETCH(double, intYokma);
        Case c;
        c.follow = true;
        c.policy.Int_daily = 33.5;
        c.policy.Fee_daily = 0;
        c.policy.Amount = amount;
        c.policy.last_int_cal = runDate.addDays(-30);
        c.card.int_yokma = 1000;
        const auto change = c.run();
        QCOMPARE(change->int_yokma, intYokma);
        QCOMPARE(change->Interest, 1005.0);
    }

    // One amount that cannot be worked out keeps what the row held and is reported; the rest of
    // the row, its note and the contract's run date are still written.
    void amountThatCannotBeWorkedOutKeepsTheRowValue_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("emptyRate");
        QTest::addColumn<double>("intDaily");
        QTest::addColumn<QString>("kept");
        // 100,000,000 × 31 days does not fit a 32-bit amount, so Interest keeps its 111.
        QTest::newRow("interest beyond 32 bits") << "1" << "" << 100000000.0 << "Interest";
        QTest::newRow("method 2 without Int_daily") << "2" << "Int_daily" << 0.05 << "Interest";
        QTest::newRow("method 1 without Fee_daily") << "1" << "Fee_daily" << 33.5 << "Fee";
        QTest::newRow("late row, contract without plub") << "1" << "plub" << 33.5 << "plub";
    }
    void amountThatCannotBeWorkedOutKeepsTheRowValue()
    {
        QFETCH(QString, method);
        QFETCH(QString, emptyRate);
        QFETCH(double, intDaily);
        QFETCH(QString, kept);
        Case c;
        c.policy.interes_cal = method;
        c.policy.Int_daily = intDaily;
        c.policy.Fee_daily = method == u"1" ? 2.0 : 0.01;
        if (emptyRate == u"Int_daily")
            c.policy.Int_daily.reset();
        if (emptyRate == u"Fee_daily")
            c.policy.Fee_daily.reset();
        if (emptyRate == u"plub")
            c.policy.plub.reset();
        c.card.plan_date = runDate.addDays(-7);
        c.card.Interest = 111;
        c.card.Fee = 22;
        c.card.plub = 5;
        const auto change = c.run();
        QVERIFY(change);
        QCOMPARE(change->problems.size(), 1);
        QVERIFY2(change->problems.first().contains(kept), qPrintable(change->problems.first()));
        QVERIFY(change->problems.first().contains(c.policy.Policy_no));
        // The amounts that can be worked out follow the usual rules. Flat interest is 33.5 × 31 =
        // 1039. The fee is 2 × 31 = 62, or 0.01 % × 31 days of 10,000 = 31. Seven late days at 20
        // give a penalty of 140.
        if (kept == u"Interest")
            QCOMPARE(*change->Interest, 111.0);
        else
            QCOMPARE(*change->Interest, 1039.0);
        QCOMPARE(*change->Fee, kept == u"Fee" ? 22.0 : method == u"1" ? 62.0 : 31.0);
        QCOMPARE(*change->plub, kept == u"plub" ? 5.0 : 140.0);
        QVERIFY(!change->C_Note.isEmpty());
        QCOMPARE(change->last_int_cal, runDate);
    }

    void noteCountsFromTheIssueDate()
    {
        // The count runs from last_cal_after_pay, 1 January, not from the previous run 31 days
        // back, so it gives 90 days to 31 March 2024.
        const Case c;
        QCOMPARE(c.run()->C_Note, QStringLiteral("ดบ และ ธน ตั้งแต่วันที่ 01/01/2024 ถึงวันที่ 31/03/2024 รวม 90 วัน"));
    }

    // The run's date against the latest previous run of the contracts it changes and today.
    void runDateChecked_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<int>("ahead"); // -1: refused
        // With a previous run 30 days back, a date is accepted from that run up to 31 days after
        // today. With no previous run any earlier day passes, but year 1, year 9999 and a null
        // date are refused.
        QTest::newRow("the first year") << QDate(1, 1, 1) << true << -1;
        QTest::newRow("the day before the previous run") << runDate.addDays(-31) << true << -1;
        QTest::newRow("on the previous run") << runDate.addDays(-30) << true << 0;
        QTest::newRow("no previous run: any day back") << QDate(2000, 1, 1) << false << 0;
        QTest::newRow("today") << runDate << true << 0;
        QTest::newRow("31 days ahead") << runDate.addDays(31) << true << 31;
        QTest::newRow("32 days ahead") << runDate.addDays(32) << true << -1;
        QTest::newRow("the last year") << QDate(9999, 12, 31) << false << -1;
        QTest::newRow("no date") << QDate() << false << -1;
    }
    void runDateChecked()
    {
        QFETCH(QDate, date);
        QFETCH(bool, previous);
        QFETCH(int, ahead);
        std::optional<LatestContractRun> latest;
        if (previous)
            latest = LatestContractRun{runDate.addDays(-30), QStringLiteral("T-2-M")};
        // CheckRunDate returns how many days the date lies after today, or a refusal whose code is
        // "run-date".
        const Result<int> checked = CheckRunDate(date, runDate, latest);
        QCOMPARE(checked ? *checked : -1, ahead);
        if (!checked)
            QCOMPARE(checked.refusal().code, QStringLiteral("run-date"));
    }

    void rowsWithoutDaysUnchanged_data()
    {
        QTest::addColumn<int>("daysSincePrevious");
        QTest::addColumn<bool>("changed");
        // A row yields no change when zero or fewer days have passed since the previous run, or
        // when the contract has no previous run date.
        QTest::newRow("same day again") << 0 << false;
        QTest::newRow("dated before the previous run") << -5 << false;
        QTest::newRow("one day") << 1 << true;
    }
    void rowsWithoutDaysUnchanged()
    {
        QFETCH(int, daysSincePrevious);
        QFETCH(bool, changed);
        Case c;
        c.policy.last_int_cal = runDate.addDays(-daysSincePrevious);
        QCOMPARE(c.run().has_value(), changed);
        c.policy.last_int_cal = QDate();
        QVERIFY(!c.run());
    }
};

QTEST_GUILESS_MAIN(TestInterestRun)
#include "tst_interestrun.moc"
