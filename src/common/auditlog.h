#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vonu {

// One row of the audit log `Log`: what was done (ending with the contract number), where it was
// done, when, by whom (the operator's code as it stands, possibly empty) and the reason given.
// Rows are only ever added.
struct AuditEntry
{
    QString what;
    QString where;
    QDateTime when;
    QString who;
    QString note;
};

// Adds `entry` to `Log`. Runs inside the caller's transaction, so the row commits with the change
// it records. Throws DbFailure on a database error.
void AppendAuditEntry(const QSqlDatabase &db, const AuditEntry &entry);

// Whether `Log` holds `entry` (its time to the second): how a change that records itself there
// is known stored when the answer to its commit was lost.
bool AuditEntryStored(const QSqlDatabase &db, const AuditEntry &entry);

} // namespace vonu
