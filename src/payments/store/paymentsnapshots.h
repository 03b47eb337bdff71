#pragma once

#include "payments/cardrow.h"

#include <QSqlDatabase>
#include <QString>

// The payment snapshots (LatestPayment): card rows as they were before a payment, kept to
// cancel the payment with. For callers inside their own Transaction; DbFailure on a database
// error.
namespace vonu::PaymentSnapshots {

inline constexpr int MostPerContract = 100;

// Copies every column of `row` but its ID, with PayId = row.ID. When the row's contract already
// has MostPerContract snapshots or more, first deletes exactly one: its oldest (smallest PayId).
void save(const QSqlDatabase &db, const CardRow &row);

int count(const QSqlDatabase &db, const QString &policyNo);

} // namespace vonu::PaymentSnapshots
