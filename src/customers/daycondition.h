#pragma once

#include <QDate>
#include <QString>

namespace vonu {

// A condition of a date column on one day as a selection formula: `field`, `op` and the day as
// " date(1980, 5,17)", joined as given ("{customer.birthday} ", " = " → "{customer.birthday}  =
// date(1980, 5,17)"). `op` is "=", "<>", ">" or "<" with the blanks the caller writes, or "like",
// which selects the day as the date's shown text does: the day itself, written as "=". The last
// storable day has no day after it, which the report layer reads a day condition with: its
// conditions are said of the day before ("=" as ">", "<>" and "<" as "<="), and ">" selects
// nothing ("FALSE").
QString DayCondition(const QString &field, const QString &op, const QDate &day);

} // namespace vonu
