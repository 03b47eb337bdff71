/*
 * Checks the boxes of the settings window before the save. refusal walks the boxes in their given
 * order and skips those the tick boxes put out of effect. It checks the three interest-mode
 * columns against the fixed list of modes, and every other column against the range of the limit
 * row that names it. It stops at the first refusal. valueRefusal is also used on its own by the
 * penalty step checks.
 */
#include "settingslimits.h"

#include "common/numbers.h"

#include <cmath>

namespace vonu::SettingsLimits {

namespace {

// The calculation modes the program has (the contract rules' InterestMethod codes).
const QStringList Modes = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4")};

const QString MendIt = QStringLiteral(" กรุณาแก้ไขให้ถูกต้อง");

struct Limit
{
    // The columns that share one range, matched without regard to letter case through named.
    QStringList columns;
    Range range;
    // Whether an empty box is refused. requiredNow overrides this for NextPayOn and
    // Backup_duration.
    bool required = false;
};

constexpr Range DayOfMonth{1, 31, true};
constexpr Range Percent{0, MostPercent, false, true};
constexpr Range PercentOfAmount{0, 100};
constexpr Range Baht{0, MostBaht, false, true};

const QList<Limit> &limits()
{
    // A column named in no row takes any text. Each column appears in one row here, and refusal
    // assigns the result for every row that names the column.
    static const QList<Limit> table = {
        {{"Run_Policy", "Run_Policy2", "Run_Policy3", "Run_Recv", "Run_Recv2", "Run_VAT"}, {1, MostCounter, true, true}, true},
        {{"Day_Per_Month"}, {1, 31}},
        {{"summary_on", "NextPayOn"}, DayOfMonth},
        {{"decimall_fix"}, {0, 15, true}},
        {{"Backup_duration"}, {1, MostDays, true, true}},
        {{"Ect2_rate"}, {0, MostDays, false, true}},
        {{"Vat_RATE", "min_pay", "fee_one", "service_one"}, PercentOfAmount},
        {{"B_interest_rate", "F_interest_rate", "B_Fee_rate", "F_Fee_rate", "P_Plub_Daily_Bank", "P_Plub_weekly_Bank",
          "P_Plub_monthly_Bank", "P_Plub_Daily_Finance", "P_Plub_weekly_Finance", "P_Plub_monthly_Finance"},
         Percent},
        {{"Follow_rate", "Letter_rate", "Notice_rate", "Ect1_rate", "B_Plub_Daily_rate", "B_Plub_weekly_rate",
          "B_Plub_monthly_rate", "F_Plub_Daily_rate", "F_Plub_weekly_rate", "F_Plub_monthly_rate"},
         Baht},
    };
    return table;
}

bool named(const QStringList &names, const QString &column)
{
    return names.contains(column, Qt::CaseInsensitive);
}

// A bound as a lender reads it: whole, thousands grouped ("36,500").
QString boundText(double bound)
{
    // The bound is cut to a whole number, then commas are inserted from the right so earlier
    // positions stay valid. For example, "36500" gets a comma at 2 to give "36,500", and
    // "999999999" gets commas at 6 and then 3 to give "999,999,999".
    QString digits = QString::number(qint64(bound));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

QString rangeText(const Range &range)
{
    QString text = (range.whole ? QStringLiteral("ต้องเป็นจำนวนเต็ม ตั้งแต่ ") : QStringLiteral("ต้องเป็นตัวเลข ตั้งแต่ "))
        + boundText(range.least) + QStringLiteral(" ถึง ") + boundText(range.most);
    if (range.beyondUse)
        text += QStringLiteral(" (ค่าที่เกิน ") + boundText(range.most) + QStringLiteral(" ไม่มีผู้ให้กู้ใช้)");
    return text;
}

// Whether the column's box acts with the tick boxes as they are set.
bool inEffect(const QString &column, const QStringList &ticked)
{
    // Backup_duration counts only while Backup_alert is ticked. A P_Plub_ column ending in _Bank
    // is out of effect while PlubAsTable is ticked, and any other P_Plub_ column while
    // PlubAsTable_Finance is ticked.
    if (column.compare(u"Backup_duration", Qt::CaseInsensitive) == 0)
        return named(ticked, QStringLiteral("Backup_alert"));
    if (column.startsWith(u"P_Plub_", Qt::CaseInsensitive)) {
        const bool bank = column.endsWith(u"_Bank", Qt::CaseInsensitive);
        return !named(ticked, bank ? QStringLiteral("PlubAsTable") : QStringLiteral("PlubAsTable_Finance"));
    }
    return true;
}

bool requiredNow(const QString &column, const Limit &limit, const QStringList &ticked)
{
    if (column.compare(u"NextPayOn", Qt::CaseInsensitive) == 0)
        return named(ticked, QStringLiteral("Fix_NextPay"));
    if (column.compare(u"Backup_duration", Qt::CaseInsensitive) == 0)
        return true; // in effect only while its tick box is set
    return limit.required;
}

std::optional<QString> modeRefusal(const QString &caption, const QString &text)
{
    // The text is matched exactly, without trimming, so " 1" or "01" is refused.
    if (Modes.contains(text))
        return std::nullopt;
    const QString lead = text.trimmed().isEmpty() ? caption + QStringLiteral(" ว่างไม่ได้: ต้องเป็นแบบที่โปรแกรมมี ")
                                                  : caption + QStringLiteral(" ต้องเป็นแบบที่โปรแกรมมี ");
    return lead + QStringLiteral("คือ 0, 1, 2, 3 หรือ 4 (ดูคำอธิบายแต่ละแบบด้านล่าง)") + MendIt;
}

} // namespace

std::optional<QString> valueRefusal(const QString &caption, const QString &text, const Range &range, bool required)
{
    // Text of blanks only counts as empty.
    if (text.trimmed().isEmpty()) {
        if (!required)
            return std::nullopt;
        return caption + QStringLiteral(" ว่างไม่ได้: ") + rangeText(range) + MendIt;
    }
    const std::optional<double> value = StorableNumber(text);
    // The value must parse, lie within least and most inclusive and, for a whole range, have no
    // fraction. For example, 2.5 typed for a day of the month is refused.
    if (value && *value >= range.least && *value <= range.most && (!range.whole || *value == std::floor(*value)))
        return std::nullopt;
    return caption + u' ' + rangeText(range) + MendIt;
}

std::optional<Refusal> refusal(const QList<SettingsBox> &boxes, const QStringList &ticked)
{
    static const QStringList modeColumns = {"Int_Cal_Daily", "Int_Cal_Weekly", "Int_Cal_Monthly"};
    // The boxes are checked in the caller's order, so the first failing box in that order is the
    // one reported.
    for (const SettingsBox &box : boxes) {
        if (!inEffect(box.column, ticked))
            continue;
        std::optional<QString> message;
        if (named(modeColumns, box.column)) {
            message = modeRefusal(box.caption, box.text);
        } else {
            for (const Limit &limit : limits())
                if (named(limit.columns, box.column))
                    message = valueRefusal(box.caption, box.text, limit.range, requiredNow(box.column, limit, ticked));
        }
        if (message)
            return Refusal{*message, box.column};
    }
    return std::nullopt;
}

} // namespace vonu::SettingsLimits
