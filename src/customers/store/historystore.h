#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

namespace vonu {

// A customer's dealings in the loan database: `spending` and `service` (read only) copied into
// the buffer `temp`, which holds one customer's rows at a time.
class HistoryStore
{
public:
    explicit HistoryStore(const QSqlDatabase &loan) : m_db(loan) {}

    // Empties temp, then copies the customer's spending rows with their amounts negated and
    // service rows as they are, in one transaction. Throws Failure.
    void refill(const QString &code);

    // temp's rows of that customer, newest first (by s_date), with all of temp's columns.
    struct Rows
    {
        QStringList columns;
        QList<QVariantList> rows;
    };
    Rows rows(const QString &code) const;

private:
    QSqlDatabase m_db;
};

} // namespace vonu
