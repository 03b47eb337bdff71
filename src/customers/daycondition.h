#pragma once

#include <QDate>
#include <QString>

namespace vonu {

// A condition of a date column on one day as a selection formula: `field`, `op` and the day as
// " date(1980, 5,17)", joined as given ("{customer.birthday} ", " = " → "{customer.birthday}  =
// date(1980, 5,17)"). `op` is "=", "<>", ">" or "<" with the blanks the caller writes, or "like",
// which selects the day as the date's shown text does: the day itself, written as "=". On the last
// storable day, which has no day after it, "=" becomes ">=", "<>" becomes "<" and ">" selects
// nothing ("FALSE"), so the report layer never needs the day after it.
QString DayCondition(const QString &field, const QString &op, const QDate &day);

} // namespace vonu
