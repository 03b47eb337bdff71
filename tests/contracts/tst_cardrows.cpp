/*
 * Tests NewContractCardRows, which builds the card rows of a new contract. In the schedule's
 * default mode it makes one row for each whole instalment, due 30 days a month (7 a week, 1 a day)
 * after the issue date, with the principal and total balances falling by each instalment. The
 * modes 0 to 3 give one opening row instead. A count with no whole row, or a last date beyond the
 * year 9999, is refused.
 */
#include "contracts/cardrows.h"
#include "common/dates.h"

#include <QTest>

using namespace vonu;

namespace {

// Each instalment of 3484 holds interest 100 and fee 50, so each row takes 3484 − 100 − 50 = 3334
// off the principal of 10000.
CardInput schedule(double n, ContractPeriod period = ContractPeriod::Monthly, QDate start = QDate(2024, 3, 1))
{
    return {.Policy_no = QStringLiteral("67-03-03-0123"),
            .Amount = 10000,
            .ppp = 3484,
            .pay_no = n,
            .total_payback = 10452,
            .Int_Periodly = 100,
            .Fee_periodly = 50,
            .Policy_date = start,
            .First_pay_date = QDate(2024, 4, 15),
            .period = period,
            .mode = InterestMethod::FlatFixedAtOpening};
}

} // namespace

class TestCardRows : public QObject
{
    Q_OBJECT
private slots:
    void fullSchedule_data()
    {
        QTest::addColumn<int>("payNo");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<double>("yokMa");
        QTest::addColumn<double>("yokMa2");
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("balance2");
        // Due on 1 March + 30 days; 10000 − 3334 = 6666 and 10452 − 3484 = 6968.
        QTest::newRow("1") << 1 << QDate(2024, 3, 31) << 10000.0 << 10452.0 << 6666.0 << 6968.0;
        // 6666 − 3334 = 3332 and 6968 − 3484 = 3484; due 60 days after issue.
        QTest::newRow("2") << 2 << QDate(2024, 4, 30) << 6666.0 << 6968.0 << 3332.0 << 3484.0;
        // No row absorbs the remainder.
        QTest::newRow("3, last") << 3 << QDate(2024, 5, 30) << 3332.0 << 3484.0 << -2.0 << 0.0;
    }
    void fullSchedule()
    {
        QFETCH(int, payNo);
        QFETCH(QDate, due);
        QFETCH(double, yokMa);
        QFETCH(double, yokMa2);
        QFETCH(double, balance);
        QFETCH(double, balance2);
        const auto rows = NewContractCardRows(schedule(3));
        QVERIFY(rows.ok());
        QCOMPARE(rows->size(), std::size_t(3));
        const NewCardRow &row = rows->at(std::size_t(payNo - 1));
        QCOMPARE(row.Policy_no, QStringLiteral("67-03-03-0123"));
        QCOMPARE(row.pay_no, payNo);
        QCOMPARE(row.plan_date, due);
        QCOMPARE(row.YodYokMa, yokMa);
        QCOMPARE(row.YodYokMa2, yokMa2);
        // Every row deducts the same 3334 and carries the same payment, interest and fee.
        QCOMPARE(row.deduc, std::optional(3334.0));
        QCOMPARE(row.Net_pay, std::optional(3484.0));
        QCOMPARE(row.Interest, std::optional(100.0));
        QCOMPARE(row.Fee, std::optional(50.0));
        QCOMPARE(row.Balance, balance);
        QCOMPARE(row.balance2, balance2);
        QCOMPARE(row.recv_no, QStringLiteral("-"));
        // Both last dates of every row are the issue date.
        QCOMPARE(row.last_cal_after_pay, QDate(2024, 3, 1));
        QCOMPARE(row.Lastest_PayDate, QDate(2024, 3, 1));
    }

    // A month is 30 days, the first due date of the window is not used.
    void lastDueDate_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("period");
        QTest::addColumn<double>("n");
        QTest::addColumn<QDate>("last");
        // 31 January 2023 + 30 days is 2 March, because February 2023 has 28 days.
        QTest::newRow("monthly from 31 Jan") << QDate(2023, 1, 31) << int(ContractPeriod::Monthly) << 1.0 << QDate(2023, 3, 2);
        QTest::newRow("daily 30") << QDate(2024, 3, 1) << int(ContractPeriod::Daily) << 30.0 << QDate(2024, 3, 31);
        QTest::newRow("weekly 4") << QDate(2024, 3, 1) << int(ContractPeriod::Weekly) << 4.0 << QDate(2024, 3, 29);
        // 4.9 instalments give 4 rows: the last pay_no is the count cut to a whole number.
        QTest::newRow("fraction makes no row") << QDate(2024, 3, 1) << int(ContractPeriod::Weekly) << 4.9 << QDate(2024, 3, 29);
    }
    void lastDueDate()
    {
        QFETCH(QDate, start);
        QFETCH(int, period);
        QFETCH(double, n);
        QFETCH(QDate, last);
        const auto rows = NewContractCardRows(schedule(n, ContractPeriod(period), start));
        QCOMPARE(rows->back().plan_date, last);
        QCOMPARE(rows->back().pay_no, int(n));
    }

    void decimalsCarryOn()
    {
        CardInput in = schedule(2);
        // The interest is carried into every row at full precision, not rounded.
        in.Int_Periodly = 100.123456789;
        const auto rows = NewContractCardRows(in);
        QCOMPARE(*rows->at(1).Interest, 100.123456789);
        QCOMPARE(*rows->at(0).deduc, 3484 - 100.123456789 - 50);
        // The second balance is the principal less two deductions worked the same way.
        QCOMPARE(rows->at(1).Balance, (10000 - (3484 - 100.123456789 - 50)) - (3484 - 100.123456789 - 50));
    }

    void scheduleWithoutRowRefused()
    {
        // 0.5 instalments leave no whole row, so the schedule is refused with that message.
        const auto rows = NewContractCardRows(schedule(0.5));
        QVERIFY(!rows.ok());
        QCOMPARE(rows.refusal().message, QStringLiteral("จำนวนงวดเป็น 0 ไม่ได้"));
    }

    // A date beyond the year 9999 has no storage form: such a schedule is refused, not stored empty.
    void scheduleBeyondTheStorableYearsRefused()
    {
        // A million 30-day steps run past the year 9999, giving the date-range refusal.
        CardInput in = schedule(1000000);
        const auto rows = NewContractCardRows(in);
        QVERIFY(!rows.ok());
        QCOMPARE(rows.refusal().code, DateRangeRefusal().code);
        // The largest whole number of 30-day steps from the issue date that still ends by 31
        // December 9999 is accepted.
        in.pay_no = (QDate(9999, 12, 31).toJulianDay() - in.Policy_date.toJulianDay()) / 30;
        QVERIFY(NewContractCardRows(in).ok());
    }

    void openingRow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    void openingRow()
    {
        QFETCH(int, mode);
        CardInput in = schedule(3);
        in.mode = InterestMethod(mode);
        // For these modes only one row is made, due on First_pay_date (15 April) rather than on a
        // 30-day step; it holds the full principal and the full payback, and leaves the payment
        // fields empty.
        const auto rows = NewContractCardRows(in);
        QCOMPARE(rows->size(), std::size_t(1));
        const NewCardRow &row = rows->front();
        QCOMPARE(row.pay_no, 1);
        QCOMPARE(row.plan_date, QDate(2024, 4, 15)); // the first due date as moved in the window
        QCOMPARE(row.Balance, 10000.0);
        QCOMPARE(row.YodYokMa, 10000.0);
        QCOMPARE(row.balance2, 10452.0);
        QCOMPARE(row.YodYokMa2, 10452.0);
        QCOMPARE(row.Lastest_PayDate, QDate(2024, 3, 1));
        QCOMPARE(row.last_cal_after_pay, QDate(2024, 3, 1));
        QCOMPARE(row.recv_no, QStringLiteral("-"));
        QVERIFY(!row.Net_pay && !row.Interest && !row.Fee && !row.deduc);
    }
};

QTEST_GUILESS_MAIN(TestCardRows)
#include "tst_cardrows.moc"
