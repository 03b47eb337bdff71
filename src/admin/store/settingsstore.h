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
// does not have and when the row is missing, DbFailure on a database error.
void updateLoanRow(const QSqlDatabase &loan, const QList<ColumnValue> &changes);

} // namespace SettingsStore
} // namespace vonu
