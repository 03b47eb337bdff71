#pragma once

#include "common/failure.h"
#include "contracts/contractreading.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vonu {

// Deleting a contract from the contract window: what the clerk confirmed.
struct ContractDeletion
{
    QString policyNo; // the contract number as the window shows it (may be empty)
    QString reason;   // the reason typed in the confirmation panel (may be empty)
    QString who;      // the logged-in operator's code
    QDateTime when;
    ContractReading asRead; // the contract as the window showed it when the clerk chose to delete it
};

// Deletes the contract row and every card row of `policyNo`, paid or not, and adds the audit row
// ("ลบสัญญาเลขที่ " and the number, "เมนูเปิดสัญญา", when, who, the reason) in one transaction that
// takes the write lock first: either all of it is stored or nothing. The delete applies to what
// the window showed: a contract whose money moved since `asRead` (MoneyMovedSince: a receipt, a
// top-up, a cancel, an interest run, an edit) is refused ("changed-elsewhere", the message says
// what changed) and nothing changes. A number that matches no contract deletes nothing and is
// still recorded. The contract's payment snapshots, pictures and customers stay. Throws DbFailure
// on a database error (nothing changed then).
std::optional<Refusal> DeleteContract(const QSqlDatabase &db, const ContractDeletion &deletion);

} // namespace vonu
