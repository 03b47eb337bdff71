#include "thaitext.h"

#include "numbers.h"

#include <QStringList>

#include <cmath>

namespace vonu {

namespace {

const QStringList &digitWords()
{
    static const QStringList words = {
        QString(), QStringLiteral("หนึ่ง"), QStringLiteral("สอง"), QStringLiteral("สาม"),
        QStringLiteral("สี่"), QStringLiteral("ห้า"), QStringLiteral("หก"), QStringLiteral("เจ็ด"),
        QStringLiteral("แปด"), QStringLiteral("เก้า")};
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
    case 0: return {};
    case 1: return QStringLiteral("สิบ");
    case 2: return QStringLiteral("ยี่สิบ");
    default: return digitWord(digit) + QStringLiteral("สิบ");
    }
}

// Words of a whole number below one million; `unitOneIsEt` chooses "เอ็ด" for a final 1.
QString belowMillion(long long n, bool unitOneIsEt)
{
    static const QString places[] = {QStringLiteral("แสน"), QStringLiteral("หมื่น"),
                                     QStringLiteral("พัน"), QStringLiteral("ร้อย")};
    QString out;
    long long divisor = 100000;
    for (const QString &place : places) {
        const int d = int((n / divisor) % 10);
        if (d != 0)
            out += digitWord(d) + place;
        divisor /= 10;
    }
    out += tensWord(int((n / 10) % 10));
    const int unit = int(n % 10);
    if (unit == 1)
        out += unitOneIsEt ? QStringLiteral("เอ็ด") : QStringLiteral("หนึ่ง");
    else if (unit != 0)
        out += digitWord(unit);
    return out;
}

// Words of any whole number: each group of six digits above the first is followed by "ล้าน".
QString wholeWords(long long n, bool unitOneIsEt)
{
    if (n < 1000000)
        return belowMillion(n, unitOneIsEt);
    const long long millions = n / 1000000;
    return wholeWords(millions, millions > 10) + QStringLiteral("ล้าน")
        + belowMillion(n % 1000000, unitOneIsEt);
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
        value = 0;
    return BahtText(value);
}

QString BahtText(double amount)
{
    if (!std::isfinite(amount))
        amount = 0;
    // Four decimals, halves away from zero, trailing zeros dropped ("#######.0###").
    QString text = QString::number(amount, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    const qsizetype point = text.indexOf(u'.');
    const QString decimals = point < 0 ? QString() : text.mid(point + 1);
    const double rounded = text.toDouble();
    const long long baht = rounded >= 1 ? (long long)std::floor(rounded) : 0;

    QString satang;
    if (decimals.isEmpty()) {
        satang = QStringLiteral("ถ้วน");
    } else {
        const QString two = decimals.size() == 1 ? decimals + u'0' : decimals.right(2);
        const int s = two.toInt();
        satang = tensWord(s / 10);
        if (s % 10 == 1)
            satang += s > 10 ? QStringLiteral("เอ็ด") : QStringLiteral("หนึ่ง");
        else
            satang += digitWord(s % 10);
        satang += QStringLiteral("สตางค์");
    }
    if (rounded < 1)
        return satang;
    return wholeWords(baht, baht > 10) + QStringLiteral("บาท") + satang;
}

QString ThaiMonthName(int month)
{
    static const QStringList names = {
        QStringLiteral("มกราคม"), QStringLiteral("กุมภาพันธ์"), QStringLiteral("มีนาคม"),
        QStringLiteral("เมษายน"), QStringLiteral("พฤษภาคม"), QStringLiteral("มิถุนายน"),
        QStringLiteral("กรกฎาคม"), QStringLiteral("สิงหาคม"), QStringLiteral("กันยายน"),
        QStringLiteral("ตุลาคม"), QStringLiteral("พฤศจิกายน"), QStringLiteral("ธันวาคม")};
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QString ThaiDate(const QDate &date)
{
    int year = date.year();
    if (year < 2500)
        year += 543;
    return u' ' + QString::number(date.day()) + u' ' + ThaiMonthName(date.month()) + u' '
        + QString::number(year);
}

} // namespace vonu
