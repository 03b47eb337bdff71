#pragma once

#include "common/failure.h"

#include <QString>

#include <optional>

// The steps a penalty step table takes: only steps the penalty rule can reach and that charge
// what a lender can mean. The rule takes the first step, in ID order, whose days reach the days
// late, so the days must grow from row to row.
namespace vonu::PenaltyStepLimits {

// The days typed for a step whose neighbours, in ID order, hold `before` and `after` days
// (nothing where there is none): a whole number from 0 to SettingsLimits::MostDays, above
// `before` and below `after`. Empty text gives nothing, refused when `required`.
Result<std::optional<qint64>> days(const QString &text, std::optional<qint64> before, std::optional<qint64> after,
                                   bool required);

// The percent a year typed for a step: a number from 0 to SettingsLimits::MostPercent. Empty
// text gives nothing, refused when `required`.
Result<std::optional<double>> percent(const QString &text, bool required);

} // namespace vonu::PenaltyStepLimits
