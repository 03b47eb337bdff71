/*
 * Maps a contract's tax type to one of three receipt-number series, names each series' prefix and
 * counter columns in the settings row, and builds receipt numbers from a prefix and a counter.
 * NextReceiptNumber picks its fields from PaymentSettings in the same pairs the column functions
 * name.
 */
#include "receiptseries.h"

#include "common/numbers.h"
#include "payments/paymentmessages.h"

namespace vonu {

ReceiptSeries ReceiptSeriesOf(int taxType)
{
    switch (taxType) {
    case 1:
        return ReceiptSeries::Recv1;
    case 2:
        return ReceiptSeries::Recv2;
    default:
        return ReceiptSeries::Vat;
    }
}

QString ReceiptPrefixColumn(ReceiptSeries series)
{
    switch (series) {
    case ReceiptSeries::Recv1:
        return QStringLiteral("pre_recv1");
    case ReceiptSeries::Recv2:
        return QStringLiteral("pre_recv2");
    case ReceiptSeries::Vat:
        break;
    }
    // Vat reaches here through the break, as would any value outside the enum, so the VAT columns
    // are the fallback.
    return QStringLiteral("pre_VAT");
}

QString ReceiptCounterColumn(ReceiptSeries series)
{
    switch (series) {
    case ReceiptSeries::Recv1:
        return QStringLiteral("run_recv");
    case ReceiptSeries::Recv2:
        return QStringLiteral("run_recv2");
    case ReceiptSeries::Vat:
        break;
    }
    return QStringLiteral("run_VAT");
}

QString ReceiptNumber(const QString &prefix, double counter)
{
    return prefix + NumberText(counter);
}

Result<QString> NextReceiptNumber(const PaymentSettings &settings, ReceiptSeries series)
{
    // Starts from the VAT pair, so any series other than Recv1 or Recv2 reads the VAT fields.
    const QString *prefix = &settings.pre_VAT;
    const std::optional<double> *counter = &settings.run_VAT;
    if (series == ReceiptSeries::Recv1) {
        prefix = &settings.pre_recv1;
        counter = &settings.run_recv;
    } else if (series == ReceiptSeries::Recv2) {
        prefix = &settings.pre_recv2;
        counter = &settings.run_recv2;
    }
    // Only a counter with no value refuses; a stored 0 still gives a number.
    if (!*counter)
        return Refusal{PaymentText::NoReceiptCounter, QStringLiteral("no-receipt-counter"), ErrorTitle};
    return ReceiptNumber(*prefix, **counter);
}

} // namespace vonu
