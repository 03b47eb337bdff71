#pragma once

#include "contractterms.h"
#include "figure.h"
#include "common/failure.h"

#include <QString>

#include <optional>

namespace vonu {

enum class Calculator { Cal1, Cal2, Cal3 };

// What the calculators read: the values of the amount-lent, instalments and rate boxes.
struct InstalmentInput
{
    double Amount = 0;        // P, baht
    double pay_no = 0;        // n; fractions and negatives are used as they are
    double Interest_rate = 0; // IR, % per year
    double Fee_rate = 0;      // FR, % per month
    InterestMethod mode;      // named at every call: no mode is assumed
    ContractPeriod period = ContractPeriod::Monthly;
    std::optional<double> Day_Per_Month = std::nullopt; // CAL 2 flat daily only; no value or <= 0 means 30
};

// Everything one calculator click writes, in box order. Flat family: baht; reducing balance:
// rates in %.
struct InstalmentFigures
{
    QString cal_use;       // "1", "2", "3"
    QString rateCaption;   // beside the rate-basis pair
    QString dailyCaption;  // beside the per-day pair
    QString periodCaption; // beside the per-instalment pair
    Figure rateInterest;   // on the calculator's rate basis (per day, month or year)
    Figure rateFee;
    Figure Int_Periodly; // per instalment
    Figure Fee_periodly;
    Figure ppp;           // instalment, whole baht
    Figure total_payback; // instalment x n, not rounded
    Figure Int_daily;     // per day
    Figure Fee_daily;
    QString summary; // the line under the per-instalment pair
};

// Runs one calculator. Refuses n = 0 ("จำนวนงวดเป็น 0 ไม่ได้", code "instalments").
// Throws Failure("Overflow") when an input or a figure is beyond range: a reducing-balance
// annuity that is undefined (both rates 0 per instalment: 0/0), a whole-baht amount (an
// instalment of either family) outside the 32-bit range, or any figure that is not finite. Then
// nothing is to be written.
Result<InstalmentFigures> CalculateInstalment(Calculator calculator, const InstalmentInput &input);

// The summary line for the per-instalment interest and fee boxes, e.g.
// " ดบ. + ธน. ต่องวด = 240  บาท" (flat, whole baht) or "... = 1.97  % ของเงินต้นคงเหลือ".
QString SummaryLine(double interestPerInstalment, double feePerInstalment, InterestMethod mode);

} // namespace vonu
