#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace vonu {

// The text form of a computed number: at most 15 significant digits, fixed notation (never an
// exponent), "." as the decimal point, no grouping, no trailing zeros or point; zero is "0".
// 17.009999999999998 -> "17.01", 1/30 -> "0.0333333333333333".
QString NumberText(double value);

// The value of a box: the number a text begins with. Leading blanks are skipped, then an optional
// sign, digits with at most one "." and an optional exponent; reading stops at the first other
// character. No leading number gives 0; never fails ("5%" -> 5, "1,500" -> 1, "" -> 0).
double LeadingNumber(QStringView text);

// The whole text as a number, or false when it is not exactly one number (blanks around allowed).
bool ParseNumber(QStringView text, double *value);

// Whole part of NumberText(v), plus one when its fraction is at least `threshold`
// (money always passes 0.01: 1234.005 -> 1234, 1234.01 -> 1235, -12.5 -> -11).
// A value that is not finite or whose result leaves the 32-bit range throws Failure("Overflow").
std::int32_t RoundAt(double value, double threshold);

// Rounds to `decimals` decimals, a half going to the even digit, judged on the value's
// 15-significant-digit text (so 2.5 -> 2, 3.5 -> 4, 0.125 @2 -> 0.12).
double RoundHalfEven(double value, int decimals);

// Money rounding of the system: half-to-even to MoneyDecimals (0) decimals.
inline constexpr int MoneyDecimals = 0;
inline double RoundMoney(double value) { return RoundHalfEven(value, MoneyDecimals); }

// Throws Failure when `value` is NaN or infinite (e.g. 0/0 in an annuity); returns it otherwise.
double CheckedFinite(double value);

} // namespace vonu
