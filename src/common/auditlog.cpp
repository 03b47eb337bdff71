/*
 * Writes and looks up audit rows in Log. Both functions bind the same five values in the same
 * order, with the time as ISO text, so a row added by AppendAuditEntry is matched by
 * AuditEntryStored.
 */
#include "auditlog.h"

#include "dates.h"
#include "sqlquery.h"

namespace vonu {

void AppendAuditEntry(const QSqlDatabase &db, const AuditEntry &entry)
{
    execSql(db, "INSERT INTO Log (What, \"Where\", \"When\", Who, Note) VALUES (?, ?, ?, ?, ?)",
            {entry.what, entry.where, IsoDateTime(entry.when), entry.who, entry.note});
}

bool AuditEntryStored(const QSqlDatabase &db, const AuditEntry &entry)
{
    // IS rather than = lets a NULL value (an empty who or note, say) still match its row.
    return scalarSql(db, "SELECT 1 FROM Log WHERE What IS ? AND \"Where\" IS ? AND \"When\" IS ? AND Who IS ? AND Note IS ?",
                     {entry.what, entry.where, IsoDateTime(entry.when), entry.who, entry.note})
        .has_value();
}

} // namespace vonu
