#pragma once

#include "common/failure.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vonu {

// Where a contract is that an action looked for in the loan database.
struct ContractWhereabouts
{
    enum class Place { Loan, Archive, Deleted, Unknown };
    Place place = Place::Unknown;
    QDateTime deletedWhen; // Deleted: the audit row of the deletion
    QString deletedBy;
};

// The loan database first, then the archive: the archive schema of the server the shared
// connections are open on, or else the file `archivePath` (opened for this look and closed again;
// one that is missing or cannot be opened counts as not holding it); then the audit row of a
// deletion ("ลบสัญญาเลขที่ " and the number, the newest). Throws DbFailure on an error of the loan
// database.
ContractWhereabouts FindContract(const QSqlDatabase &loan, const QString &archivePath, const QString &policyNo);

// What an action on `policyNo` says when the contract is not in the loan database: where it went
// (the archive, or deleted: when and by whom) and where to find it, or that it is nowhere.
QString ContractGoneMessage(const QString &policyNo, const ContractWhereabouts &where);

// `refused`, the refusal of an action on `policyNo` that found the contract's rows changed or
// gone ("changed-elsewhere", "contract-gone"), as the clerk is to read it: when the loan database
// no longer holds the contract, one that says where it went (the archive, or deleted: when and by
// whom) and where to find it (code "contract-gone"). Any other refusal, or a contract still
// there, comes back as it is.
Refusal ExplainGoneContract(const Refusal &refused, const QSqlDatabase &loan, const QString &archivePath,
                            const QString &policyNo);

} // namespace vonu
