/*
 * Checks NewContractDefaults, the values a new contract starts with, against one ContractSettings
 * in which each field holds a distinct value, so each assertion shows which setting it was drawn
 * from. ContractNumber is tested alone for its layout. The defaults helper then fixes the issue
 * date and today and varies only the prefix, the interest method and single settings. The prefix
 * picks the counter and the payment step, and the method picks the bank or finance rates and
 * penalty switches.
 */
#include "contracts/contractnumber.h"
#include "contracts/newcontractdefaults.h"

#include <QTest>

using namespace vonu;

namespace {

// Serves as today for the number's year and month. The issue date in defaults is a month earlier,
// so the dates tests can tell the two apart.
const QDate kNov2014(2014, 11, 13);

// Each counter, rate and penalty value differs from all the others, so a default taken from the
// wrong field fails a comparison.
ContractSettings settings()
{
    ContractSettings s;
    s.TAX_Type = QStringLiteral("1");
    s.pre_recv1 = QStringLiteral("A");
    s.pre_recv2 = QStringLiteral("B");
    s.pre_VAT = QStringLiteral("V");
    s.F_Interest_rate = 15;
    s.F_Fee_rate = 1.5;
    s.B_interest_rate = 12;
    s.B_Fee_rate = 1;
    s.Run_Policy = 123;
    s.Run_Policy2 = 7;
    s.Run_Policy3 = 1234;
    s.P_Plub_daily_Bank = 28;
    s.P_Plub_Weekly_Bank = 27;
    s.P_Plub_Monthly_Bank = 26;
    s.P_Plub_daily_Finance = 18;
    s.P_Plub_weekly_Finance = 17;
    s.P_Plub_monthly_Finance = 16;
    s.B_Plub_Daily_rate = 50;
    s.B_Plub_Weekly_rate = 40;
    s.B_Plub_Monthly_rate = 30;
    s.F_Plub_daily_rate = 20;
    s.F_Plub_weekly_rate = 10;
    s.F_Plub_monthly_rate = 5.5;
    s.fee_one = 2.5;
    s.service_one = 1;
    s.payan_one = QStringLiteral("สมชาย");
    s.Follow_rate = 100;
    s.ect1_detail = QStringLiteral("ค่าอื่น");
    return s;
}

// Every test but ContractNumber's goes through here. The issue date and today stay fixed, so
// expected numbers always start with 57-11.
NewContractValues defaults(const QString &prefix, InterestMethod mode, const ContractSettings &s = settings())
{
    return NewContractDefaults(
        {.PolicyPrefix = prefix, .mode = mode, .issueDate = QDate(2014, 10, 20), .today = kNov2014, .settings = s});
}

} // namespace

class TestNewContractDefaults : public QObject
{
    Q_OBJECT
private slots:
    void contractNumber_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<QString>("number");
        // A single 0 goes before counters of fewer than four digits rather than padding them to a
        // width: 5 gives 05, 12 gives 012, 123 gives 0123.
        QTest::newRow("123") << kNov2014 << qint64(123) << "57-11-01-0123";
        QTest::newRow("5") << kNov2014 << qint64(5) << "57-11-01-05";
        QTest::newRow("12") << kNov2014 << qint64(12) << "57-11-01-012";
        QTest::newRow("1234") << kNov2014 << qint64(1234) << "57-11-01-1234";
        QTest::newRow("12345 not cut") << kNov2014 << qint64(12345) << "57-11-01-12345";
        // The year part is 57 for 2014 and 86 for 2043, in both cases the last two digits of the
        // year plus 543.
        QTest::newRow("May 2043") << QDate(2043, 5, 2) << qint64(1) << "86-05-01-01";
    }
    void contractNumber()
    {
        QFETCH(QDate, today);
        QFETCH(qint64, counter);
        QFETCH(QString, number);
        QCOMPARE(ContractNumber(today, QStringLiteral("01-"), counter), number);
    }

    void ownNumber_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("taxType");
        QTest::addColumn<QString>("ownNumber");
        QTest::addColumn<int>("taxOption"); // 0: none
        // Bank modes ("2" and "3") give the counter digits without a series letter.
        QTest::newRow("bank") << "2" << "1" << "0123" << 1;
        // Finance tax types 1 and 2 take pre_recv1 and pre_recv2 as the letter, while 3 and 4 both
        // take pre_VAT.
        QTest::newRow("finance, series 1") << "0" << "1" << "A0123" << 1;
        QTest::newRow("finance, series 2") << "4" << "2" << "B0123" << 2;
        QTest::newRow("finance, VAT included") << "1" << "3" << "V0123" << 3;
        QTest::newRow("finance, VAT added") << "1" << "4" << "V0123" << 4;
        // With no tax type the number has no letter and TAX_Type stays unset, which value_or turns
        // into 0.
        QTest::newRow("finance, no tax type") << "1" << "" << "0123" << 0;
    }
    void ownNumber()
    {
        QFETCH(QString, mode);
        QFETCH(QString, taxType);
        QFETCH(QString, ownNumber);
        QFETCH(int, taxOption);
        ContractSettings s = settings();
        s.TAX_Type = taxType;
        // The dereference requires every mode in the rows to parse.
        const NewContractValues v = defaults(QStringLiteral("01-"), *ParseInterestMethod(mode), s);
        QCOMPARE(v.policy_no, QStringLiteral("57-11-01-0123"));
        QCOMPARE(v.ref_no, ownNumber);
        QCOMPARE(v.TAX_Type.value_or(0), taxOption);
    }

    void countersByKind()
    {
        // Prefix 02- draws on Run_Policy2 (7 becomes 07) and 03- on Run_Policy3, while 01- in the
        // other tests uses Run_Policy (123).
        QCOMPARE(defaults("02-", InterestMethod::ReducingWhenPaid).policy_no, QStringLiteral("57-11-02-07"));
        QCOMPARE(defaults("03-", InterestMethod::ReducingWhenPaid).policy_no, QStringLiteral("57-11-03-1234"));
    }

    void ratesByFamily()
    {
        // A reducing-in-advance contract takes the B_ rates, a flat one the F_ rates, and both are
        // printed without trailing zeros.
        const NewContractValues bank = defaults("03-", InterestMethod::ReducingInAdvance);
        QCOMPARE(bank.Interest_rate, QStringLiteral("12"));
        QCOMPARE(bank.Fee_rate, QStringLiteral("1"));
        const NewContractValues finance = defaults("03-", InterestMethod::FlatFixedAtOpening);
        QCOMPARE(finance.Interest_rate, QStringLiteral("15"));
        QCOMPARE(finance.Fee_rate, QStringLiteral("1.5"));
    }

    void penalty_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("fromTable");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("plub");
        QTest::addColumn<bool>("checkPercent");
        QTest::addColumn<bool>("checkTable");
        QTest::addColumn<int>("caption"); // -1 left as it was, 0 hidden, 1 shown
        // The table wins over the percentage.
        QTest::newRow("bank table") << "01-" << "2" << true << true << "" << true << true << -1;
        // Weekly percent for a bank reads P_Plub_Weekly_Bank (27), and a monthly baht amount reads
        // B_Plub_Monthly_rate (30).
        QTest::newRow("bank percent weekly") << "02-" << "3" << false << true << "27" << true << false << 1;
        QTest::newRow("bank baht monthly") << "03-" << "2" << false << false << "30" << false << false << 0;
        QTest::newRow("finance table") << "03-" << "0" << true << false << "" << true << true << -1;
        // Finance uses its own fields: P_Plub_daily_Finance (18) and F_Plub_monthly_rate (5.5).
        QTest::newRow("finance percent daily") << "01-" << "1" << false << true << "18" << true << false << 1;
        QTest::newRow("finance baht monthly") << "03-" << "4" << false << false << "5.5" << false << false << 0;
    }
    void penalty()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, mode);
        QFETCH(bool, fromTable);
        QFETCH(bool, percent);
        QFETCH(QString, plub);
        QFETCH(bool, checkPercent);
        QFETCH(bool, checkTable);
        QFETCH(int, caption);
        ContractSettings s = settings();
        // Only the family's own switches count.
        const bool bank = mode == u"2" || mode == u"3";
        (bank ? s.PlubAsTable : s.PlubAsTable_Finance) = fromTable;
        (bank ? s.Percent_Plub_Select_Bank : s.Percent_Plub_Select_Finance) = percent;
        (bank ? s.PlubAsTable_Finance : s.PlubAsTable) = !fromTable;
        const NewContractValues v = defaults(prefix, *ParseInterestMethod(mode), s);
        QCOMPARE(v.plub, plub);
        QCOMPARE(v.Plub_percent, std::optional(checkPercent));
        QCOMPARE(v.PlubAsTable, std::optional(checkTable));
        // An unset caption maps to -1 so it can be compared with the row's number.
        QCOMPARE(v.showPercentCaption.has_value() ? int(*v.showPercentCaption) : -1, caption);
    }

    void otherDefaults()
    {
        const NewContractValues v = defaults("01-", InterestMethod::FlatWhenPaid);
        // Fee and service rates gain a percent sign, and the text form shows 2.5 and 1 as written.
        QCOMPARE(v.fee_one, QStringLiteral("2.5%"));
        QCOMPARE(v.service_one, QStringLiteral("1%"));
        QCOMPARE(v.Payan1, QStringLiteral("สมชาย"));
        QCOMPARE(v.Follow_rate, QStringLiteral("100"));
        // No setting feeds Letter_rate here, so it starts at 0.
        QCOMPARE(v.Letter_rate, QStringLiteral("0"));
        QCOMPARE(v.ect1_detail, QStringLiteral("ค่าอื่น"));
        ContractSettings s = settings();
        s.fee_one.reset();
        s.fee_one_add = true;
        const NewContractValues noRate = defaults("01-", InterestMethod::FlatWhenPaid, s);
        // Without a fee rate only the sign is left, while the add flag is still copied on its own.
        QCOMPARE(noRate.fee_one, QStringLiteral("%"));
        QVERIFY(noRate.fee_one_add);
        // The service add flag keeps its false default because only fee_one_add was set.
        QVERIFY(!noRate.service_one_add);
    }

    // The number carries today's year and month; the dates follow the issue date.
    void dates_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("step");
        // The prefix sets the first payment's distance from the issue date: 1, 7 or 30 days for
        // 01-, 02- and 03-.
        QTest::newRow("daily") << "01-" << 1;
        QTest::newRow("weekly") << "02-" << 7;
        QTest::newRow("monthly") << "03-" << 30;
    }
    void dates()
    {
        QFETCH(QString, prefix);
        QFETCH(int, step);
        const NewContractValues v = defaults(prefix, InterestMethod::ReducingInAdvance);
        QVERIFY(v.policy_no.startsWith(u"57-11-"));
        QCOMPARE(v.Policy_date, QDate(2014, 10, 20));
        QCOMPARE(v.First_pay_date, std::optional(QDate(2014, 10, 20).addDays(step)));
    }

    void unknownPrefix()
    {
        // Prefixes other than 01- to 03- have no counter and no payment step.
        const NewContractValues v = defaults("09-", InterestMethod::ReducingInAdvance);
        QCOMPARE(v.policy_no, QString());
        QCOMPARE(v.ref_no, QString());
        // The penalty text falls back to a single space, and the caption is hidden rather than
        // left alone.
        QCOMPARE(v.plub, QStringLiteral(" "));
        QCOMPARE(v.showPercentCaption, std::optional(false));
        QCOMPARE(v.Plub_percent, std::nullopt);
        QCOMPARE(v.PlubAsTable, std::nullopt);
        QCOMPARE(v.First_pay_date, std::nullopt);
        // Rates and fees still come from the settings, since they depend on the method and not on
        // the prefix.
        QCOMPARE(v.Interest_rate, QStringLiteral("12"));
        QCOMPARE(v.fee_one, QStringLiteral("2.5%"));
    }
};

QTEST_GUILESS_MAIN(TestNewContractDefaults)
#include "tst_newcontractdefaults.moc"
