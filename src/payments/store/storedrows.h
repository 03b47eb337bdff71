#pragma once

#include "payments/cardrow.h"
#include "payments/policyrow.h"

#include <QSqlRecord>

namespace vonu {

// A stored row as the payment rules take it. A column holds a value when it is neither Null nor
// the empty text: a number without one is nullopt, a date an invalid QDate. Dates are read from
// ISO text (or the short form); Booleans are true for any non-zero number or the text "True".
// Columns are found by name without regard to case; a column the query lacks reads as empty.
// The row's stamp is of every column the query read.
CardRow CardRowFrom(const QSqlRecord &record);
// One stored value read the same way: a number (nullopt without a value), a date (invalid).
std::optional<double> StoredNumber(const QVariant &value);
QDate StoredDate(const QVariant &value);
PolicyRow PolicyRowFrom(const QSqlRecord &record);

} // namespace vonu
