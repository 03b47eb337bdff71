#pragma once

#include "payments/cancelplan.h"
#include "payments/cardrow.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The payment snapshots (LatestPayment): card rows as they were before a payment, kept to
// cancel the payment with. For callers inside their own Transaction; DbFailure on a database
// error.
namespace vonu::PaymentSnapshots {

inline constexpr int MostPerContract = 100;

// Copies every column of `row` but its ID, with PayId = row.ID. When the row's contract already
// has MostPerContract snapshots or more, first deletes exactly one: its oldest (smallest PayId).
void save(const QSqlDatabase &db, const CardRow &row);

int count(const QSqlDatabase &db, const QString &policyNo);

// The contract's snapshot taken from card row `payId`, when it has one.
std::optional<PaymentSnapshot> find(const QSqlDatabase &db, const QString &policyNo, qint64 payId);

// Deletes the snapshot whose own key is `key`; false when there is none.
bool remove(const QSqlDatabase &db, qint64 key);

} // namespace vonu::PaymentSnapshots
