#pragma once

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
};

// Deletes the contract row and every card row of `policyNo`, paid or not, and adds the audit row
// ("ลบสัญญาเลขที่ " and the number, "เมนูเปิดสัญญา", when, who, the reason) in one transaction that
// takes the write lock first: either all of it is stored or nothing. A number that matches no
// contract deletes nothing and is still recorded. The contract's payment snapshots, pictures and
// customers stay. Throws DbFailure on a database error (nothing changed then).
void DeleteContract(const QSqlDatabase &db, const ContractDeletion &deletion);

} // namespace vonu
