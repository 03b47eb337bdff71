#include "numbers.h"

#include "failure.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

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

QString NumberText(double value)
{
    return QString::fromStdString(fixedText(decompose(value)));
}

double LeadingNumber(QStringView text)
{
    QString number;
    const qsizetype start = skipBlanks(text, 0);
    if (scanNumber(text, start, &number) == start)
        return 0.0;
    const double v = std::strtod(number.toLatin1().constData(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

bool ParseNumber(QStringView text, double *value)
{
    QString number;
    const qsizetype start = skipBlanks(text, 0);
    const qsizetype end = scanNumber(text, start, &number);
    if (end == start || skipBlanks(text, end) != text.size())
        return false;
    const double v = std::strtod(number.toLatin1().constData(), nullptr);
    if (!std::isfinite(v))
        return false;
    *value = v;
    return true;
}

std::int32_t RoundAt(double value, double threshold)
{
    if (!std::isfinite(value))
        overflow();
    const std::string text = fixedText(decompose(value));
    const std::size_t point = text.find('.');
    long double result;
    if (point == std::string::npos) {
        result = std::nearbyint(std::strtold(text.c_str(), nullptr));
    } else {
        const std::string whole = text.substr(0, point);
        result = (whole == "-" || whole == "-0") ? 0.0L : std::strtold(whole.c_str(), nullptr);
        const double fraction = std::strtod(("0." + text.substr(point + 1)).c_str(), nullptr);
        if (fraction >= threshold)
            result += 1;
    }
    if (result > std::numeric_limits<std::int32_t>::max() || result < std::numeric_limits<std::int32_t>::min())
        overflow();
    return std::int32_t(result);
}

double RoundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, decimals);
    // Judge the half on the 15-digit text so 1234.5 scaled by binary noise stays a half.
    const double scaled = std::strtod(fixedText(decompose(value * scale)).c_str(), nullptr);
    const double whole = std::floor(scaled);
    const double frac = scaled - whole;
    double r;
    if (frac > 0.5)
        r = whole + 1;
    else if (frac < 0.5)
        r = whole;
    else
        r = std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1;
    return r / scale;
}

double CheckedFinite(double value)
{
    if (!std::isfinite(value))
        overflow();
    return value;
}

} // namespace vonu
