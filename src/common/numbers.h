#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vonu {

// The text form of a computed number: at most 15 significant digits, fixed notation (never an
// exponent), "." as the decimal point, no grouping, no trailing zeros or point; zero is "0".
// 17.009999999999998 -> "17.01", 1/30 -> "0.0333333333333333". NaN and infinity throw
// Failure("Overflow"). The same under every locale, like every routine here.
QString NumberText(double value);

// The value of a box: the number a text begins with. Leading blanks are skipped, then an optional
// sign, digits with at most one "." and an optional exponent; reading stops at the first other
// character. No leading number gives 0 ("5%" -> 5, "1,500" -> 1, "" -> 0). A number beyond the
// double range ("1e999") throws Failure("Overflow"); one too small to hold ("1e-999") reads 0.
double LeadingNumber(QStringView text);

// The whole text as a number, or false when it is not exactly one number (blanks around allowed).
// A number beyond the double range throws Failure("Overflow").
bool ParseNumber(QStringView text, double *value);

// ParseNumber for a box that refuses by name what it cannot store: the whole text as one number
// the double range holds, else nothing ("10,000", "abc", "1e999"). Never throws.
std::optional<double> StorableNumber(QStringView text);

// The exact digits of a number text of the form ParseNumber accepts ("-0.0125e3"): its sign, its
// significant digits ("125", no leading or trailing zeros; empty for zero) and the power of ten at
// which the first of them stands (1).
struct DecimalDigits
{
    bool negative = false;
    std::string digits;
    long long firstPower = 0;
};
DecimalDigits ExactDigits(std::string_view numberText);

// Whole part of NumberText(v), plus one when its fraction is at least `threshold`
// (money always passes 0.01: 1234.005 -> 1234, 1234.01 -> 1235, -12.5 -> -11).
// A value that is not finite or whose result leaves the 32-bit range throws Failure("Overflow").
std::int32_t RoundAt(double value, double threshold);

// Rounds to `decimals` decimals once, on the value's 15-significant-digit text, a half going to
// the even digit (2.5 -> 2, 3.5 -> 4, 0.125 @2 -> 0.12, 17.005 @2 -> 17). NaN and infinity throw
// Failure("Overflow").
double RoundHalfEven(double value, int decimals);

// Money rounding of the system: half-to-even to MoneyDecimals (0) decimals.
inline constexpr int MoneyDecimals = 0;
inline double RoundMoney(double value)
{
    return RoundHalfEven(value, MoneyDecimals);
}

// Throws Failure when `value` is NaN or infinite (e.g. 0/0 in an annuity); returns it otherwise.
double CheckedFinite(double value);

} // namespace vonu
