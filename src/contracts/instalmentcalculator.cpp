/*
 * Computes the interest and fee figures of three calculators on a rate basis, per instalment and
 * per day, then derives the instalment, the total and the summary line from them.
 * CalculateInstalment refuses zero instalments, picks cal1, cal2 or cal3 and copies its Rates into
 * the figures. Every figure passes through Figure::of, so later steps use exactly the value its
 * box text reads back as. Flat modes produce baht amounts rounded with up(); reducing modes
 * produce percentages rounded half-even to eight decimals or left raw.
 */
#include "instalmentcalculator.h"

#include <cmath>
#include <limits>

namespace vonu {

namespace {

// A whole-baht amount the system can hold: within the 32-bit range, like every RoundAt result.
double wholeBahtInRange(double v)
{
    // The range test is written negated so that NaN, which fails both comparisons, also throws
    // Overflow.
    if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
        throw Failure(QStringLiteral("Overflow"));
    return v;
}

// Rounded up to whole baht, a fraction below one satang dropped.
Figure up(double v)
{
    return Figure::of(RoundAt(v, 0.01));
}

Figure rate8(double v)
{
    return Figure::of(RoundHalfEven(v, 8));
}

Figure raw(double v)
{
    return Figure::of(v);
}

// A value written into a box and read back (15 significant digits).
double asWritten(double v)
{
    // Used for intermediate amounts, so a later multiply such as the weekly di * 7 starts from the
    // 15-digit value a box would show rather than the full double.
    return Figure::of(v).value;
}

// The rate-basis, per-instalment and per-day pairs of one calculator.
struct Rates
{
    Figure rateInterest, rateFee, perInterest, perFee, dayInterest, dayFee;
};

Rates cal1(const InstalmentInput &in)
{
    // IR is % per year and FR % per month, so the fee terms multiply by 12 to put both on a yearly
    // basis before dividing by 365.
    const double P = in.Amount, IR = in.Interest_rate, FR = in.Fee_rate;
    Rates r;
    if (IsFlat(in.mode)) {
        r.rateInterest = up(IR * P / 365 / 100);
        r.rateFee = up(FR * P * 12 / 365 / 100);
        const double di = asWritten(P * IR / 365 / 100);
        const double df = asWritten(P * FR * 12 / 365 / 100);
        switch (in.period) {
        case ContractPeriod::Daily:
            r.perInterest = up(di);
            r.perFee = up(df);
            break;
        case ContractPeriod::Weekly:
            r.perInterest = up(di * 7);
            r.perFee = up(df * 7);
            break;
        // Monthly scales the already rounded daily box value by 30, while daily and weekly scale
        // the unrounded di and df.
        case ContractPeriod::Monthly: // from the rounded daily amounts
            r.perInterest = up(r.rateInterest.value * 30);
            r.perFee = up(r.rateFee.value * 30);
            break;
        }
    } else {
        // Reducing balance keeps rates in percent: for example, IR 12 gives 12 / 365 = 0.03287671
        // per day after rounding to eight decimals.
        r.rateInterest = rate8(IR / 365);
        r.rateFee = rate8(FR * 12 / 365);
        switch (in.period) {
        case ContractPeriod::Daily:
            r.perInterest = rate8(IR / 365);
            r.perFee = rate8(FR * 12 / 365);
            break;
        case ContractPeriod::Weekly:
            r.perInterest = rate8(IR / 365 * 7);
            r.perFee = rate8(FR * 12 / 365 * 7);
            break;
        case ContractPeriod::Monthly:
            r.perInterest = rate8(IR / 365 * 30);
            r.perFee = rate8(FR * 12 / 365 * 30);
            break;
        }
    }
    // In cal1 the per-day pair always equals the rate-basis pair, because its basis is already per
    // day.
    r.dayInterest = r.rateInterest;
    r.dayFee = r.rateFee;
    return r;
}

Rates cal2(const InstalmentInput &in)
{
    const double P = in.Amount, IR = in.Interest_rate, FR = in.Fee_rate;
    Rates r;
    if (IsFlat(in.mode)) {
        // Flat monthly amounts: for example, P 10000 at IR 12 gives 12 / 100 / 12 * 10000 = 100
        // baht interest a month, and FR 1 gives 100 baht fee a month.
        r.rateInterest = raw(IR / 100 / 12 * P);
        r.rateFee = raw(FR / 100 * P);
        const double mi = r.rateInterest.value, mf = r.rateFee.value;
        switch (in.period) {
        case ContractPeriod::Daily: {
            // Only the daily period uses Day_Per_Month, and it returns early so its per-day pair
            // uses the same divisor as its per-instalment pair; the other periods divide by 30
            // below.
            const double dpm = in.Day_Per_Month && *in.Day_Per_Month > 0 ? *in.Day_Per_Month : 30;
            r.perInterest = up(mi / dpm);
            r.perFee = up(mf / dpm);
            r.dayInterest = up(mi / dpm);
            r.dayFee = up(mf / dpm);
            return r;
        }
        case ContractPeriod::Weekly:
            r.perInterest = up(mi / 4);
            r.perFee = up(mf / 4);
            break;
        case ContractPeriod::Monthly:
            r.perInterest = up(mi);
            r.perFee = up(mf);
            break;
        }
        r.dayInterest = up(mi / 30);
        r.dayFee = up(mf / 30);
    } else {
        r.rateInterest = raw(IR / 12);
        r.rateFee = raw(FR);
        const double mi = r.rateInterest.value, mf = r.rateFee.value;
        switch (in.period) {
        case ContractPeriod::Daily:
            r.perInterest = raw(mi / 30);
            r.perFee = raw(mf / 30);
            break;
        case ContractPeriod::Weekly:
            r.perInterest = rate8(mi / 4);
            r.perFee = rate8(mf / 4);
            break;
        case ContractPeriod::Monthly:
            r.perInterest = raw(mi);
            r.perFee = raw(mf);
            // Monthly reducing returns early with per-day figures rounded to eight decimals; daily
            // and weekly fall through to the unrounded mi / 30.
            r.dayInterest = rate8(mi / 30);
            r.dayFee = rate8(mf / 30);
            return r;
        }
        r.dayInterest = raw(mi / 30);
        r.dayFee = raw(mf / 30);
    }
    return r;
}

Rates cal3(const InstalmentInput &in)
{
    const double P = in.Amount, IR = in.Interest_rate, FR = in.Fee_rate;
    // d is the number of instalments per year for the period: 365, 52 or 12.
    const double d = in.period == ContractPeriod::Daily ? 365 : in.period == ContractPeriod::Weekly ? 52 : 12;
    Rates r;
    if (IsFlat(in.mode)) {
        r.rateInterest = up(IR * P / 100);
        r.rateFee = up(FR * P * 12 / 100);
        // The yearly amounts are brought to box precision before being split by d; for example, P
        // 10000 at IR 12 gives 1200 a year and 100 per monthly instalment.
        const double yi = asWritten(P * IR / 100);
        const double yf = asWritten(P * FR * 12 / 100);
        r.perInterest = up(yi / d);
        r.perFee = up(yf / d);
        r.dayInterest = up(IR * P / 100 / 365);
        r.dayFee = up(FR * P * 12 / 100 / 365);
    } else {
        r.rateInterest = rate8(IR);
        r.rateFee = rate8(FR * 12);
        r.perInterest = rate8(IR / d);
        // FR is already a monthly rate.
        r.perFee = in.period == ContractPeriod::Monthly ? rate8(FR) : rate8(FR * 12 / d);
        // Weekly leaves the per-day pair unrounded, while daily and monthly round it to eight
        // decimals.
        if (in.period == ContractPeriod::Weekly) {
            r.dayInterest = raw(IR / 365);
            r.dayFee = raw(FR * 12 / 365);
        } else {
            r.dayInterest = rate8(IR / 365);
            r.dayFee = rate8(FR * 12 / 365);
        }
    }
    return r;
}

QString rateCaption(Calculator calculator, bool flat)
{
    switch (calculator) {
    case Calculator::Cal1:
        return flat ? QStringLiteral("ดบ / ธน ต่อวัน") : QStringLiteral("%ดบ/%ธน ต่อวัน");
    case Calculator::Cal2:
        return flat ? QStringLiteral("ดบ/ธน ต่อเดือน") : QStringLiteral("%ดบ/%ธน ต่อเดือน");
    case Calculator::Cal3:
        break;
    }
    return flat ? QStringLiteral("ดบ / ธน ต่อปี") : QStringLiteral("%ดบ/%ธน ต่อปี");
}

} // namespace

Result<InstalmentFigures> CalculateInstalment(Calculator calculator, const InstalmentInput &in)
{
    if (in.pay_no == 0)
        return Refusal{QStringLiteral("จำนวนงวดเป็น 0 ไม่ได้"), QStringLiteral("instalments")};

    const bool flat = IsFlat(in.mode);
    InstalmentFigures f;
    f.cal_use = QString::number(int(calculator) + 1);
    f.rateCaption = rateCaption(calculator, flat);
    f.dailyCaption = flat ? QStringLiteral("ดบ /ธน ต่อวัน") : QStringLiteral("%ดบ /%ธน ต่อวัน");
    f.periodCaption = flat ? QStringLiteral("ดบ /ธน ต่องวด") : QStringLiteral("%ดบ /%ธน ต่องวด");

    const Rates r = calculator == Calculator::Cal1 ? cal1(in) : calculator == Calculator::Cal2 ? cal2(in) : cal3(in);
    f.rateInterest = r.rateInterest;
    f.rateFee = r.rateFee;
    f.Int_Periodly = r.perInterest;
    f.Fee_periodly = r.perFee;
    f.Int_daily = r.dayInterest;
    f.Fee_daily = r.dayFee;

    const double P = in.Amount, n = in.pay_no;
    if (flat) {
        // Flat: the interest and fee per instalment plus an equal share of the principal, e.g. 100
        // + 100 + 10000 / 12 = 1033.33 before up().
        f.ppp = up((f.Int_Periodly.value + f.Fee_periodly.value) + P / n);
    } else {
        // Level annuity on the interest and fee rate per instalment together.
        const double s = f.Int_Periodly.value + f.Fee_periodly.value;
        // With r = s / 100, the instalment is P * r * (1 + r)^n / ((1 + r)^n - 1); for example, s
        // 2 on P 10000 over 12 instalments gives about 945.6 before RoundMoney.
        const double growth = std::pow(1 + s / 100, n);
        const double annuity = CheckedFinite(((s * P) / 100) * growth / (growth - 1));
        f.ppp = raw(wholeBahtInRange(RoundMoney(annuity)));
    }
    f.total_payback = raw(f.ppp.value * n);
    f.summary = SummaryLine(f.Int_Periodly.value, f.Fee_periodly.value, in.mode);
    return f;
}

QString SummaryLine(double interestPerInstalment, double feePerInstalment, InterestMethod mode)
{
    // Flat sums are rounded as money and reducing sums to two decimals half-even, matching the
    // unit named in the suffix.
    const double sum = feePerInstalment + interestPerInstalment;
    const bool flat = IsFlat(mode);
    return QStringLiteral(" ดบ. + ธน. ต่องวด = ") + NumberText(flat ? RoundMoney(sum) : RoundHalfEven(sum, 2))
        + (flat ? QStringLiteral("  บาท") : QStringLiteral("  % ของเงินต้นคงเหลือ"));
}

} // namespace vonu
