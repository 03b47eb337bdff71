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
// Contract dates lie in the last months before Clock::today() (a closed contract's up to a year
// before); borrowers and guarantors are customers 1..`customers` of `customerDb`. Those beyond the
// first twelve are mostly full schedules of up to 360 instalments. Each borrower pays what fell
// due up to today through the payment window's rules (DemoPayer), so a closed contract is one
// paid off by its receipts; the receipts take their series' numbers in the order of their days,
// and each counter ends past them. The same arguments and the same today always give the same
// contracts. Throws Failure on a database error or when a rule refuses the terms or a payment.
void addContracts(const QSqlDatabase &loan, const QSqlDatabase &customerDb, int customers, int count);

} // namespace vonu::DemoContracts
