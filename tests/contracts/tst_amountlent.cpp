/*
 * Tests AmountLent, which is the request plus the one-time fee and the service charge only when
 * each is ticked, and OneTimeFeeAmounts, which takes each rate as a percent of the request. Every
 * input is parsed by LeadingNumber. Results are compared as their text, and amounts beyond the
 * double range must throw Failure.
 */
#include "common/failure.h"
#include "contracts/amountlent.h"

#include <QTest>

using namespace vonu;

class TestAmountLent : public QObject
{
    Q_OBJECT
private slots:
    void amountLent_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<bool>("feeAdded");
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("serviceAdded");
        QTest::addColumn<QString>("amount");
        QTest::newRow("none ticked") << "10000" << "250.5" << false << "100" << false << "10000";
        QTest::newRow("empty request") << "" << "" << false << "" << false << "0";
        // LeadingNumber stops at the comma, so "10,000" reads as 10.
        QTest::newRow("grouping comma") << "10,000" << "" << false << "" << false << "10";
        // 10000 + 250.5 = 10250.5, and the unticked service charge of 100 is left out.
        QTest::newRow("fee ticked") << "10000" << "250.5" << true << "100" << false << "10250.5";
        // 10000 + 250.5 + 100 = 10350.5.
        QTest::newRow("both ticked") << "10000" << "250.5" << true << "100" << true << "10350.5";
        QTest::newRow("service only") << "10000" << "250.5" << false << "100" << true << "10100";
        // "abc" and an empty text both read as 0, so the ticks add nothing.
        QTest::newRow("letters count 0") << "10000" << "abc" << true << "" << true << "10000";
    }
    void amountLent()
    {
        QFETCH(QString, request);
        QFETCH(QString, fee);
        QFETCH(bool, feeAdded);
        QFETCH(QString, service);
        QFETCH(bool, serviceAdded);
        QFETCH(QString, amount);
        const Figure lent = AmountLent({.ku_request = LeadingNumber(request),
                                        .fee_one_value = LeadingNumber(fee),
                                        .fee_one_add = feeAdded,
                                        .service_one_value = LeadingNumber(service),
                                        .service_one_add = serviceAdded});
        // The text form keeps no trailing zeros: whole amounts show no decimals, and 10250.5 shows
        // one.
        QCOMPARE(lent.text, amount);
    }

    void oneTimeFees_data()
    {
        QTest::addColumn<QString>("feeRate");
        QTest::addColumn<QString>("serviceRate");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("service");
        // An empty rate reads as 0, so that fee is 0; 3 % of 10000 is 300.
        QTest::newRow("3% and empty") << "3%" << "" << "10000" << "300" << "0";
        // 2.5 % of 333 is 8.325 and 1 % is 3.33; neither is rounded to two places.
        QTest::newRow("not rounded") << "2.5%" << "1%" << "333" << "8.325" << "3.33";
    }
    void oneTimeFees()
    {
        QFETCH(QString, feeRate);
        QFETCH(QString, serviceRate);
        QFETCH(QString, request);
        QFETCH(QString, fee);
        QFETCH(QString, service);
        const OneTimeFees f = OneTimeFeeAmounts(LeadingNumber(feeRate), LeadingNumber(serviceRate), LeadingNumber(request));
        QCOMPARE(f.fee_one_value.text, fee);
        QCOMPARE(f.service_one_value.text, service);
    }

    // A fee beyond the double range is the "Overflow" failure, never a fee of 0.
    void feeBeyondTheDoubleRangeFails()
    {
        QVERIFY_THROWS_EXCEPTION(Failure, OneTimeFeeAmounts(LeadingNumber(u"1e300%"), 0, 1e9));
        // 1e308 + 1e308 is beyond the largest double, so the sum throws rather than giving
        // infinity.
        QVERIFY_THROWS_EXCEPTION(Failure, AmountLent({.ku_request = 1e308, .fee_one_value = 1e308, .fee_one_add = true}));
    }
};

QTEST_GUILESS_MAIN(TestAmountLent)
#include "tst_amountlent.moc"
