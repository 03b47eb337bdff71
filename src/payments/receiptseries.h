#pragma once

#include "common/failure.h"
#include "payments/paymentsettings.h"

#include <QString>

namespace vonu {

// The receipt-number series chosen by a contract's TAX_Type.
enum class ReceiptSeries { Recv1, Recv2, Vat };

// 1 -> Recv1, 2 -> Recv2, any other value -> Vat.
ReceiptSeries ReceiptSeriesOf(int taxType);

// Settings columns of a series: `pre_recv1`/`run_recv`, `pre_recv2`/`run_recv2`, `pre_VAT`/`run_VAT`.
QString ReceiptPrefixColumn(ReceiptSeries series);
QString ReceiptCounterColumn(ReceiptSeries series);

// The prefix, when not empty, followed by the counter written as a plain number ("RC" and 125
// give "RC125"; "" and 125 give "125").
QString ReceiptNumber(const QString &prefix, double counter);

// The number the next receipt of the series gets; refuses (NoReceiptCounter) when the counter
// has no value. The counter is not advanced.
Result<QString> NextReceiptNumber(const PaymentSettings &settings, ReceiptSeries series);

} // namespace vonu
