/*
 * Checks the text the contract view shows: amounts grouped in whole baht, rates with one to eight
 * decimals, the caption chosen by calculation method, the summary line for each method family, and
 * how the penalty boxes show. Each data-driven test pairs an input with the exact string or flag
 * that ContractDisplayOf or a formatter must give.
 */
#include "payments/contractdisplay.h"

#include <QTest>

using namespace vonu;

class TestContractDisplay : public QObject
{
    Q_OBJECT

private slots:
    void amountGroupedInWholeBaht_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("thousands") << 150000.0 << "150,000";
        // Zero shows as an empty box, not as "0".
        QTest::newRow("zero is empty") << 0.0 << "";
        QTest::newRow("millions") << 12345678.0 << "12,345,678";
        // 1500.5 rounds away from zero to 1,501, and −2500 keeps its sign in front of the
        // grouping.
        QTest::newRow("half away from zero") << 1500.5 << "1,501";
        QTest::newRow("below a thousand") << 999.0 << "999";
        QTest::newRow("negative") << -2500.0 << "-2,500";
    }
    void amountGroupedInWholeBaht()
    {
        QFETCH(double, amount);
        QFETCH(QString, shown);
        QCOMPARE(GroupedWholeText(amount), shown);
    }

    void ratesWithOneToEightDecimals_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("shown");
        // A whole value still shows one decimal, as "2.0".
        QTest::newRow("whole") << 2.0 << "2.0";
        // 0.123456789 is rounded at the eighth decimal, giving 0.12345679.
        QTest::newRow("nine decimals") << 0.123456789 << "0.12345679";
        QTest::newRow("zero") << 0.0 << "0.0";
        // 0.1 + 0.2 is 0.30000000000000004 as a double; rounding at eight decimals drops the
        // noise, and trailing zeros go down to one decimal.
        QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
    }
    void ratesWithOneToEightDecimals()
    {
        QFETCH(double, rate);
        QFETCH(QString, shown);
        QCOMPARE(EightDecimalsText(rate), shown);
    }

    void captionNamesTheCalculationType_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0") << "0" << "สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกเมื่อจ่าย (0)";
        QTest::newRow("1") << "1" << "สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกล่วงหน้า (แบบบัตรเครดิต) (1)";
        QTest::newRow("2") << "2" << "สัญญาเงินกู้แบบลดต้นลดดอก  คำนวนดอกล่วงหน้า (แบบบัตรเครดิต) (2)";
        QTest::newRow("3") << "3" << "สัญญาเงินกู้แบบลดต้นลดดอก  คำนวนดอกเมื่อจ่าย (3)";
        QTest::newRow("4") << "4" << "สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกตอนเปิดสัญญาครั้งเดียว (4)";
        // Any code outside 0 to 3 gets method 4's caption.
        QTest::newRow("other") << "9" << "สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกตอนเปิดสัญญาครั้งเดียว (4)";
    }
    void captionNamesTheCalculationType()
    {
        QFETCH(QString, method);
        QFETCH(QString, caption);
        PolicyRow p;
        p.interes_cal = method;
        QCOMPARE(ContractDisplayOf(p).caption, caption);
    }

    void summaryLineByFamily_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("summary");
        // Flat: the per-instalment boxes as shown (eight decimals) summed, then half to even.
        QTest::newRow("flat, halves to even") << "1" << " ดบ. + ธน. ต่องวด = 12  บาท";
        QTest::newRow("flat at opening") << "4" << " ดบ. + ธน. ต่องวด = 12  บาท";
        // Reducing methods show daily rates instead: 12.3456 shows as 12.35 and 1.2 stays 1.2.
        QTest::newRow("reducing") << "3" << "อัตรา ดบ. ต่อวัน = 12.35  บาท  อัตราค่า ธน. ต่อวัน = 1.2  บาท";
        // An empty code falls into the reducing family, not the flat one.
        QTest::newRow("unknown code reads as reducing") << "" << "อัตรา ดบ. ต่อวัน = 12.35  บาท  อัตราค่า ธน. ต่อวัน = 1.2  บาท";
    }
    void summaryLineByFamily()
    {
        QFETCH(QString, method);
        QFETCH(QString, summary);
        PolicyRow p;
        p.interes_cal = method;
        p.Int_daily = 12.3456;
        p.Fee_daily = 1.2;
        p.Int_Periodly = 10.25;
        p.Fee_periodly = 2.25;
        QCOMPARE(ContractDisplayOf(p).summary, summary);
    }

    // The step table counts only with the percentage: a table tick alone shows the flat rate it is
    // charged, in its box and with its unit.
    void penaltyShownAsCharged_data()
    {
        QTest::addColumn<bool>("percent");
        QTest::addColumn<bool>("asTable");
        QTest::addColumn<bool>("shownAsTable");
        QTest::newRow("baht per day") << false << false << false;
        QTest::newRow("table tick alone") << false << true << false;
        QTest::newRow("percent") << true << false << false;
        QTest::newRow("step table") << true << true << true;
    }
    void penaltyShownAsCharged()
    {
        QFETCH(bool, percent);
        QFETCH(bool, asTable);
        PolicyRow p;
        p.plub = 50;
        p.Plub_percent = percent;
        p.PlubAsTable = asTable;
        const ContractDisplay d = ContractDisplayOf(p);
        // QTEST reads shownAsTable from the data row: true only when the percentage and the table
        // tick are both set.
        QTEST(d.penaltyAsTable, "shownAsTable");
        QCOMPARE(d.penaltyPercent, percent);
        // The rate shows as 50 whatever the percent and table flags are.
        QCOMPARE(d.penaltyRate, "50");
    }

    void everyBoxFromItsColumn()
    {
        PolicyRow p;
        p.Policy_no = "03-6701001";
        p.Ref_no = "R-7";
        p.Amount = 150000;
        p.total_month = 12;
        p.Int_daily = 2;
        p.Fee_daily = 0.123456789;
        p.Interest_rate = 15;
        p.Fee_rate = 1.25;
        p.plub = 18;
        p.Plub_percent = true;
        p.PlubAsTable = true;
        p.Follow_rate = 100;
        p.Ect2_detail = "เชียงใหม่";
        p.ppp = 13500.5;
        p.period_pay = "เดือน";
        p.pay_no = 12;
        p.P_note = "โทรก่อน";
        p.Ku_name = "นายสมชาย ใจดี";
        p.K2_name = "";
        p.Image2 = "Images/a.jpg";
        const ContractDisplay d = ContractDisplayOf(p);
        QCOMPARE(d.amount, "150,000");
        // 2 shows as "2.0" and 0.123456789 as "0.12345679", by the same rule as
        // ratesWithOneToEightDecimals.
        QCOMPARE(d.intDaily, "2.0");
        QCOMPARE(d.feeDaily, "0.12345679");
        QCOMPARE(d.feeRate, "1.25");
        QCOMPARE(d.penaltyRate, "18");
        QVERIFY(d.penaltyPercent && d.penaltyAsTable);
        QCOMPARE(d.courtProvince, "เชียงใหม่");
        // The instalment shows as stored, neither grouped nor rounded, unlike the amount's
        // 150,000.
        QCOMPARE(d.instalment, "13500.5");
        QCOMPARE(d.instalments, "12");
        QCOMPARE(d.memo, "โทรก่อน");
        QCOMPARE(d.guarantor2, "");
        // Image2 fills the second document path, at index 1.
        QCOMPARE(d.documentPaths[1], "Images/a.jpg");
    }
};

QTEST_GUILESS_MAIN(TestContractDisplay)
#include "tst_contractdisplay.moc"
