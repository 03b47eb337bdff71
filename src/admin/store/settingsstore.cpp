/*
 * Writes values into the first row (lowest rowid) of config_setting in the loan database.
 * canonical turns the caller's column names into the table's spelling and merges repeats, and
 * updateFirstRow and firstRowHolds build an UPDATE and a matching SELECT from those names.
 * storeLoanRowOnce checks the row before writing and hands the same check to the commit, while
 * updateLoanRow writes without checking and commits as housekeeping.
 */
#include "settingsstore.h"

#include "common/failure.h"
#include "common/schema/columns.h"
#include "common/sqlquery.h"

#include <algorithm>

namespace vonu::SettingsStore {

namespace {

// The table's own names of the columns `changes` names, with their values (a column named twice
// keeps the last value).
void canonical(const QStringList &tableColumns, const QList<ColumnValue> &changes, QStringList &names, QVariantList &values)
{
    // Example: backup_path=a then BACKUP_PATH=b, with the table column backup_path, give names
    // [backup_path] and values [b].
    for (const ColumnValue &change : changes) {
        auto canonical = std::find_if(tableColumns.begin(), tableColumns.end(),
                                      [&](const QString &name) { return name.compare(change.column, Qt::CaseInsensitive) == 0; });
        if (canonical == tableColumns.end())
            throw Failure(QStringLiteral("Item cannot be found in the collection: ") + change.column, 3265);
        if (const qsizetype at = names.indexOf(*canonical); at >= 0) {
            values[at] = change.value;
            continue;
        }
        names.append(*canonical);
        values.append(change.value);
    }
}

void updateFirstRow(const QSqlDatabase &db, const QStringList &tableColumns, const QList<ColumnValue> &changes)
{
    QStringList names;
    QVariantList values;
    canonical(tableColumns, changes, names, values);
    if (names.isEmpty())
        return;
    // The min(rowid) subquery limits the write to one row even when the table holds several.
    const int changed = execSql(db,
                                SqlStatement::withNames("UPDATE config_setting SET {assignments}"
                                                        " WHERE rowid = (SELECT min(rowid) FROM config_setting)",
                                                        names, tableColumns),
                                values);
    // No changed row means the table is empty; this update is where that is noticed.
    if (changed == 0)
        throw Failure(QStringLiteral("The settings row is missing (config_setting has no row)"));
}

// Whether the first row holds every value of `changes` (a missing row holds none).
bool firstRowHolds(const QSqlDatabase &db, const QStringList &tableColumns, const QList<ColumnValue> &changes)
{
    QStringList names;
    QVariantList values;
    canonical(tableColumns, changes, names, values);
    // With nothing to compare, the row counts as holding it, so storeLoanRowOnce writes nothing
    // for empty changes.
    if (names.isEmpty())
        return true;
    return scalarSql(db,
                     SqlStatement::withNames("SELECT 1 FROM config_setting WHERE {matches}"
                                             " AND rowid = (SELECT min(rowid) FROM config_setting)",
                                             names, tableColumns),
                     values)
        .has_value();
}

} // namespace

void storeLoanRowOnce(const QSqlDatabase &loan, const QList<ColumnValue> &changes, const QString &what)
{
    const QStringList &tableColumns = Columns::settingsRow();
    Transaction transaction(loan);
    // The check runs inside the transaction, before the update, so an unchanged row costs no
    // write.
    if (firstRowHolds(loan, tableColumns, changes))
        return; // nothing to write: the transaction ends unused
    updateFirstRow(loan, tableColumns, changes);
    transaction.commit({what, {}, [tableColumns, changes](const QSqlDatabase &look) -> std::optional<bool> {
                            return firstRowHolds(look, tableColumns, changes);
                        }});
}

void updateLoanRow(const QSqlDatabase &loan, const QList<ColumnValue> &changes)
{
    Transaction transaction(loan);
    // No check first: the row is written even when it already holds these values.
    updateFirstRow(loan, Columns::settingsRow(), changes);
    transaction.commitHousekeeping();
}

} // namespace vonu::SettingsStore
