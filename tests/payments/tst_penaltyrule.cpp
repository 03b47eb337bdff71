/*
 * Checks the late-penalty rule: CalPlub turns contract terms, a step table, an outstanding amount
 * and days late into a Penalty with an amount and a tooltip, or into a refusal carrying a code.
 * Data-driven rows cover flat per-day rates, a yearly percent of the balance, and a stepped table
 * chosen by days late. Further tests cover terms built from a stored policy row, the unrounded
 * figure, RunPenalty, and how a method and a period map to a table name.
 */
#include "common/numbers.h"
#include "payments/penaltyrule.h"

#include <QTest>

using namespace vonu;

namespace {

// Two steps shared by the table tests: as the rows show, up to 30 days late uses 15% a year and
// anything longer uses 18%, even past 60 days.
const std::vector<PenaltyStep> steps = {{1, 30, 15}, {2, 60, 18}};

} // namespace

class TestPenaltyRule : public QObject
{
    Q_OBJECT
private slots:
    void penalty_data()
    {
        QTest::addColumn<bool>("percent");
        QTest::addColumn<bool>("asTable");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("days");
        QTest::addColumn<double>("rounded");
        QTest::addColumn<QString>("tooltip");
        // Flat mode charges the rate per day whatever the balance: 20 × 7 = 140.
        QTest::newRow("flat ignores amount") << false << false << "20" << 999999.0 << 7 << 140.0 << "ค่าปรับ 20 บาท ต่อวัน";
        // An empty rate charges 0 and leaves the number in the tooltip blank.
        QTest::newRow("flat empty rate") << false << false << "" << 1000.0 << 7 << 0.0 << "ค่าปรับ  บาท ต่อวัน";
        QTest::newRow("percent per year") << true << false << "10" << 3650.0 << 1 << 1.0 << "ค่าปรับ 10% ต่อปีของยอดค้าง";
        // Table mode ignores the rate text 99: 10000 × 15% / 365 × 10 ≈ 41.10, which rounds to 41.
        QTest::newRow("table first step") << true << true << "99" << 10000.0 << 10 << 41.0 << "ค่าปรับ 15% ต่อปีของยอดค้าง";
        QTest::newRow("table days equal to duration")
            << true << true << "99" << 10000.0 << 30 << 123.0 << "ค่าปรับ 15% ต่อปีของยอดค้าง";
        QTest::newRow("table second step") << true << true << "99" << 10000.0 << 45 << 222.0 << "ค่าปรับ 18% ต่อปีของยอดค้าง";
        // Ninety days lies past the last step, which still applies: 10000 × 18% / 365 × 90 ≈
        // 443.84, which rounds to 444.
        QTest::newRow("table beyond last step") << true << true << "99" << 10000.0 << 90 << 444.0 << "ค่าปรับ 18% ต่อปีของยอดค้าง";
    }
    void penalty()
    {
        QFETCH(bool, percent);
        QFETCH(bool, asTable);
        QFETCH(QString, rateText);
        QFETCH(double, amount);
        QFETCH(int, days);
        QFETCH(double, rounded);
        QFETCH(QString, tooltip);
        // The last two fields are a method and a period; method 1 with เดือน lets table mode go on
        // without the no-penalty-table refusal.
        const PenaltyTerms terms{percent, asTable, rateText, QStringLiteral("1"), QStringLiteral("เดือน")};
        const Result<Penalty> p = CalPlub(terms, steps, amount, days);
        QVERIFY(p.ok());
        // Only the rounded figure is compared here; unroundedExample checks the exact one.
        QCOMPARE(RoundMoney(p->amount), rounded);
        QCOMPARE(p->tooltip, tooltip);
    }

    // A contract stored with the table tick alone is charged its flat rate per day, as it shows.
    void tableTickAloneChargesTheFlatRate()
    {
        PolicyRow policy;
        policy.plub = 50;
        policy.PlubAsTable = true;
        policy.interes_cal = "1";
        policy.period_pay = "เดือน";
        const Result<Penalty> p = CalPlub(PenaltyTermsOf(policy), steps, 10000, 45);
        // With only the table tick set, the rate stays flat: 50 × 45 days = 2250, and the steps
        // and the balance are not used.
        QCOMPARE(p->amount, 2250.0);
        QCOMPARE(p->tooltip, QStringLiteral("ค่าปรับ 50 บาท ต่อวัน"));
    }

    void unroundedExample()
    {
        // Rate text 0 is ignored in table mode, so the amount is exactly the 15% step figure.
        const PenaltyTerms terms{true, true, QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("วัน")};
        QCOMPARE(CalPlub(terms, steps, 10000, 10)->amount, 10000.0 * 15 / 100 / 365 * 10);
        // The step rate is written in the general number format.
        const std::vector<PenaltyStep> halfSteps = {{1, 30, 18.5}};
        QCOMPARE(CalPlub(terms, halfSteps, 10000, 10)->tooltip, QStringLiteral("ค่าปรับ 18.5% ต่อปีของยอดค้าง"));
    }

    // The interest run charges the contract's plub per day late, whatever CalPlub would give.
    void runPenalty()
    {
        QCOMPARE(RunPenalty(20, 10), 200.0);
        QCOMPARE(RunPenalty(12.35, 3), 12.35 * 3); // not rounded
    }

    void tableName_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("table");
        QTest::newRow("bank daily") << "2" << "วัน" << "Plub_Daily";
        QTest::newRow("bank monthly") << "3" << "เดือน" << "Plub_Monthly";
        QTest::newRow("finance weekly") << "1" << "สัปดาห์" << "Plub_Weekly_Finance";
        QTest::newRow("finance schedule monthly") << "4" << "เดือน" << "Plub_Monthly_Finance";
        QTest::newRow("finance daily") << "0" << "วัน" << "Plub_Daily_Finance";
        QTest::newRow("unknown method") << "5" << "เดือน" << "";
        QTest::newRow("unknown period") << "1" << "ปี" << "";
    }
    void tableName()
    {
        QFETCH(QString, method);
        QFETCH(QString, period);
        QFETCH(QString, table);
        // A pair with no table comes back empty and compares equal to an empty name.
        QCOMPARE(PenaltyTableName(method, period).value_or(QString()), table);
    }

    void tableModeRefusals()
    {
        // Method 9 names no penalty table, so table mode is refused with no-penalty-table even
        // though steps are given.
        const PenaltyTerms noTable{true, true, QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("เดือน")};
        QCOMPARE(CalPlub(noTable, steps, 1000, 10).refusal().code, QStringLiteral("no-penalty-table"));
        const PenaltyTerms terms{true, true, QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("เดือน")};
        // A table that is found but has no steps gets a refusal code of its own.
        QCOMPARE(CalPlub(terms, {}, 1000, 10).refusal().code, QStringLiteral("empty-penalty-table"));
        // Outside table mode the table is not needed.
        QVERIFY(CalPlub({true, false, QStringLiteral("5"), QStringLiteral("9"), QString()}, {}, 1000, 10).ok());
    }
};

QTEST_GUILESS_MAIN(TestPenaltyRule)
#include "tst_penaltyrule.moc"
