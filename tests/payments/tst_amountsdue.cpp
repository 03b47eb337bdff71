/*
 * Tests ComputeAmountsDue without a database. Each slot starts from a Case holding a method "3"
 * contract with one unpaid row of 10000, due on 2024-02-01. It changes one input, runs the
 * computation, and checks either the refusal (message, title or code) or the texts and flags of
 * the resulting panel. Case::run always passes the same shown due dates and the discount "15".
 * This lets the tests see when a computed value replaces a shown one and when the shown one is
 * kept.
 */
#include "fixtures.h"
#include "payments/amountsdue.h"
#include "payments/paymentmessages.h"

#include <QTest>

using namespace vonu;

namespace {

// By default the cut-off and receipt dates equal the row's plan_date, so nothing is late.
struct Case
{
    PolicyRow policy = fixtures::contract(QStringLiteral("3"));
    std::vector<CardRow> cards = {fixtures::unpaid(1, QDate(2024, 2, 1), 10000)};
    PaymentSettings settings = fixtures::settings();
    QDate cutOff = QDate(2024, 2, 1);
    QDate receipt = QDate(2024, 2, 1);
    QString operatorCode = QStringLiteral("E01");
    QString right = QStringLiteral("อนุญาต");

    // Only `right` reaches the actor's second right; the first is fixed at the allowed text. The
    // shown dates 2000-01-01 and 2000-02-02 are values no computation produces, so finding them in
    // the panel means they were kept.
    Result<AmountsDue> run() const
    {
        return ComputeAmountsDue({.policy = policy,
                                  .cards = cards,
                                  .settings = settings,
                                  .penaltySteps = {},
                                  .cutOffDate = cutOff,
                                  .receiptDate = receipt,
                                  .shownDueDate = QDate(2000, 1, 1),
                                  .shownNextDueDate = QDate(2000, 2, 2),
                                  .discount = QStringLiteral("15"),
                                  .operatorCode = operatorCode,
                                  .actor = {QStringLiteral("อนุญาต"), right}});
    }
};

} // namespace

class TestAmountsDue : public QObject
{
    Q_OBJECT
private slots:
    void closedContractRefused()
    {
        Case c;
        // A closed contract is refused with an information title, not the error title used
        // elsewhere.
        c.policy.P_status = false;
        const auto due = c.run();
        QVERIFY(!due.ok());
        QCOMPARE(due.refusal().message, QStringLiteral("บัญชีนี้ปิดแล้ว."));
        QCOMPARE(due.refusal().title, QStringLiteral("ข้อมูลข่าวสาร"));
    }

    void faultyDataRefused_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("code");
        QTest::newRow("no card rows") << 0 << "no-card-rows";
        QTest::newRow("method 4 without unpaid row") << 1 << "no-unpaid-row";
        QTest::newRow("row without YodYokMa") << 2 << "no-balance";
        QTest::newRow("method 1 row without Interest") << 3 << "no-interest-fee";
        QTest::newRow("receipt counter without value") << 4 << "no-receipt-counter";
    }
    // Each fault breaks one input, and the refusal code names it. In case 1, schedule(3, 3) marks
    // all three rows paid, so method "4" has no unpaid row left to choose.
    void faultyDataRefused()
    {
        QFETCH(int, fault);
        QFETCH(QString, code);
        Case c;
        switch (fault) {
        case 0:
            c.cards.clear();
            break;
        case 1:
            c.policy.interes_cal = QStringLiteral("4");
            c.cards = fixtures::schedule(3, 3);
            break;
        case 2:
            c.cards[0].YodYokMa.reset();
            break;
        case 3:
            c.policy.interes_cal = QStringLiteral("1");
            c.cards[0].Interest.reset();
            break;
        case 4:
            c.settings.run_recv.reset();
            break;
        }
        QCOMPARE(c.run().refusal().code, code);
    }

    // With schedule(12, 3), rows 1 to 3 are paid, so method "4" picks index 3 (pay_no 4) and takes
    // that row's own figures.
    void instalmentChoice()
    {
        Case c;
        c.policy.interes_cal = QStringLiteral("4");
        c.cards = fixtures::schedule(12, 3);
        auto due = c.run();
        QCOMPARE(due->rowIndex, 3);
        QCOMPARE(due->panel.payNo, QStringLiteral("4"));
        QCOMPARE(due->panel.principal, QStringLiteral("1000")); // the row's deduc
        QCOMPARE(due->panel.interest, QStringLiteral("100"));
        QCOMPARE(due->panel.fee, QStringLiteral("50"));
        QVERIFY(!due->paidToShown);

        // The same rows under method "1" select the last row instead, with principal 0 and
        // paidToShown set.
        c.policy.interes_cal = QStringLiteral("1");
        due = c.run();
        QCOMPARE(due->rowIndex, 11); // the last row
        QCOMPARE(due->panel.principal, QStringLiteral("0"));
        QVERIFY(due->paidToShown);
    }

    void interestAndFee_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("dailyInt");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("interest");
        QTest::newRow("method 0, 12.5 a day, halves to even") << "0" << 12.5 << 1 << "12";
        QTest::newRow("method 0, 13.5 a day") << "0" << 13.5 << 1 << "14";
        QTest::newRow("method 3, 31 days") << "3" << 0.0547945 << 31 << "170";
        QTest::newRow("method 3, fraction below 0.01") << "3" << 1.69005 << 1 << "169";
        QTest::newRow("method 3, days back gives 0") << "3" << 0.05 << -5 << "0";
    }
    // The cut-off is moved `days` from the row's last_cal_after_pay of 2024-01-01, so
    // daysSinceLastPay equals `days`. A negative count is reported as it is, while the interest
    // for it is 0. Interest and its "due" copy come out as the same text.
    void interestAndFee()
    {
        QFETCH(QString, method);
        QFETCH(double, dailyInt);
        QFETCH(int, days);
        QFETCH(QString, interest);
        Case c;
        c.policy.interes_cal = method;
        c.policy.Int_daily = dailyInt;
        c.cutOff = QDate(2024, 1, 1).addDays(days);
        const auto due = c.run();
        QCOMPARE(due->context.daysSinceLastPay, days);
        QCOMPARE(due->panel.interest, interest);
        QCOMPARE(due->panel.interestDue, interest);
        QCOMPARE(due->panel.fee, QStringLiteral("0"));
        QCOMPARE(due->daysSinceText,
                 QStringLiteral("จำนวนวันจากการชำระครั้งก่อนคือ ") + QString::number(days) + QStringLiteral(" วัน"));
    }

    // Without the row's date, days run from the contract's last_pay instead: from 2024-01-22 to
    // the 2024-02-01 cut-off is 10. paidTo is then left empty.
    void daysCountFromContractWhenRowHasNoPaidToDate()
    {
        Case c;
        c.cards[0].last_cal_after_pay = QDate();
        c.policy.last_pay = QDate(2024, 1, 22);
        const auto due = c.run();
        QCOMPARE(due->context.daysSinceLastPay, 10);
        QCOMPARE(due->panel.paidTo, QString());
    }

    // Methods "0" and "3" count interest from a start date; without one they would charge nothing.
    void noStartDateRefused_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("refused");
        QTest::newRow("3") << "3" << true;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("1 takes the row's interest") << "1" << false;
    }
    // With both start dates removed, methods "0" and "3" are refused with the error title. Method
    // "1" still succeeds because it takes the row's own interest.
    void noStartDateRefused()
    {
        QFETCH(QString, method);
        QFETCH(bool, refused);
        Case c;
        c.policy.interes_cal = method;
        c.policy.Int_daily = 0.05;
        c.cards[0].last_cal_after_pay = QDate();
        c.policy.last_pay = QDate();
        const auto due = c.run();
        QCOMPARE(!due.ok(), refused);
        if (refused) {
            QCOMPARE(due.refusal().message, PaymentText::NoInterestStartDate);
            QCOMPARE(due.refusal().title, ErrorTitle);
        }
    }

    void penaltyAfterGraceDays_data()
    {
        QTest::addColumn<int>("daysLate");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("penalty");
        QTest::newRow("equal to grace days") << 3 << false << "0";
        QTest::newRow("one day more") << 4 << true << "80";
        QTest::newRow("receipt before due date") << -2 << false << "0";
    }
    // The receipt date is set daysLate from plan_date, and a negative daysLate is reported
    // unchanged. Three days late shows no penalty. At four days the expected 80 matches the
    // fixture's plub of 20 a day.
    void penaltyAfterGraceDays()
    {
        QFETCH(int, daysLate);
        QFETCH(bool, shown);
        QFETCH(QString, penalty);
        Case c;
        c.receipt = c.cards[0].plan_date.addDays(daysLate);
        const auto due = c.run();
        QCOMPARE(due->daysLate, daysLate);
        QCOMPARE(due->penalty.lateShown, shown);
        QCOMPARE(due->panel.penalty, penalty);
        QCOMPARE(due->panel.penaltyDue, penalty);
        if (shown)
            QCOMPARE(due->penalty.lateText, QStringLiteral("จำนวนวันชำระล่าช้า : 4"));
    }

    // Without Cal_Int_Follow, the brought-forward amounts are copied as they stand, none is marked
    // as bearing interest, and the plub_yokma left without a value reads "0".
    void broughtForward()
    {
        Case c;
        c.cards[0].int_yokma = 1000;
        c.cards[0].fee_yokma = 200;
        c.cards[0].follow_yokma = 0; // plub_yokma stays without a value
        c.policy.Int_daily = 0.05;
        c.policy.Fee_daily = 0.01;
        // This cut-off lies ten days before the row's last_cal_after_pay, so the day count is
        // negative.
        c.cutOff = QDate(2023, 12, 22); // 10 days back
        auto due = c.run();
        QCOMPARE(due->panel.bearsInterest, (std::array<bool, 4>{false, false, false, false}));
        QCOMPARE(due->panel.intYokma, QStringLiteral("1000"));
        QCOMPARE(due->panel.plubYokma, QStringLiteral("0"));

        // With Cal_Int_Follow set, all four amounts are marked as bearing interest, and over those
        // negative days int_yokma 1000 becomes 994.
        c.settings.Cal_Int_Follow = true;
        due = c.run();
        QCOMPARE(due->panel.bearsInterest, (std::array<bool, 4>{true, true, true, true}));
        QCOMPARE(due->panel.intYokma, QStringLiteral("994"));
        QCOMPARE(due->panel.intYokmaDue, QStringLiteral("994"));
        // -1.2 rounds towards zero and up: RoundAt(-1.2) = -1 + 1 = 0
        QCOMPARE(due->panel.feeYokma, QStringLiteral("200"));
        QCOMPARE(due->panel.plubYokma, QStringLiteral("0"));
        QCOMPARE(due->panel.followYokma, QStringLiteral("0"));
    }

    void panelTexts()
    {
        Case c;
        // An empty operator code is replaced by a placeholder text, both in the panel and in the
        // result.
        c.operatorCode.clear();
        const auto due = c.run();
        QCOMPARE(due->balanceText, QStringLiteral("ยอดคงเหลือ ณ. วันนี้ : 10000"));
        QCOMPARE(due->panel.balanceIn, QStringLiteral("10000"));
        // 2024-01-01 is the date the fixtures give as the last payment, shown day first as
        // dd/MM/yyyy.
        QCOMPARE(due->panel.previousPay, QStringLiteral("01/01/2024"));
        QCOMPARE(due->panel.operatorCode, QStringLiteral("ไม่ได้กำหนด"));
        QCOMPARE(due->operatorCode, QStringLiteral("ไม่ได้กำหนด"));
        QCOMPARE(due->panel.discount, QStringLiteral("15")); // a typed discount stays
        QCOMPARE(due->panel.total, QStringLiteral("0"));
        QCOMPARE(due->panel.intFwd, QStringLiteral("0"));
        QCOMPARE(due->panel.note, QString());
    }

    void receiptNumber_data()
    {
        QTest::addColumn<int>("taxType");
        QTest::addColumn<QString>("number");
        QTest::newRow("series 1") << 1 << "RC125";
        QTest::newRow("series 2") << 2 << "B7";
        QTest::newRow("VAT, empty prefix") << 3 << "40";
        QTest::newRow("VAT added") << 4 << "40";
    }
    // TAX_Type picks the receipt counter from fixtures::settings(). Type 1 gives pre_recv1 +
    // run_recv, "RC125". Type 2 gives pre_recv2 + run_recv2, "B7". Types 3 and 4 give run_VAT
    // alone, "40".
    void receiptNumber()
    {
        QFETCH(int, taxType);
        QFETCH(QString, number);
        Case c;
        c.policy.TAX_Type = taxType;
        QCOMPARE(c.run()->panel.receiptNo, number);
    }

    void nextDueDate_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<double>("day");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QDate>("dueDate");
        QTest::addColumn<QDate>("next");
        QTest::addColumn<bool>("problem");
        QTest::newRow("monthly") << false << 0.0 << "เดือน" << QDate(2024, 1, 5) << QDate(2024, 2, 4) << false;
        QTest::newRow("weekly") << false << 0.0 << "สัปดาห์" << QDate(2024, 1, 5) << QDate(2024, 1, 12) << false;
        QTest::newRow("daily") << false << 0.0 << "วัน" << QDate(2024, 1, 5) << QDate(2024, 1, 6) << false;
        QTest::newRow("other word keeps") << false << 0.0 << "ปี" << QDate(2024, 1, 5) << QDate(2000, 2, 2) << false;
        QTest::newRow("fixed day 5") << true << 5.0 << "วัน" << QDate(2024, 2, 10) << QDate(2024, 3, 5) << false;
        QTest::newRow("fixed day 31 in April") << true << 31.0 << "เดือน" << QDate(2024, 3, 10) << QDate(2000, 2, 2) << true;
    }
    // Without a fixed day, the next due date steps from plan_date by the period: 2024-01-05
    // becomes 2024-02-04 monthly, 2024-01-12 weekly and 2024-01-06 daily. An unknown period word
    // keeps the shown 2000-02-02. With a fixed day of 5, due 2024-02-10 gives 2024-03-05. Day 31
    // after a March due date falls in April, which has no 31st, so the shown date is kept and
    // nextDueProblem is set, yet the result is still ok.
    void nextDueDate()
    {
        QFETCH(bool, fixed);
        QFETCH(double, day);
        QFETCH(QString, period);
        QFETCH(QDate, dueDate);
        QFETCH(QDate, next);
        QFETCH(bool, problem);
        Case c;
        c.settings.Fix_NextPay = fixed;
        c.settings.NextPayOn = day;
        c.policy.period_pay = period;
        c.cards[0].plan_date = dueDate;
        const auto due = c.run();
        QVERIFY(due.ok());
        QCOMPARE(due->panel.nextDueDate, next);
        QCOMPARE(due->nextDueProblem.has_value(), problem);
        QCOMPARE(due->panel.receiptNo, QStringLiteral("RC125")); // everything else is filled
    }

    // A row without plan_date keeps the shown due date. NextDueFromCutOff adds one week for the
    // weekly period word: 2024-03-01 becomes 2024-03-08.
    void dueDateKeptWhenRowHasNone()
    {
        Case c;
        c.cards[0].plan_date = QDate();
        QCOMPARE(c.run()->panel.dueDate, QDate(2000, 1, 1));
        QCOMPARE(NextDueFromCutOff(QDate(2024, 3, 1), QStringLiteral("สัปดาห์")), QDate(2024, 3, 8));
    }

    void topUpButton_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("method 0 allowed") << "0" << "อนุญาต" << true;
        QTest::newRow("method 0 read only") << "0" << "อ่านอย่างเดียว" << false;
        QTest::newRow("method 3 any right") << "3" << "ไม่อนุญาต" << true;
        QTest::newRow("method 1") << "1" << "อนุญาต" << false;
        QTest::newRow("method 2") << "2" << "อนุญาต" << false;
        QTest::newRow("method 4") << "4" << "อนุญาต" << false;
    }
    // The top-up button depends on the method and on the right in Case::right. Method "0" enables
    // it only with the allowed right, method "3" with any right, and methods "1", "2" and "4"
    // never do.
    void topUpButton()
    {
        QFETCH(QString, method);
        QFETCH(QString, right);
        QFETCH(bool, enabled);
        Case c;
        c.policy.interes_cal = method;
        c.right = right;
        QCOMPARE(c.run()->topUpEnabled, enabled);
    }
};

QTEST_GUILESS_MAIN(TestAmountsDue)
#include "tst_amountsdue.moc"
