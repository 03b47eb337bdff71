#include "numbers.h"

#include "failure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace vonu {

namespace {

// Digits and decimal exponent of |v| with 15 significant digits, trailing zeros dropped.
// v = 0.d1d2d3... x 10^(exp10 + 1), i.e. the first digit stands at 10^exp10.
struct Decimal
{
    bool negative = false;
    std::string digits; // no leading or trailing zeros; empty for zero
    int exp10 = 0;
};

Decimal decompose(double v)
{
    Decimal d;
    if (v == 0.0 || !std::isfinite(v))
        return d;
    // Correctly rounded like printf's "%.14e", without its locale and format parsing cost.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string s(buf, written.ptr);
    std::size_t pos = 0;
    if (s[0] == '-') {
        d.negative = true;
        pos = 1;
    }
    const std::size_t e = s.find('e');
    for (std::size_t i = pos; i < e; ++i)
        if (s[i] != '.')
            d.digits += s[i];
    d.exp10 = std::atoi(s.c_str() + e + 1);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

std::string fixedText(const Decimal &d)
{
    if (d.digits.empty())
        return "0";
    std::string out = d.negative ? "-" : "";
    const int n = int(d.digits.size());
    if (d.exp10 < 0) {
        out += "0.";
        out += std::string(std::size_t(-d.exp10 - 1), '0');
        out += d.digits;
    } else if (d.exp10 + 1 >= n) {
        out += d.digits;
        out += std::string(std::size_t(d.exp10 + 1 - n), '0');
    } else {
        out += d.digits.substr(0, std::size_t(d.exp10 + 1));
        out += '.';
        out += d.digits.substr(std::size_t(d.exp10 + 1));
    }
    return out;
}

[[noreturn]] void overflow()
{
    throw Failure(QStringLiteral("Overflow"), 6);
}

// The value of a number text as scanned below ("-12.5e3"). "." is the point under every locale;
// a number beyond the double range is the "Overflow" failure, one too small to hold reads 0.
double readNumber(std::string_view s)
{
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    double v = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (ExactDigits(s).firstPower >= 0)
            overflow();
        v = 0;
    } else if (result.ec != std::errc() || !std::isfinite(v)) {
        overflow();
    }
    return negative ? -v : v;
}

// Scans the longest leading number of `s` starting at `i` (after blanks); returns its end.
qsizetype scanNumber(QStringView s, qsizetype i, QString *out)
{
    const qsizetype start = i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    bool digits = false;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return start;
    qsizetype end = i;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        const qsizetype expDigits = j;
        while (j < s.size() && s[j].unicode() >= '0' && s[j].unicode() <= '9')
            ++j;
        if (j > expDigits)
            end = j;
    }
    *out = s.mid(start, end - start).toString();
    return end;
}

qsizetype skipBlanks(QStringView s, qsizetype i)
{
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    return i;
}

} // namespace

DecimalDigits ExactDigits(std::string_view s)
{
    DecimalDigits d;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        d.negative = s[i++] == '-';
    long long beforePoint = -1; // mantissa digits before the point
    std::string mantissa;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.')
            beforePoint = (long long)mantissa.size();
        else
            mantissa += s[i];
    }
    if (beforePoint < 0)
        beforePoint = (long long)mantissa.size();
    long long exponent = 0;
    if (i < s.size()) {
        ++i;
        const bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        for (; i < s.size() && exponent < 1000000000; ++i)
            exponent = exponent * 10 + (s[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    const std::size_t first = mantissa.find_first_not_of('0');
    if (first == std::string::npos)
        return d;
    d.digits = mantissa.substr(first, mantissa.find_last_not_of('0') + 1 - first);
    d.firstPower = beforePoint - (long long)first - 1 + exponent;
    return d;
}

QString NumberText(double value)
{
    return QString::fromStdString(fixedText(decompose(CheckedFinite(value))));
}

double LeadingNumber(QStringView text)
{
    QString number;
    const qsizetype start = skipBlanks(text, 0);
    if (scanNumber(text, start, &number) == start)
        return 0.0;
    return readNumber(number.toLatin1().toStdString());
}

bool ParseNumber(QStringView text, double *value)
{
    QString number;
    const qsizetype start = skipBlanks(text, 0);
    const qsizetype end = scanNumber(text, start, &number);
    if (end == start || skipBlanks(text, end) != text.size())
        return false;
    *value = readNumber(number.toLatin1().toStdString());
    return true;
}

std::optional<double> StorableNumber(QStringView text)
{
    double value = 0;
    try {
        if (ParseNumber(text, &value) && std::isfinite(value))
            return value;
    } catch (const Failure &) {
        // beyond the double range
    }
    return std::nullopt;
}

std::int32_t RoundAt(double value, double threshold)
{
    const Decimal d = decompose(CheckedFinite(value));
    // The whole part W of the 15-digit text and its decimal digits D.
    const int wholeDigits = std::max(0, d.exp10 + 1);
    if (wholeDigits > 10)
        overflow();
    long long whole = 0;
    for (int i = 0; i < wholeDigits; ++i)
        whole = whole * 10 + (i < int(d.digits.size()) ? d.digits[std::size_t(i)] - '0' : 0);
    if (d.negative)
        whole = -whole;
    if (int(d.digits.size()) > wholeDigits) {
        const std::string fraction =
            "0." + std::string(std::size_t(std::max(0, -d.exp10 - 1)), '0') + d.digits.substr(std::size_t(wholeDigits));
        if (readNumber(fraction) >= threshold)
            whole += 1;
    }
    if (whole > std::numeric_limits<std::int32_t>::max() || whole < std::numeric_limits<std::int32_t>::min())
        overflow();
    return std::int32_t(whole);
}

double RoundHalfEven(double value, int decimals)
{
    Decimal d = decompose(CheckedFinite(value));
    // digits[keep - 1] is the last digit kept, the one standing at 10^-decimals.
    const long long keep = (long long)d.exp10 + 1 + decimals;
    if (d.digits.empty() || keep >= (long long)d.digits.size())
        return d.digits.empty() ? 0.0 : readNumber(fixedText(d));
    // The dropped digits, with the zeros between the point and the first digit when nothing is kept.
    const std::string dropped = keep < 0 ? std::string() : d.digits.substr(std::size_t(keep));
    int up = 0;
    if (keep < 0 || dropped[0] < '5')
        up = 0;
    else if (dropped[0] > '5' || dropped.size() > 1)
        up = 1;
    else // exactly a half: to the even digit
        up = keep > 0 && (d.digits[std::size_t(keep - 1)] - '0') % 2 == 1;
    d.digits.resize(std::size_t(std::max(0LL, keep)));
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9')
            d.digits[--i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp10;
        } else {
            ++d.digits[i - 1];
        }
        if (keep == 0) // the digit 1 carried in stands at 10^-decimals
            d.exp10 = -decimals;
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d.digits.empty() ? 0.0 : readNumber(fixedText(d));
}

double CheckedFinite(double value)
{
    if (!std::isfinite(value))
        overflow();
    return value;
}

} // namespace vonu
