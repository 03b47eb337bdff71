#include "archiveschema.h"

#include "contracttables.h"
#include "schemaversion.h"

#include "common/sqldialect.h"
#include "common/sqlquery.h"

namespace vonu::ArchiveSchema {

namespace {

// Version 2: a number an archived contract holds is still held. The checks of a new contract's
// own number and of a receipt's number find it in an index, as they do in the loan database.
void upgradeToVersion2(const QSqlDatabase &db)
{
    execSql(db, "CREATE INDEX IF NOT EXISTS card_recv_no ON card (recv_no)");
    execSql(db, "CREATE INDEX IF NOT EXISTS policy_ref_no ON Policy (Ref_no, PID)");
    SqlDialect::setSchemaVersion(db, 2);
}

} // namespace

void ensure(const QSqlDatabase &db)
{
    SchemaVersion::ensure(db, Version, "archive", [&db](int from) {
        if (from < 1) {
            ContractTables::create(db);
            SqlDialect::setSchemaVersion(db, 1);
        }
        if (from < 2)
            upgradeToVersion2(db);
    });
}

} // namespace vonu::ArchiveSchema
