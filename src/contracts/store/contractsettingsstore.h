#pragma once

#include "contracts/contractsettings.h"

#include <QSqlDatabase>

namespace vonu {

class SettingsRow;

// The settings the contract rules read, taken from the settings row: every reader of them
// (windows, demo data) goes through here, so no window reads settings columns itself.
class ContractSettingsStore
{
public:
    // Columns without a value leave the defaults of ContractSettings.
    static ContractSettings from(const SettingsRow &row);
    // The settings row as it stands now. Throws Failure when there is none, DbFailure on a
    // database error.
    static ContractSettings load(const QSqlDatabase &db);
};

} // namespace vonu
