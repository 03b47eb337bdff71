/*
 * Data-driven Qt tests for the instalment calculator. Each *_data slot fills a table of inputs and
 * expected figures, and its paired slot fetches every row, runs CalculateInstalment with one of
 * three calculators, and compares the output boxes as text. The shared helpers columns() and
 * check() keep column names and fetches in step, so any table read by check() must declare its
 * columns through columns(). Further slots cover captions and the summary line from SummaryLine.
 * They also cover the failure paths: a zero instalment count comes back as a refusal, while zero
 * rates and out-of-range figures throw Failure.
 */
#include "contracts/instalmentcalculator.h"

#include <QTest>

using namespace vonu;

namespace {

// Suffix expected after summaries for the flat codes "0", "1" and "4"; kPercent follows the
// reducing codes "2" and "3", as the summary tables show.
const QString kBaht = QStringLiteral("  บาท");
const QString kPercent = QStringLiteral("  % ของเงินต้นคงเหลือ");

// The boxes in writing order: rate basis pair, per-instalment pair, instalment, total, per-day pair.
QStringList boxes(const InstalmentFigures &f)
{
    // The whole list is compared in one QCOMPARE, so a failure prints every box at once, and the
    // order here must match the order of every expected list.
    return {f.rateInterest.text, f.rateFee.text,       f.Int_Periodly.text, f.Fee_periodly.text,
            f.ppp.text,          f.total_payback.text, f.Int_daily.text,    f.Fee_daily.text};
}

// Tables give the interest method as a string code; each code used must be one that
// ParseInterestMethod accepts, because its result is dereferenced directly.
InterestMethod mode(const QString &code)
{
    return *ParseInterestMethod(code);
}

} // namespace

// QTest runs each private slot once per row of the matching *_data slot, and QFETCH reads that
// row's columns by name and type.
class TestInstalmentCalculator : public QObject
{
    Q_OBJECT

    // Columns shared by the calculator tables; P = 10000 unless a row says otherwise.
    void columns()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("period");
        QTest::addColumn<double>("amount");
        // Kept as double because pay_no takes fractional counts, as fractionalInstalments shows.
        QTest::addColumn<double>("n");
        QTest::addColumn<double>("ir");
        QTest::addColumn<double>("fr");
        QTest::addColumn<QStringList>("expected");
    }

    // The slot calling this must pair with a *_data slot that called columns(), or the QFETCH
    // lookups below fail. dayPerMonth reaches Day_Per_Month unchanged.
    void check(Calculator calculator, std::optional<double> dayPerMonth = std::nullopt)
    {
        QFETCH(QString, mode);
        QFETCH(int, period);
        QFETCH(double, amount);
        QFETCH(double, n);
        QFETCH(double, ir);
        QFETCH(double, fr);
        QFETCH(QStringList, expected);
        const auto r = CalculateInstalment(calculator,
                                           {.Amount = amount,
                                            .pay_no = n,
                                            .Interest_rate = ir,
                                            .Fee_rate = fr,
                                            .mode = ::mode(mode),
                                            .period = ContractPeriod(period),
                                            .Day_Per_Month = dayPerMonth});
        // Checked before dereferencing so that a refusal shows up as a clear test failure.
        QVERIFY(r.ok());
        QCOMPARE(boxes(*r), expected);
        // cal_use is the calculator's enum value plus one as text, so Cal1 (value 0) gives "1" and
        // Cal3 gives "3".
        QCOMPARE(r->cal_use, QString::number(int(calculator) + 1));
    }

    // Periods are stored as int because the table column is int; check() converts them back with
    // ContractPeriod(period).
    static constexpr int D = int(ContractPeriod::Daily);
    static constexpr int W = int(ContractPeriod::Weekly);
    static constexpr int M = int(ContractPeriod::Monthly);

private slots:
    void cal1Flat_data()
    {
        columns();
        // The per-instalment pair is 30 times the rounded daily 4, so 120. The instalment is 10000
        // / 12 = 833.33, plus 240, which is 1073.33, rounded up to 1074; 1074 x 12 = 12888.
        QTest::newRow("monthly") << "0" << M << 10000.0 << 12.0 << 12.0 << 1.0
                                 << QStringList{"4", "4", "120", "120", "1074", "12888", "4", "4"};
        // Daily and weekly start from the unrounded 3.29 a day: 7 x 3.29 = 23.01 -> 24, not 7 x 4.
        QTest::newRow("daily") << "1" << D << 10000.0 << 100.0 << 12.0 << 1.0
                               << QStringList{"4", "4", "4", "4", "108", "10800", "4", "4"};
        // Each instalment is 10000 / 20 = 500 plus 24 + 24, giving 548; 548 x 20 = 10960.
        QTest::newRow("weekly") << "4" << W << 10000.0 << 20.0 << 12.0 << 1.0
                                << QStringList{"4", "4", "24", "24", "548", "10960", "4", "4"};
    }
    void cal1Flat() { check(Calculator::Cal1); }

    void cal1Reducing_data()
    {
        columns();
        // The rate basis is 12 / 365 % per day. The per-instalment pair is 30 times that
        // (0.98630137), and the instalment is a whole-baht annuity.
        QTest::newRow("monthly") << "2" << M << 10000.0 << 12.0 << 12.0 << 1.0
                                 << QStringList{"0.03287671", "0.03287671", "0.98630137", "0.98630137",
                                                "944",        "11328",      "0.03287671", "0.03287671"};
        // With a fee rate of 0 every fee box reads "0", and only the interest share drives the
        // annuity, giving 888 instead of 944.
        QTest::newRow("monthly, no fee") << "2" << M << 10000.0 << 12.0 << 12.0 << 0.0
                                         << QStringList{"0.03287671", "0", "0.98630137", "0", "888", "10656", "0.03287671", "0"};
        // The weekly per-instalment pair is 7 x 0.03287671 = 0.23013699, shown to eight decimals.
        QTest::newRow("weekly") << "3" << W << 10000.0 << 20.0 << 12.0 << 1.0
                                << QStringList{"0.03287671", "0.03287671", "0.23013699", "0.23013699",
                                               "525",        "10500",      "0.03287671", "0.03287671"};
        // Annuity at 2 x 0.03287671 % per day over 100 days: 10000 x 0.0006575342 / (1 - 1.0006575342^-100).
        QTest::newRow("daily") << "2" << D << 10000.0 << 100.0 << 12.0 << 1.0
                               << QStringList{"0.03287671", "0.03287671", "0.03287671", "0.03287671",
                                              "103",        "10300",      "0.03287671", "0.03287671"};
    }
    void cal1Reducing() { check(Calculator::Cal1); }

    void cal2Flat_data()
    {
        columns();
        // Cal2 shows the rate basis per month. The instalment is 833.33 + 100 + 100 = 1033.33, up
        // to 1034, and the per-day pair is 100 / 30 = 3.33, up to 4.
        QTest::newRow("monthly") << "0" << M << 10000.0 << 12.0 << 12.0 << 1.0
                                 << QStringList{"100", "100", "100", "100", "1034", "12408", "4", "4"};
        // A weekly instalment takes a quarter of the monthly 100, so 500 + 25 + 25 = 550; 550 x 20
        // = 11000.
        QTest::newRow("weekly") << "0" << W << 10000.0 << 20.0 << 12.0 << 1.0
                                << QStringList{"100", "100", "25", "25", "550", "11000", "4", "4"};
        QTest::newRow("daily") << "0" << D << 10000.0 << 100.0 << 12.0 << 1.0
                               << QStringList{"100", "100", "4", "4", "108", "10800", "4", "4"};
        // The monthly amounts stay unrounded; a fraction below one satang is dropped.
        QTest::newRow("4.004 baht") << "0" << M << 400.4 << 1.0 << 12.0 << 0.0
                                    << QStringList{"4.004", "0", "4", "0", "405", "405", "1", "0"};
        // Here 4.01 rounds up to 5, and 401 + 5 = 406; in the row above, 400.4 + 4 = 404.4 rounds
        // up to 405.
        QTest::newRow("4.01 baht") << "0" << M << 401.0 << 1.0 << 12.0 << 0.0
                                   << QStringList{"4.01", "0", "5", "0", "406", "406", "1", "0"};
    }
    void cal2Flat() { check(Calculator::Cal2); }

    void cal2DaysPerMonth_data()
    {
        // This table declares its own columns instead of columns(), because the slot below builds
        // its input directly rather than through check().
        QTest::addColumn<std::optional<double>>("dayPerMonth");
        QTest::addColumn<double>("ir");
        QTest::addColumn<QStringList>("expected");
        const QStringList at30{"100", "100", "4", "4", "108", "10800", "4", "4"};
        // No value, zero and negative all give the same figures as 30 days: 100 / 30 = 3.33, up to
        // 4 per day.
        QTest::newRow("no value") << std::optional<double>() << 12.0 << at30;
        QTest::newRow("zero") << std::optional<double>(0) << 12.0 << at30;
        QTest::newRow("negative") << std::optional<double>(-3) << 12.0 << at30;
        // With 25 days and a rate of 24, the daily interest is 200 / 25 = 8 and the daily fee 100
        // / 25 = 4, so 100 + 8 + 4 = 112 per instalment.
        QTest::newRow("25 days") << std::optional<double>(25) << 24.0
                                 << QStringList{"200", "100", "8", "4", "112", "11200", "8", "4"};
    }
    void cal2DaysPerMonth()
    {
        QFETCH(std::optional<double>, dayPerMonth);
        QFETCH(double, ir);
        QFETCH(QStringList, expected);
        // Only the flat daily figures use the days per month.
        const InstalmentInput in{.Amount = 10000,
                                 .pay_no = 100,
                                 .Interest_rate = ir,
                                 .Fee_rate = 1,
                                 .mode = InterestMethod::FlatWhenPaid,
                                 .period = ContractPeriod::Daily,
                                 .Day_Per_Month = dayPerMonth};
        QCOMPARE(boxes(*CalculateInstalment(Calculator::Cal2, in)), expected);
    }

    void cal2Reducing_data()
    {
        columns();
        // The reducing Cal2 basis is 1 % a month, and the per-day pair is 1 / 30 cut to eight
        // decimals.
        QTest::newRow("monthly") << "2" << M << 10000.0 << 12.0 << 12.0 << 1.0
                                 << QStringList{"1", "1", "1", "1", "946", "11352", "0.03333333", "0.03333333"};
        // The daily rows show 1 / 30 unrounded, unlike the eight-decimal monthly per-day figure.
        QTest::newRow("daily") << "2" << D << 10000.0 << 100.0 << 12.0 << 1.0
                               << QStringList{"1",   "1",     "0.0333333333333333", "0.0333333333333333",
                                              "103", "10300", "0.0333333333333333", "0.0333333333333333"};
        // A weekly instalment carries a quarter of the monthly 1 %, so 0.25.
        QTest::newRow("weekly") << "3" << W << 10000.0 << 20.0 << 12.0 << 1.0
                                << QStringList{
                                       "1", "1", "0.25", "0.25", "527", "10540", "0.0333333333333333", "0.0333333333333333"};
    }
    // The reducing daily branch divides by a fixed 30 whatever the days per month.
    void cal2Reducing() { check(Calculator::Cal2, 25); }

    void cal3Flat_data()
    {
        columns();
        // Cal3 shows the rate basis per year: 12 % of 10000 is 1200, 1200 / 12 = 100 per month,
        // and 1200 / 365 = 3.29 rounds up to 4 per day.
        QTest::newRow("monthly") << "0" << M << 10000.0 << 12.0 << 12.0 << 1.0
                                 << QStringList{"1200", "1200", "100", "100", "1034", "12408", "4", "4"};
        QTest::newRow("daily") << "1" << D << 10000.0 << 100.0 << 12.0 << 1.0
                               << QStringList{"1200", "1200", "4", "4", "108", "10800", "4", "4"};
        // 1200 / 52 = 23.08 -> 24; the per-day pair divides by 365 for every period.
        QTest::newRow("weekly") << "4" << W << 10000.0 << 20.0 << 12.0 << 1.0
                                << QStringList{"1200", "1200", "24", "24", "548", "10960", "4", "4"};
    }
    void cal3Flat() { check(Calculator::Cal3); }

    void cal3Reducing_data()
    {
        columns();
        QTest::newRow("monthly, no fee") << "2" << M << 10000.0 << 12.0 << 12.0 << 0.0
                                         << QStringList{"12", "0", "1", "0", "888", "10656", "0.03287671", "0"};
        // The yearly basis is 12. Per month that is 12 / 12 = 1, and per day 12 / 365 =
        // 0.03287671.
        QTest::newRow("monthly") << "2" << M << 10000.0 << 12.0 << 12.0 << 1.0
                                 << QStringList{"12", "12", "1", "1", "946", "11352", "0.03287671", "0.03287671"};
        // At 15 %, the weekly share is 15 / 52 = 0.28846154 to eight decimals, while the per-day
        // figure 15 / 365 is left unrounded.
        QTest::newRow("weekly, unrounded per day")
            << "3" << W << 10000.0 << 20.0 << 15.0 << 0.0
            << QStringList{"15", "0", "0.28846154", "0", "515", "10300", "0.0410958904109589", "0"};
        QTest::newRow("daily") << "2" << D << 10000.0 << 100.0 << 12.0 << 1.0
                               << QStringList{"12", "12", "0.03287671", "0.03287671", "103", "10300", "0.03287671", "0.03287671"};
    }
    void cal3Reducing() { check(Calculator::Cal3); }

    void captions_data()
    {
        QTest::addColumn<int>("calculator");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected"); // rate basis, per day, per instalment
        // Only the rate caption changes from one calculator to the next; the per-day and
        // per-instalment captions depend on nothing but flat versus reducing.
        QTest::newRow("cal1 flat") << 0 << "0" << QStringList{"ดบ / ธน ต่อวัน", "ดบ /ธน ต่อวัน", "ดบ /ธน ต่องวด"};
        QTest::newRow("cal1 reducing") << 0 << "2" << QStringList{"%ดบ/%ธน ต่อวัน", "%ดบ /%ธน ต่อวัน", "%ดบ /%ธน ต่องวด"};
        QTest::newRow("cal2 flat") << 1 << "1" << QStringList{"ดบ/ธน ต่อเดือน", "ดบ /ธน ต่อวัน", "ดบ /ธน ต่องวด"};
        QTest::newRow("cal2 reducing") << 1 << "3" << QStringList{"%ดบ/%ธน ต่อเดือน", "%ดบ /%ธน ต่อวัน", "%ดบ /%ธน ต่องวด"};
        QTest::newRow("cal3 flat") << 2 << "4" << QStringList{"ดบ / ธน ต่อปี", "ดบ /ธน ต่อวัน", "ดบ /ธน ต่องวด"};
        QTest::newRow("cal3 reducing") << 2 << "2" << QStringList{"%ดบ/%ธน ต่อปี", "%ดบ /%ธน ต่อวัน", "%ดบ /%ธน ต่องวด"};
    }
    void captions()
    {
        QFETCH(int, calculator);
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        // Only the captions are read here, so the figures for this input are not checked.
        const auto r = CalculateInstalment(
            Calculator(calculator), {.Amount = 10000, .pay_no = 12, .Interest_rate = 12, .Fee_rate = 1, .mode = ::mode(mode)});
        QCOMPARE((QStringList{r->rateCaption, r->dailyCaption, r->periodCaption}), expected);
    }

    void summaryLine_data()
    {
        QTest::addColumn<double>("interest");
        QTest::addColumn<double>("fee");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("line");
        // Flat totals print as whole numbers in baht, so 120 + 120 = 240.
        QTest::newRow("flat calculator") << 120.0 << 120.0 << "0" << " ดบ. + ธน. ต่องวด = 240" + kBaht;
        QTest::newRow("flat typed") << 150.0 << 50.0 << "4" << " ดบ. + ธน. ต่องวด = 200" + kBaht;
        // 0.5 + 2.0 = 2.5 prints as "2", so flat totals round half to even.
        QTest::newRow("flat half to even") << 0.5 << 2.0 << "1" << " ดบ. + ธน. ต่องวด = 2" + kBaht;
        // Reducing totals keep two decimals: 0.98630137 x 2 = 1.97260274 prints as "1.97", and
        // trailing zeros are dropped, as the next two rows show.
        QTest::newRow("reducing two decimals") << 0.98630137 << 0.98630137 << "2" << " ดบ. + ธน. ต่องวด = 1.97" + kPercent;
        QTest::newRow("reducing no trailing zero") << 0.25 << 0.25 << "3" << " ดบ. + ธน. ต่องวด = 0.5" + kPercent;
        QTest::newRow("reducing whole") << 1.0 << 1.0 << "2" << " ดบ. + ธน. ต่องวด = 2" + kPercent;
    }
    void summaryLine()
    {
        QFETCH(double, interest);
        QFETCH(double, fee);
        QFETCH(QString, mode);
        QFETCH(QString, line);
        QCOMPARE(SummaryLine(interest, fee, ::mode(mode)), line);
    }

    void calculatorsWriteTheSummary_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("line");
        // The Cal1 monthly flat pair is 120 and 120 (see cal1Flat), so the written summary is 240.
        QTest::newRow("flat") << "0" << " ดบ. + ธน. ต่องวด = 240" + kBaht;
        QTest::newRow("reducing") << "2" << " ดบ. + ธน. ต่องวด = 1.97" + kPercent;
    }
    void calculatorsWriteTheSummary()
    {
        QFETCH(QString, mode);
        QFETCH(QString, line);
        // The summary the calculator writes must equal SummaryLine applied to its own
        // per-instalment pair.
        const auto r = CalculateInstalment(
            Calculator::Cal1, {.Amount = 10000, .pay_no = 12, .Interest_rate = 12, .Fee_rate = 1, .mode = ::mode(mode)});
        QCOMPARE(r->summary, line);
    }

    void zeroInstalmentsRefused_data()
    {
        QTest::addColumn<int>("calculator");
        QTest::newRow("cal1") << 0;
        QTest::newRow("cal2") << 1;
        QTest::newRow("cal3") << 2;
    }
    void zeroInstalmentsRefused()
    {
        QFETCH(int, calculator);
        // A zero count is returned as a refusal that carries a message, not thrown, so r.ok() is
        // false and no figures are read.
        const auto r = CalculateInstalment(
            Calculator(calculator), {.Amount = 10000, .pay_no = 0, .Interest_rate = 12, .mode = InterestMethod::FlatWhenPaid});
        QVERIFY(!r.ok());
        QCOMPARE(r.refusal().message, QStringLiteral("จำนวนงวดเป็น 0 ไม่ได้"));
    }

    // Both rates 0 per instalment make the annuity 0/0: a reported failure, nothing to write.
    void zeroRatesFail_data() { zeroInstalmentsRefused_data(); }
    void zeroRatesFail()
    {
        QFETCH(int, calculator);
        // Leaving both rates at their defaults reaches the 0/0 annuity, and that case is thrown as
        // Failure rather than returned as a refusal.
        QVERIFY_THROWS_EXCEPTION(Failure,
                                 CalculateInstalment(Calculator(calculator),
                                                     {.Amount = 10000, .pay_no = 12, .mode = InterestMethod::ReducingInAdvance}));
    }

    void amountBeyond32BitFails()
    {
        // 1e12 baht passes no count check but is beyond the 32-bit range the figures must fit, so
        // Cal3 flat throws.
        QVERIFY_THROWS_EXCEPTION(
            Failure,
            CalculateInstalment(Calculator::Cal3,
                                {.Amount = 1e12, .pay_no = 12, .Interest_rate = 12, .mode = InterestMethod::FlatWhenPaid}));
    }

    // A figure beyond range is the "Overflow" failure, never a box holding 0 or a huge instalment.
    void figuresBeyondTheDoubleRangeFail_data()
    {
        QTest::addColumn<int>("calculator");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("period");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("ir");
        // A rate of 1e308 leaves the double range in both the monthly and the daily flat branches.
        QTest::newRow("cal2 flat monthly, rate 1e308") << 1 << "0" << M << 10000.0 << 1e308;
        QTest::newRow("cal2 flat daily, rate 1e308") << 1 << "1" << D << 10000.0 << 1e308;
        // A reducing-balance instalment is whole baht: beyond the 32-bit range it fails like a flat one.
        QTest::newRow("cal1 reducing monthly, instalment beyond 32 bits") << 0 << "2" << M << 1e36 << 12.0;
        QTest::newRow("cal2 reducing weekly, instalment beyond 32 bits") << 1 << "3" << W << 1e36 << 12.0;
        // For Cal3 daily, an amount of 3e11 is already enough to push the whole-baht instalment
        // beyond 32 bits.
        QTest::newRow("cal3 reducing daily, instalment beyond 32 bits") << 2 << "2" << D << 3e11 << 12.0;
    }
    void figuresBeyondTheDoubleRangeFail()
    {
        QFETCH(int, calculator);
        QFETCH(QString, mode);
        QFETCH(int, period);
        QFETCH(double, amount);
        QFETCH(double, ir);
        QVERIFY_THROWS_EXCEPTION(Failure,
                                 CalculateInstalment(Calculator(calculator),
                                                     {.Amount = amount,
                                                      .pay_no = 12,
                                                      .Interest_rate = ir,
                                                      .Fee_rate = 1,
                                                      .mode = ::mode(mode),
                                                      .period = ContractPeriod(period)}));
    }

    // No check stops unusual input: a fractional n is used as it is.
    void fractionalInstalments()
    {
        // With n = 2.5, the instalment is 10000 / 2.5 = 4000 plus 100 + 100, so 4200, and the
        // total is 4200 x 2.5 = 10500.
        const auto r = CalculateInstalment(
            Calculator::Cal2,
            {.Amount = 10000, .pay_no = 2.5, .Interest_rate = 12, .Fee_rate = 1, .mode = InterestMethod::FlatWhenPaid});
        QCOMPARE(r->ppp.text, QStringLiteral("4200"));
        QCOMPARE(r->total_payback.text, QStringLiteral("10500"));
    }
};

// Runs the tests with no GUI application. Because Q_OBJECT is declared in this .cpp, the generated
// moc file must be included after the class.
QTEST_GUILESS_MAIN(TestInstalmentCalculator)
#include "tst_instalmentcalculator.moc"
