#pragma once

#include "common/failure.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vonu {

// A box of the settings window as the user left it: the column it stores into, the caption a
// refusal names it by, and the text it shows.
struct SettingsBox
{
    QString column;
    QString caption;
    QString text;
};

// What the settings row may hold: the values a lender can mean, checked at the save, whatever
// was stored before.
namespace SettingsLimits {

// Bounds no lender reaches, shared with the penalty step tables.
inline constexpr double MostPercent = 1000;       // a rate: percent a year or a month
inline constexpr double MostBaht = 100000;        // a charge: per visit, letter, notice or day late
inline constexpr double MostDays = 36500;         // a number of days: a hundred years
inline constexpr double MostCounter = 999999999;  // a running number

// The values a box takes: one number from `least` to `most` (a whole one where `whole`); a
// bound marked `beyondUse` is one no lender reaches, and the refusal says so.
struct Range
{
    double least = 0;
    double most = 0;
    bool whole = false;
    bool beyondUse = false;
};

// Nothing when `text` is one number within `range`, or empty and not `required`; otherwise the
// refusal, in Thai, naming `caption` and the values the box takes.
std::optional<QString> valueRefusal(const QString &caption, const QString &text, const Range &range, bool required);

// The first of `boxes`, in their order, whose text no lender means; the refusal names the box by
// its caption and the values it takes, and carries the box's column as its code. Columns are
// matched without regard to letter case; a column with no limit (a name, a prefix) takes any
// text. `ticked` names the Boolean columns whose tick box is set: the fixed next-due day is
// needed with Fix_NextPay, the reminder days with Backup_alert (and are not in effect without
// it), and a family's percent penalties are not in effect while its step-table tick is set.
std::optional<Refusal> refusal(const QList<SettingsBox> &boxes, const QStringList &ticked);

} // namespace SettingsLimits
} // namespace vonu
