#include "auditlog.h"

#include "dates.h"
#include "sqlquery.h"

namespace vonu {

void AppendAuditEntry(const QSqlDatabase &db, const AuditEntry &entry)
{
    execSql(db, "INSERT INTO Log (What, \"Where\", \"When\", Who, Note) VALUES (?, ?, ?, ?, ?)",
            {entry.what, entry.where, IsoDateTime(entry.when), entry.who, entry.note});
}

} // namespace vonu
