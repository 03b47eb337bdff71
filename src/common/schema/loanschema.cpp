#include "loanschema.h"

#include "contracttables.h"
#include "schemaversion.h"
#include "tabledefs.h"

#include "common/sqldialect.h"
#include "common/sqlquery.h"

namespace vonu::LoanSchema {

namespace {

#define VONU_VIEW_POLICY_FIRST(name, type) "Policy.\"" #name "\""
#define VONU_VIEW_POLICY_NEXT(name, type) ", Policy.\"" #name "\""
#define VONU_VIEW_CARD(name, type) ", card.\"" #name "\""

constexpr int KitchenPrinters = 10;

void createVersion1(const QSqlDatabase &db)
{
    execSql(db, VONU_CREATE_TABLE("config_setting", VONU_SETTINGS_ROW));
    execSql(db, VONU_CREATE_TABLE("Plub_Daily", VONU_PENALTY_STEP));
    execSql(db, VONU_CREATE_TABLE("Plub_Weekly", VONU_PENALTY_STEP));
    execSql(db, VONU_CREATE_TABLE("Plub_Monthly", VONU_PENALTY_STEP));
    execSql(db, VONU_CREATE_TABLE("Plub_Daily_Finance", VONU_PENALTY_STEP));
    execSql(db, VONU_CREATE_TABLE("Plub_Weekly_Finance", VONU_PENALTY_STEP));
    execSql(db, VONU_CREATE_TABLE("Plub_Monthly_Finance", VONU_PENALTY_STEP));
    execSql(db, VONU_CREATE_TABLE("employee", VONU_EMPLOYEE));
    execSql(db, VONU_CREATE_TABLE("Printer_tb", VONU_PRINTER_TB));
    for (const char *table : {"config_setting", "employee", "Printer_tb"})
        SqlDialect::ensureRowNumber(db, QLatin1StringView(table));
    execSql(db, VONU_CREATE_TABLE("K_Printer", VONU_K_PRINTER));
    ContractTables::create(db);
    execSql(db, VONU_CREATE_TABLE("LatestPayment", VONU_LATEST_PAYMENT));
    execSql(db, "CREATE INDEX IF NOT EXISTS latest_payment_policy_no ON LatestPayment (Policy_no, PayId)");
    execSql(db, VONU_CREATE_TABLE("Log", VONU_LOG));
    execSql(db, VONU_CREATE_TABLE("Interest", VONU_INTEREST_LOG));
    execSql(db, VONU_CREATE_TABLE("temp", VONU_HISTORY));
    execSql(db, VONU_CREATE_TABLE("spending", VONU_HISTORY));
    execSql(db, VONU_CREATE_TABLE("service", VONU_HISTORY));
    // Where Policy and card share a name, the card row's value is the one shown.
    execSql(db,
            "CREATE VIEW IF NOT EXISTS query2 AS SELECT " VONU_POLICY(VONU_VIEW_POLICY_FIRST, VONU_VIEW_POLICY_NEXT, VONU_SKIP)
                VONU_CARD(VONU_VIEW_CARD, VONU_VIEW_CARD) " FROM Policy INNER JOIN card ON Policy.Policy_no = card.Policy_no");

    if (scalarSql(db, "SELECT count(*) FROM config_setting")->toInt() == 0)
        execSql(db,
                "INSERT INTO config_setting (Run_Policy, Run_Policy2, Run_Policy3, Run_Recv, Run_Recv2, Run_VAT)"
                " VALUES (1, 1, 1, 1, 1, 1)");
    if (scalarSql(db, "SELECT count(*) FROM K_Printer")->toInt() == 0) {
        for (int id = 1; id <= KitchenPrinters; ++id)
            execSql(db, "INSERT INTO K_Printer (ID, Printer_index, Preview) VALUES (?, '-1', 0)", {id});
    }
    SqlDialect::setSchemaVersion(db, 1);
}

// Version 2: the posting's check that a receipt number is unused finds it by index; the
// payment window's contract position and number list read the contract numbers with their
// open/closed flag from an index, not from the contract rows.
void upgradeToVersion2(const QSqlDatabase &db)
{
    createLookupIndexes(db);
    SqlDialect::setSchemaVersion(db, 2);
}

// Version 3: the contract search finds a contract by a borrower's name or an own number through
// an index of that column with the contract's key, in the key's order, and places the contract
// found by counting keys in an index of them alone, never in the wide contract rows (the server
// counts them in its primary key's own index). The own-number index also serves the check of a
// new contract's own number against those other contracts hold, and its proposal.
void upgradeToVersion3(const QSqlDatabase &db)
{
    execSql(db, "CREATE INDEX IF NOT EXISTS policy_ku_fname ON Policy (Ku_Fname, PID)");
    execSql(db, "CREATE INDEX IF NOT EXISTS policy_ku_lname ON Policy (Ku_Lname, PID)");
    execSql(db, "CREATE INDEX IF NOT EXISTS policy_ref_no ON Policy (Ref_no, PID)");
    if (!SqlDialect::onServer(db))
        execSql(db, "CREATE INDEX IF NOT EXISTS policy_pid ON Policy (PID)");
    SqlDialect::setSchemaVersion(db, 3);
}

// Version 4: the number of a cancelled receipt stays held while the log names it; the posting's
// check finds it in an index of the log's "where" texts, which name the receipt first.
void upgradeToVersion4(const QSqlDatabase &db)
{
    execSql(db, "CREATE INDEX IF NOT EXISTS log_where ON Log (\"Where\")");
    SqlDialect::setSchemaVersion(db, 4);
}

} // namespace

void createLookupIndexes(const QSqlDatabase &db)
{
    execSql(db, "CREATE INDEX IF NOT EXISTS card_recv_no ON card (recv_no)");
    execSql(db, "CREATE INDEX IF NOT EXISTS policy_no_status ON Policy (Policy_no, P_status)");
}

void dropLookupIndexes(const QSqlDatabase &db)
{
    execSql(db, "DROP INDEX IF EXISTS card_recv_no");
    execSql(db, "DROP INDEX IF EXISTS policy_no_status");
}

void ensure(const QSqlDatabase &db)
{
    SchemaVersion::ensure(db, Version, "loan", [&db](int from) {
        if (from < 1)
            createVersion1(db);
        if (from < 2)
            upgradeToVersion2(db);
        if (from < 3)
            upgradeToVersion3(db);
        if (from < 4)
            upgradeToVersion4(db);
    });
}

} // namespace vonu::LoanSchema
