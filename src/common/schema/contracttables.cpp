/*
 * Creates Policy and card from their column macros, then indexes card by contract and payment
 * number and Policy by Ku_ID; each statement skips what already exists.
 */
#include "contracttables.h"

#include "tabledefs.h"

#include "common/sqlquery.h"

namespace vonu::ContractTables {

void create(const QSqlDatabase &db)
{
    execSql(db, "CREATE TABLE IF NOT EXISTS \"Policy\" (" VONU_POLICY(VONU_DDL_FIRST, VONU_DDL_NEXT, VONU_DDL_NEXT) ")");
    execSql(db, VONU_CREATE_TABLE("card", VONU_CARD));
    execSql(db, "CREATE INDEX IF NOT EXISTS card_policy_no ON card (Policy_no, pay_no)");
    execSql(db, "CREATE INDEX IF NOT EXISTS policy_ku_id ON Policy (Ku_ID)");
}

} // namespace vonu::ContractTables
