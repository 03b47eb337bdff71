#pragma once

#include "instalmentcalculator.h"
#include "common/failure.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace vonu {

// The text a box shows for a stored value: a number in its text form (1074, 0.5), anything
// else as stored.
QString StoredValueText(const QVariant &value);

// A per-instalment or per-day box of a loaded contract, with the pattern "##.########": rounded
// half away from zero to eight decimals, trailing zeros dropped, no digit before the point when
// the whole part is 0, the point always written: 0.5 -> ".5", 12 -> "12.", 0 -> ".",
// 1234.123456789 -> "1234.12345679", -0.25 -> "-.25".
QString RateBoxText(double value);

// The window caption of a loaded contract by its stored `interes_cal` (these texts differ from
// the captions the window opens with); for "0" also the first rate-basis caption.
struct StoredModeCaption
{
    QString caption;
    QString rateCaption; // empty unless the mode is "0"
};
std::optional<StoredModeCaption> StoredModeCaptionOf(QStringView interesCal);

// The calculator a stored `cal_use` names, compared as a number with 1, 2 and 3: the loaded
// contract offers only that calculator's button, with its caption beside the rate-basis boxes.
struct StoredCalculator
{
    Calculator calculator;
    QString rateCaption;
};
// Nothing for another number or an empty text (a contract saved without a calculator click);
// a text that is no number is refused.
Result<std::optional<StoredCalculator>> StoredCalculatorOf(QStringView calUse);

} // namespace vonu
