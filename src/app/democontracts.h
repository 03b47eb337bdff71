#pragma once

#include <QSqlDatabase>

namespace vonu::DemoContracts {

// The contracts of a demo with `customers` customers when their number is not given: none without
// customers, the small demo's twelve up to 60 customers, a fifth of the customers beyond.
int countFor(int customers);

// Adds `count` contracts (none without customers) of the three kinds and the calculation modes
// "0" to "4" to the loan database, in the caller's transaction, through the contract window's own
// save (PrepareContractSave and ContractStore): each numbered from its kind's counter (which
// advances), its figures from the contract rules, its card rows those of a new contract.
// Contract dates lie in the last months before Clock::today(); borrowers and guarantors are
// customers 1..`customers` of `customerDb`. Most contracts are open, a few closed. The twelve
// first ones have no payment; those beyond are mostly full schedules of up to 360 instalments
// whose instalments due before today are paid on their due day (a closed one paid off), each with
// a receipt number of the first series, whose counter ends past them. The same arguments always
// give the same contracts. Throws Failure on a database error or when a rule refuses the terms.
void addContracts(const QSqlDatabase &loan, const QSqlDatabase &customerDb, int customers, int count);

} // namespace vonu::DemoContracts
