#pragma once

#include "admin/settingsrow.h"
#include "payments/paymentsettings.h"

#include <QSqlDatabase>

namespace vonu {

// The payment rules' view of the settings row. An empty receipt counter counts as 1, as taking
// the number does; an empty fixed next-pay day has no value.
PaymentSettings PaymentSettingsFrom(const SettingsRow &row);

// The same, read now. Throws Failure when config_setting has no row.
PaymentSettings LoadPaymentSettings(const QSqlDatabase &db);

} // namespace vonu
