#include "thaitext.h"

#include "failure.h"
#include "numbers.h"

#include <QStringList>

#include <algorithm>
#include <string>
#include <string_view>

namespace vonu {

namespace {

const QStringList &digitWords()
{
    static const QStringList words = {QString(),
                                      QStringLiteral("หนึ่ง"),
                                      QStringLiteral("สอง"),
                                      QStringLiteral("สาม"),
                                      QStringLiteral("สี่"),
                                      QStringLiteral("ห้า"),
                                      QStringLiteral("หก"),
                                      QStringLiteral("เจ็ด"),
                                      QStringLiteral("แปด"),
                                      QStringLiteral("เก้า")};
    return words;
}

QString digitWord(int digit)
{
    QString s;
    ThaiDigit(digit, s);
    return s;
}

QString tensWord(int digit)
{
    switch (digit) {
    case 0:
        return {};
    case 1:
        return QStringLiteral("สิบ");
    case 2:
        return QStringLiteral("ยี่สิบ");
    default:
        return digitWord(digit) + QStringLiteral("สิบ");
    }
}

// Words of a whole number below one million; `unitOneIsEt` chooses "เอ็ด" for a final 1.
QString belowMillion(int n, bool unitOneIsEt)
{
    static const QString places[] = {QStringLiteral("แสน"), QStringLiteral("หมื่น"), QStringLiteral("พัน"), QStringLiteral("ร้อย")};
    QString out;
    int divisor = 100000;
    for (const QString &place : places) {
        const int d = (n / divisor) % 10;
        if (d != 0)
            out += digitWord(d) + place;
        divisor /= 10;
    }
    out += tensWord((n / 10) % 10);
    const int unit = n % 10;
    if (unit == 1)
        out += unitOneIsEt ? QStringLiteral("เอ็ด") : QStringLiteral("หนึ่ง");
    else if (unit != 0)
        out += digitWord(unit);
    return out;
}

// Whether the whole number of these digits (leading zeros allowed) is greater than 10.
bool aboveTen(std::string_view digits)
{
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    return digits.size() > 2 || (digits.size() == 2 && digits != "10");
}

// Words of a whole number of any length: each group of six digits above the lowest is followed
// by "ล้าน" (10^12 is หนึ่งล้านล้าน). A final 1 of a group reads "เอ็ด" when the number up to it
// is greater than 10.
QString wholeWords(const std::string &digits)
{
    QString out;
    const std::size_t n = digits.size();
    std::size_t end = n % 6 == 0 ? 6 : n % 6;
    for (std::size_t begin = 0; begin < n; begin = end, end += 6) {
        const int group = std::stoi(digits.substr(begin, end - begin));
        out += belowMillion(group, aboveTen(std::string_view(digits).substr(0, end)));
        if (end < n)
            out += QStringLiteral("ล้าน");
    }
    return out;
}

// An amount's exact decimal digits, rounded to four decimals with halves away from zero.
struct Amount
{
    bool negative = false;
    std::string whole;    // no leading zeros; empty below 1
    std::string decimals; // at most four, no trailing zeros
};

// Reads the digits of a number text ("-1.5e3", as ParseNumber accepts it) exactly.
Amount exactAmount(const QString &text)
{
    const DecimalDigits d = ExactDigits(text.trimmed().toStdString());
    Amount a;
    a.negative = d.negative;
    // value = 0.digits x 10^wholeCount; a value below 10^-6 rounds to nothing.
    const long long wholeCount = d.firstPower + 1;
    if (d.digits.empty() || wholeCount < -6)
        return a;
    const std::string &digits = d.digits;
    std::string whole, fraction;
    if (wholeCount <= 0) {
        fraction = std::string(std::size_t(-wholeCount), '0') + digits;
    } else if (wholeCount >= (long long)digits.size()) {
        whole = digits + std::string(std::size_t(wholeCount) - digits.size(), '0');
    } else {
        whole = digits.substr(0, std::size_t(wholeCount));
        fraction = digits.substr(std::size_t(wholeCount));
    }
    const bool roundUp = fraction.size() > 4 && fraction[4] >= '5';
    if (fraction.size() > 4)
        fraction.resize(4);
    if (roundUp) {
        std::string all = whole + fraction + std::string(4 - fraction.size(), '0');
        std::size_t k = all.size();
        while (k > 0 && all[k - 1] == '9')
            all[--k] = '0';
        if (k == 0)
            all.insert(all.begin(), '1');
        else
            ++all[k - 1];
        whole = all.substr(0, all.size() - 4);
        fraction = all.substr(all.size() - 4);
    }
    whole.erase(0, std::min(whole.size(), whole.find_first_not_of('0')));
    const std::size_t last = fraction.find_last_not_of('0');
    fraction.erase(last == std::string::npos ? 0 : last + 1);
    a.whole = whole;
    a.decimals = fraction;
    return a;
}

// Digits from the first to the last that is not zero.
std::size_t significantDigits(const Amount &a)
{
    const std::string all = a.whole + a.decimals;
    const std::size_t first = all.find_first_not_of('0');
    return first == std::string::npos ? 0 : all.find_last_not_of('0') - first + 1;
}

} // namespace

void ThaiDigit(int digit, QString &text)
{
    if (digit >= 0 && digit <= 9)
        text = digitWords().at(digit);
}

QString BahtText(const QString &amount)
{
    double value = 0;
    if (!ParseNumber(amount, &value))
        return BahtText(QStringLiteral("0"));
    const Amount a = exactAmount(amount);
    if (significantDigits(a) > 15)
        throw Failure(QStringLiteral("Overflow"), 6);

    // The satang are the first two decimals; none, or "00", is "ถ้วน".
    const std::string two = (a.decimals + "00").substr(0, 2);
    QString satang;
    if (two == "00") {
        satang = QStringLiteral("ถ้วน");
    } else {
        const int s = std::stoi(two);
        satang = tensWord(s / 10);
        if (s % 10 == 1)
            satang += s > 10 ? QStringLiteral("เอ็ด") : QStringLiteral("หนึ่ง");
        else
            satang += digitWord(s % 10);
        satang += QStringLiteral("สตางค์");
    }
    const QString words = a.whole.empty() ? satang : wholeWords(a.whole) + QStringLiteral("บาท") + satang;
    // A negative amount reads as its absolute value after "ลบ"; one whose words are "ถ้วน" has no sign.
    const bool nothing = a.whole.empty() && two == "00";
    return a.negative && !nothing ? QStringLiteral("ลบ") + words : words;
}

QString BahtText(double amount)
{
    return BahtText(NumberText(amount));
}

QString ThaiMonthAbbr(int month)
{
    static const QStringList names = {QStringLiteral("ม.ค."),  QStringLiteral("ก.พ."), QStringLiteral("มี.ค."),
                                      QStringLiteral("เม.ย."), QStringLiteral("พ.ค."), QStringLiteral("มิ.ย."),
                                      QStringLiteral("ก.ค."),  QStringLiteral("ส.ค."), QStringLiteral("ก.ย."),
                                      QStringLiteral("ต.ค."),  QStringLiteral("พ.ย."), QStringLiteral("ธ.ค.")};
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QString ThaiMonthName(int month)
{
    static const QStringList names = {QStringLiteral("มกราคม"),  QStringLiteral("กุมภาพันธ์"),  QStringLiteral("มีนาคม"),
                                      QStringLiteral("เมษายน"),  QStringLiteral("พฤษภาคม"),  QStringLiteral("มิถุนายน"),
                                      QStringLiteral("กรกฎาคม"), QStringLiteral("สิงหาคม"),   QStringLiteral("กันยายน"),
                                      QStringLiteral("ตุลาคม"),   QStringLiteral("พฤศจิกายน"), QStringLiteral("ธันวาคม")};
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QString ThaiDate(const QDate &date)
{
    int year = date.year();
    if (year < 2500)
        year += 543;
    return u' ' + QString::number(date.day()) + u' ' + ThaiMonthName(date.month()) + u' ' + QString::number(year);
}

} // namespace vonu
