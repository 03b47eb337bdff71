/*
 * Feeds LinkFromInstalments a payment count for each contract period, then checks the months text
 * it returns and how many days its end date lies after a fixed start. It also calls
 * EndDateFromMonths directly on typed month text. The expected rows fit this rule: months are the
 * count over 30 (daily), over 4 (weekly) or the count itself (monthly), rounded to one decimal.
 */
#include "contracts/instalmentlink.h"

#include <QTest>

using namespace vonu;

class TestInstalmentLink : public QObject
{
    Q_OBJECT
private slots:
    void link_data()
    {
        QTest::addColumn<QString>("payNo");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("months");
        QTest::addColumn<int>("days");
        const int d = int(ContractPeriod::Daily), w = int(ContractPeriod::Weekly), m = int(ContractPeriod::Monthly);
        QTest::newRow("daily 100") << "100" << d << "3.3" << 99; // 3.3 x 30 is 98.99999999999999
        QTest::newRow("weekly 10") << "10" << w << "2.5" << 75;
        // 1 / 4 = 0.25 rounds down to 0.2, and 0.2 x 30 gives 6 days.
        QTest::newRow("weekly 1, half to even") << "1" << w << "0.2" << 6;
        QTest::newRow("daily 123") << "123" << d << "4.1" << 123;
        QTest::newRow("monthly 12") << "12" << m << "12" << 360;
        // Text that is not a number comes back unchanged as the months and leaves the end date on
        // the start date.
        QTest::newRow("monthly keeps the text") << "abc" << m << "abc" << 0;
        QTest::newRow("daily empty") << "" << d << "0" << 0;
    }
    void link()
    {
        QFETCH(QString, payNo);
        QFETCH(int, period);
        QFETCH(QString, months);
        QFETCH(int, days);
        const QDate start(2024, 3, 1);
        const InstalmentLink l = LinkFromInstalments(payNo, ContractPeriod(period), start);
        QCOMPARE(l.total_month, months);
        QCOMPARE(start.daysTo(l.End_date), qint64(days));
    }

    void typedMonths()
    {
        const QDate start(2024, 3, 1);
        QCOMPARE(start.daysTo(EndDateFromMonths(start, u"4.1")), 123);
        // Only the leading number of the text is read: 2 x 30 = 60 days.
        QCOMPARE(start.daysTo(EndDateFromMonths(start, u"2 months")), 60);
        // A month count this large yields an invalid date instead of a far-off one.
        QVERIFY(!EndDateFromMonths(start, u"1e300").isValid());
    }
};

QTEST_GUILESS_MAIN(TestInstalmentLink)
#include "tst_instalmentlink.moc"
