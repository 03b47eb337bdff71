/*
 * Gives each table's column names as a list built once from the same column macros the schema's
 * CREATE statements expand, so names and order always agree with the stored tables.
 */
#include "columns.h"

#include "tabledefs.h"

namespace vonu::Columns {

// Each generated function builds its function-local static list on the first call and returns it
// by reference afterwards. VONU_NAME is passed for both entry forms of the column macro, so every
// column contributes its name.
#define VONU_COLUMN_LIST(function, COLUMNS)                                                                                      \
    const QStringList &function()                                                                                                \
    {                                                                                                                            \
        static const QStringList names = {COLUMNS(VONU_NAME, VONU_NAME)};                                                        \
        return names;                                                                                                            \
    }

VONU_COLUMN_LIST(settingsRow, VONU_SETTINGS_ROW)
VONU_COLUMN_LIST(penaltyStep, VONU_PENALTY_STEP)
VONU_COLUMN_LIST(employee, VONU_EMPLOYEE)
VONU_COLUMN_LIST(printerTable, VONU_PRINTER_TB)
VONU_COLUMN_LIST(kitchenPrinter, VONU_K_PRINTER)
VONU_COLUMN_LIST(card, VONU_CARD)
VONU_COLUMN_LIST(latestPayment, VONU_LATEST_PAYMENT)
VONU_COLUMN_LIST(log, VONU_LOG)
VONU_COLUMN_LIST(interestLog, VONU_INTEREST_LOG)
VONU_COLUMN_LIST(history, VONU_HISTORY)
VONU_COLUMN_LIST(customerSettingsRow, VONU_CUSTOMER_SETTINGS_ROW)
VONU_COLUMN_LIST(customer, VONU_CUSTOMER)
VONU_COLUMN_LIST(customerContains, VONU_CUSTOMER_CONTAINS)
VONU_COLUMN_LIST(postCode, VONU_POST_CODE)
VONU_COLUMN_LIST(preName, VONU_PRE_NAME)
VONU_COLUMN_LIST(nameList, VONU_NAME_LIST)
VONU_COLUMN_LIST(userColumn, VONU_USER_COLUMN)

const QStringList &policy()
{
    // Policy's macro takes a third entry form for the columns card shares; here it is VONU_NAME
    // too, so the full Policy row is kept.
    static const QStringList names = {VONU_POLICY(VONU_NAME, VONU_NAME, VONU_NAME)};
    return names;
}

const QStringList &query2()
{
    // The contract's columns, less those that card has too, then every card column.
    static const QStringList names = {VONU_POLICY(VONU_NAME, VONU_NAME, VONU_SKIP) VONU_CARD(VONU_NAME, VONU_NAME)};
    // This is the same order as the query2 view's SELECT, so a view row can be copied by position
    // against this list.
    return names;
}

const QStringList &penaltyTables()
{
    // These names must match the six Plub tables the loan schema creates; each of them uses
    // penaltyStep's columns.
    static const QStringList names = {
        QStringLiteral("Plub_Daily"),         QStringLiteral("Plub_Weekly"),         QStringLiteral("Plub_Monthly"),
        QStringLiteral("Plub_Daily_Finance"), QStringLiteral("Plub_Weekly_Finance"), QStringLiteral("Plub_Monthly_Finance"),
    };
    return names;
}

} // namespace vonu::Columns
