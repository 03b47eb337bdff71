#include "archiveschema.h"

#include "contracttables.h"
#include "schemaversion.h"

#include "common/sqldialect.h"
#include "common/sqlquery.h"

namespace vonu::ArchiveSchema {

void ensure(const QSqlDatabase &db)
{
    SchemaVersion::ensure(db, Version, "archive", [&db](int from) {
        if (from < 1) {
            ContractTables::create(db);
            SqlDialect::setSchemaVersion(db, 1);
        }
    });
}

} // namespace vonu::ArchiveSchema
