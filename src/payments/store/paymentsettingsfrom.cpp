/*
 * Maps the settings row's columns onto PaymentSettings, treating blank text specially. It also
 * loads that row from the database for callers that hold only a connection.
 */
#include "paymentsettingsfrom.h"

#include "common/failure.h"

namespace vonu {

namespace {

bool holdsValue(const SettingsRow &row, const QString &column)
{
    // Text that is only whitespace counts as no value.
    return !row.text(column).trimmed().isEmpty();
}

double counter(const SettingsRow &row, const QString &column)
{
    // A blank counter reads as 1, so Run_Recv holding "  " gives run_recv 1 without reading a
    // number.
    return holdsValue(row, column) ? row.number(column) : 1;
}

} // namespace

PaymentSettings PaymentSettingsFrom(const SettingsRow &row)
{
    PaymentSettings s;
    s.Ect2_rate = row.number(QStringLiteral("Ect2_rate"));
    s.Cal_Int_Follow = row.flag(QStringLiteral("Cal_Int_Follow"));
    s.pre_recv1 = row.text(QStringLiteral("Pre_Recv1"));
    s.run_recv = counter(row, QStringLiteral("Run_Recv"));
    s.pre_recv2 = row.text(QStringLiteral("Pre_Recv2"));
    s.run_recv2 = counter(row, QStringLiteral("Run_Recv2"));
    s.pre_VAT = row.text(QStringLiteral("Pre_VAT"));
    s.run_VAT = counter(row, QStringLiteral("Run_VAT"));
    s.Fix_NextPay = row.flag(QStringLiteral("Fix_NextPay"));
    // A blank NextPayOn leaves the field at its PaymentSettings default instead of reading a
    // number.
    if (holdsValue(row, QStringLiteral("NextPayOn")))
        s.NextPayOn = row.number(QStringLiteral("NextPayOn"));
    s.recv_cfg = row.text(QStringLiteral("recv_cfg"));
    s.Recv_TTOnly = row.flag(QStringLiteral("recv_TTonly"));
    s.Policy_use = row.text(QStringLiteral("Policy_use"));
    return s;
}

PaymentSettings LoadPaymentSettings(const QSqlDatabase &db)
{
    const std::optional<SettingsRow> row = SettingsRow::load(db);
    if (!row)
        throw Failure(QStringLiteral("The settings row is missing (config_setting has no row)"));
    return PaymentSettingsFrom(*row);
}

} // namespace vonu
