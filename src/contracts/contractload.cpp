/*
 * Converts stored contract columns into what the window shows on an edit load: a box's text for a
 * stored value, a rate box's text rounded to eight decimals, the caption for a stored calculation
 * mode, and the calculator a stored cal_use names. The functions are independent and none of them
 * keeps any state.
 */
#include "contractload.h"

#include "common/numbers.h"

#include <cmath>

namespace vonu {

QString StoredValueText(const QVariant &value)
{
    // Only floating-point values go through NumberText; integers, strings and other types use
    // QVariant's own text form.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText(value.toDouble());
    default:
        return value.toString();
    }
}

QString RateBoxText(double value)
{
    // Works on the magnitude as decimal text and adds the sign only at the end, so rounding is
    // half away from zero.
    const QString text = NumberText(std::fabs(value));
    const qsizetype dot = text.indexOf(u'.');
    QString whole = dot < 0 ? text : text.left(dot);
    QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    if (fraction.size() > 8) {
        // Only the ninth decimal decides: a fraction "123456785" rounds up to "12345679", while
        // "1234567849" is cut to "12345678".
        const bool up = fraction.at(8) >= u'5';
        fraction.truncate(8);
        if (up) {
            // Rounds up on the joined digit string, carrying through trailing 9s. For example,
            // "9.999999999" gives digits "999999999", which becomes "1000000000" and splits into
            // whole "10" and fraction "00000000". After the zeros are chopped, the result is
            // "10.".
            QString digits = whole + fraction;
            qsizetype i = digits.size() - 1;
            for (; i >= 0 && digits.at(i) == u'9'; --i)
                digits[i] = u'0';
            if (i < 0)
                digits.prepend(u'1');
            else
                digits[i] = QChar(digits.at(i).unicode() + 1);
            whole = digits.left(digits.size() - 8);
            fraction = digits.right(8);
        }
    }
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole == u"0")
        whole.clear();
    // A negative value whose whole part and fraction both end up empty prints "." with no minus
    // sign.
    const bool negative = value < 0 && !(whole.isEmpty() && fraction.isEmpty());
    return (negative ? QStringLiteral("-") : QString()) + whole + u'.' + fraction;
}

// Only "0" to "4" have a caption; any other text, an empty one included, gives nothing.
std::optional<StoredModeCaption> StoredModeCaptionOf(QStringView interesCal)
{
    // Blanks exactly as these captions have always been shown.
    if (interesCal == u"0")
        return StoredModeCaption{QStringLiteral("สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกเมื่อจ่าย (0)"), QStringLiteral("ดบ.ต่อวัน/ธน.ต่อวัน")};
    if (interesCal == u"1")
        return StoredModeCaption{QStringLiteral("สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกล่วงหน้า (แบบบัตรเครดิต) (1)"), {}};
    if (interesCal == u"4")
        return StoredModeCaption{QStringLiteral("สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกตอนเปิดสัญญาครั้งเดียว (4)"), {}};
    if (interesCal == u"2")
        return StoredModeCaption{QStringLiteral("สัญญาเงินกู้แบบลดต้นลดดอก คำนวนดอกล่วงหน้า (แบบบัตรเครดิต) (2)"), {}};
    if (interesCal == u"3")
        return StoredModeCaption{QStringLiteral("สัญญาเงินกู้แบบลดต้นลดดอก  คำนวนดอกเมื่อจ่าย (3)"), {}};
    return std::nullopt;
}

Result<std::optional<StoredCalculator>> StoredCalculatorOf(QStringView calUse)
{
    // A blank text is not an error: it gives no calculator, just as an unknown number does.
    if (calUse.trimmed().isEmpty())
        return std::optional<StoredCalculator>();
    double n = 0;
    if (!ParseNumber(calUse, &n))
        return Refusal{QStringLiteral("รหัสเครื่องคำนวณของสัญญาไม่ใช่ตัวเลข: ") + calUse.toString(), QStringLiteral("cal_use")};
    // Compared as a parsed number, so any text ParseNumber reads as 1 picks Cal1.
    if (n == 1)
        return std::optional<StoredCalculator>({Calculator::Cal1, QStringLiteral("ดบ. / ธน ต่อวัน")});
    if (n == 2)
        return std::optional<StoredCalculator>({Calculator::Cal2, QStringLiteral("ดบ. / ธน ต่อเดือน")});
    if (n == 3)
        return std::optional<StoredCalculator>({Calculator::Cal3, QStringLiteral("ดบ. / ธน ต่อปี")});
    return std::optional<StoredCalculator>();
}

} // namespace vonu
