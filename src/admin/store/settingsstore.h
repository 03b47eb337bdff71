#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace vonu {

// A column of a row and the value to store in it.
struct ColumnValue
{
    QString column;
    QVariant value;
};

// Writes into the loan database's settings row (config_setting). Readers use SettingsRow; the
// lender's details, kept in both databases, are written by CompanyDetails.
namespace SettingsStore {

// Stores `changes` in the first row of the table, in one statement, and leaves every other column
// as it is. Column names are matched without regard to letter case (a column named twice keeps the
// last value); nothing is written when `changes` is empty. Throws Failure for a name the table
// does not have and when the row is missing, DbFailure on a database error. The loan row's is a
// record the program keeps of its own work (a finished backup), committed as housekeeping
// (Transaction::commitHousekeeping): a user's change is stored with storeLoanRowOnce.
void updateLoanRow(const QSqlDatabase &loan, const QList<ColumnValue> &changes);

// The same, written once: in a transaction of its own that holds the write lock, nothing is
// written when the row already holds `changes`, and a COMMIT whose answer was lost is looked up
// by the row holding them (Transaction::commit; `what` names the write in the user's words).
void storeLoanRowOnce(const QSqlDatabase &loan, const QList<ColumnValue> &changes, const QString &what);

} // namespace SettingsStore
} // namespace vonu
