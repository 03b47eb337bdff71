#pragma once

#include "customers/customerrow.h"
#include "customers/customersheet.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

#include <functional>

namespace vonu {

// Customers to and from workbooks: the rows of a list for the export, and the import's
// find-or-add by C_code.
class CustomerTransfer
{
public:
    explicit CustomerTransfer(const QSqlDatabase &db) : m_db(db) {}

    // The customers with these keys, in this order; a key deleted meanwhile is left out.
    // Throws DbFailure.
    QList<CustomerRow> rows(const QList<qint64> &ids) const;

    // What an import did: the sheet rows stored, and those not stored with the reason.
    struct Outcome
    {
        int stored = 0;
        QList<std::pair<int, QString>> notStored; // sheet row, reason
    };

    // Stores each row into the customer with its code as the lookup finds it (the first such
    // customer, by key: letter case and surrounding blanks aside; he keeps his own spelling of the
    // code), or into a new customer, the code stored without blanks around it, when none has it;
    // a column whose cell is empty keeps its value (a new row its default). The derived columns, the Bangkok flag among them, are then composed from the row
    // as stored (ComposeDerivedColumns, ages on `today`), whatever the sheet holds in them. A row
    // without a code, one with a cell its column cannot read (named by ImportRow::unreadable),
    // one whose birthday lies after `today`, or one the database refuses, is not stored and the
    // others go on. All rows are stored in one
    // transaction; `progress` is told each row done (1-based) and may be empty. Throws DbFailure
    // when the transaction itself fails (nothing is stored).
    Outcome import(const QList<CustomerSheet::ImportRow> &rows, const QDate &today,
                   const std::function<void(int done)> &progress = {});

private:
    QSqlDatabase m_db;
};

} // namespace vonu
