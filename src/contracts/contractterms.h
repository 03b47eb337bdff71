#pragma once

#include "common/contractperiod.h"
#include "common/failure.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vonu {

// The calculation mode of a contract (`interes_cal`). Only "0" to "4" exist; any other text is
// invalid data and never becomes a mode.
enum class InterestMethod {
    FlatWhenPaid,       // "0" flat, interest when paid
    FlatInAdvance,      // "1" flat, interest charged in advance
    ReducingInAdvance,  // "2" reducing balance, interest charged in advance
    ReducingWhenPaid,   // "3" reducing balance, interest when paid
    FlatFixedAtOpening, // "4" flat, whole schedule generated when the contract is saved
};

enum class MethodFamily { Finance, Bank };

// Exactly "0" to "4"; anything else, the empty text included, is refused with the mode box's
// message "แบบการคำนวนดอกไม่ถูกต้อง (0-4 เท่านั้น) " (code "mode").
Result<InterestMethod> ParseInterestMethod(QStringView text);
QString MethodCode(InterestMethod mode);
// Finance for "0", "1", "4"; Bank for "2", "3".
MethodFamily FamilyOf(InterestMethod mode);
// Flat family: interest and fee are baht amounts; otherwise rates of the reducing balance.
inline bool IsFlat(InterestMethod mode)
{
    return FamilyOf(mode) == MethodFamily::Finance;
}
// The contract window's caption (and the confirmation panel's label) for the mode.
QString ModeCaption(InterestMethod mode);

// The mode a new contract window opens with, taken from the settings row.
struct OpeningMode
{
    InterestMethod mode;
    QString caption;     // window caption and confirmation label
    QString rateCaption; // the first rate-basis caption; empty unless the mode is "0"
};
// Checks the settings text of the calculation mode. Only the exact texts "0" to "4" pass; any
// other text is refused with the settings message (a text that is no number also carries the
// title "พบข้อผิดพลาด").
Result<OpeningMode> CheckOpeningMode(QStringView settingsText);

// Whether a contract's penalty comes from its step table. A step table holds percentages per
// year of the amount outstanding, so the table tick counts only together with the percentage
// tick: a contract stored with the table tick alone is charged its flat rate per day, and is shown
// and printed so.
inline bool PenaltyByTable(bool Plub_percent, bool PlubAsTable)
{
    return Plub_percent && PlubAsTable;
}

// The penalty step table the table button shows for the texts of the mode box and the period
// list (exact comparison); nothing when either names no table.
std::optional<QString> PenaltyTableName(QStringView modeText, QStringView periodWord);

} // namespace vonu
