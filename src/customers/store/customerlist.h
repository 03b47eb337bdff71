#pragma once

#include "customers/customerrow.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vonu {

// The customer window's list: the customers a selection formula holds for, in descending text
// order of C_code (equal codes by descending ID). Selecting counts the rows and reads the keys
// of the first page; further pages of keys are read when a position in them is asked for, and
// each row only when it is shown, so a list of a million customers opens at once. No query
// stays open between calls. The pages are read from the database as it is then: rows that
// other workstations add or delete meanwhile move the later pages.
//
// The formula is the report formula language (docs/reports.md) read by the report layer, so the
// list and a report given the same formula select the same customers.
class CustomerList
{
public:
    explicit CustomerList(const QSqlDatabase &db);

    // Selects the rows anew; an empty formula selects every customer. Throws Failure
    // (ReportError for a formula that cannot be read, DbFailure) and then keeps the former rows.
    void select(const QString &formula);
    const QString &formula() const { return m_formula; }

    int size() const { return int(m_top.size()) + m_selected; }
    // The key at a position; 0 for a row that is no longer there.
    qint64 idAt(int position) const;
    // The position of a customer in the list, -1 when it is not in it.
    int positionOf(qint64 id) const;
    // Every key, in list order (reads every page).
    QList<qint64> ids() const;

    // The row at `position` as stored now; nothing when it was deleted since the list was read.
    std::optional<CustomerRow> row(int position) const;
    // Whether row() of `position` has what it needs in memory (reads nothing from the database).
    bool isRead(int position) const;
    // Forgets what was read of a row, so that it is read again (after a save).
    void forget(qint64 id) { m_cache.remove(id); }
    // Holds `row` as read (one the caller has just stored), so that it is not read again.
    void keep(const CustomerRow &row) { m_cache.insert(row.id(), row); }
    // After the row at `position` was deleted.
    void removeAt(int position);
    // Puts a customer that the formula does not select at the top of the list (a new one).
    void insertAtTop(qint64 id);

    // The first position from `from` on whose customer `criterion` (a formula) holds; -1 when
    // there is none. Throws as select() does.
    int find(const QString &criterion, int from) const;

private:
    QList<qint64> idsFor(const QString &formula, const QString &second, bool ordered) const;
    const QList<qint64> &page(int number) const;
    void keepPages(const QList<qint64> &keys) const;
    int selectedPositionOf(qint64 id) const;
    int firstFrom(const QString &criterion, int from, const QList<qint64> &candidates, bool exact) const;
    int firstHolding(const QString &criterion, const QList<int> &positions) const;

    QSqlDatabase m_db;
    QString m_formula;
    QList<qint64> m_top; // put at the top by this window, not selected by the formula
    int m_selected = 0;  // the rows the formula selected when counted
    mutable QHash<int, QList<qint64>> m_pages;
    mutable QHash<qint64, std::optional<CustomerRow>> m_cache;
};

// Reads one customer by its key; nothing when there is none.
std::optional<CustomerRow> readCustomer(const QSqlDatabase &db, qint64 id);

} // namespace vonu
