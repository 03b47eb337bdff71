/*
 * Checks the two typed values of one penalty step. The days go through the shared range check and
 * then against the neighbouring rows so that days rise from row to row. The percent goes through
 * the shared range check alone.
 */
#include "penaltysteplimits.h"

#include "settingslimits.h"

#include "common/numbers.h"

namespace vonu::PenaltyStepLimits {

namespace {
const QString DaysCaption = QStringLiteral("จำนวนวัน");
const QString PercentCaption = QStringLiteral("% ค่าปรับ ต่อปี");
const QString InOrder = QStringLiteral(": ให้ใส่จำนวนวันจากน้อยไปหามาก");
} // namespace

Result<std::optional<qint64>> days(const QString &text, std::optional<qint64> before, std::optional<qint64> after,
                                   bool required)
{
    using namespace SettingsLimits;
    if (const auto refused = valueRefusal(DaysCaption, text, {0, MostDays, true, true}, required))
        return Refusal{*refused};
    if (text.trimmed().isEmpty())
        return std::optional<qint64>();
    // valueRefusal only passes non-empty text that StorableNumber read as a whole number within 0
    // to MostDays, so the dereference and the cast to qint64 lose nothing.
    const qint64 value = qint64(*StorableNumber(text));
    // Both bounds are strict: with before 10 and after 30, the values 10 and 30 are refused and 11
    // to 29 pass. A missing neighbour bounds nothing.
    const bool aboveBefore = !before || value > *before;
    const bool belowAfter = !after || value < *after;
    if (aboveBefore && belowAfter)
        return std::optional<qint64>(value);
    QString bound;
    // The final else is reached only when after is set, because with neither neighbour the value
    // has already passed above.
    if (before && after)
        bound = QStringLiteral(" ต้องมากกว่า ") + QString::number(*before) + QStringLiteral(" (แถวก่อนหน้า) และน้อยกว่า ")
            + QString::number(*after) + QStringLiteral(" (แถวถัดไป) ");
    else if (before)
        bound = QStringLiteral(" ต้องมากกว่า ") + QString::number(*before) + QStringLiteral(" ของแถวก่อนหน้า ");
    else
        bound = QStringLiteral(" ต้องน้อยกว่า ") + QString::number(*after) + QStringLiteral(" ของแถวถัดไป ");
    return Refusal{DaysCaption + bound + InOrder};
}

Result<std::optional<double>> percent(const QString &text, bool required)
{
    using namespace SettingsLimits;
    if (const auto refused = valueRefusal(PercentCaption, text, {0, MostPercent, false, true}, required))
        return Refusal{*refused};
    if (text.trimmed().isEmpty())
        return std::optional<double>();
    return std::optional<double>(*StorableNumber(text));
}

} // namespace vonu::PenaltyStepLimits
