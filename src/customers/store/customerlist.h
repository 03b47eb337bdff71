#pragma once

#include "customers/customerrow.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vonu {

// The customer window's list: the customers a selection formula holds for, in descending text
// order of C_code (equal codes by descending ID). The list keeps the keys of its rows as they were
// when it was selected, like a client-side cursor, and reads each row only when it is shown, so
// a list of 100,000 customers opens at once. No query stays open between calls.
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

    int size() const { return int(m_ids.size()); }
    qint64 idAt(int position) const { return m_ids.at(position); }
    int positionOf(qint64 id) const { return int(m_ids.indexOf(id)); }
    const QList<qint64> &ids() const { return m_ids; }

    // The row at `position` as stored now; nothing when it was deleted since the list was read.
    std::optional<CustomerRow> row(int position) const;
    // Forgets what was read of a row, so that it is read again (after a save).
    void forget(qint64 id) { m_cache.remove(id); }
    void removeAt(int position);
    void insertAt(int position, qint64 id);

    // The first position from `from` on whose customer `criterion` (a formula) holds; -1 when
    // there is none. Throws as select() does.
    int find(const QString &criterion, int from) const;

private:
    QList<qint64> idsFor(const QString &formula, const QString &second, bool ordered) const;

    QSqlDatabase m_db;
    QString m_formula;
    QList<qint64> m_ids;
    mutable QHash<qint64, std::optional<CustomerRow>> m_cache;
};

// Reads one customer by its key; nothing when there is none.
std::optional<CustomerRow> readCustomer(const QSqlDatabase &db, qint64 id);

} // namespace vonu
