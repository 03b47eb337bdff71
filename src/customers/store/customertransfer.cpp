#include "customertransfer.h"

#include "customerlist.h"

#include "customers/customersave.h"
#include "customers/derivedcolumns.h"

#include "common/dates.h"
#include "common/failure.h"
#include "common/preparedsql.h"
#include "common/sqlquery.h"
#include "common/sqlstatement.h"

namespace vonu {

QList<CustomerRow> CustomerTransfer::rows(const QList<qint64> &ids) const
{
    QList<CustomerRow> out;
    out.reserve(ids.size());
    for (const qint64 id : ids)
        if (std::optional<CustomerRow> row = readCustomer(m_db, id))
            out.append(std::move(*row));
    return out;
}

CustomerTransfer::Outcome CustomerTransfer::import(const QList<CustomerSheet::ImportRow> &rows, const QDate &today,
                                                   const std::function<void(int)> &progress)
{
    const QStringList &columns = CustomerRow::columns();
    Outcome outcome;
    Transaction tx(m_db);
    PreparedSql find(m_db, "SELECT ID FROM Customer WHERE C_code = ? ORDER BY ID LIMIT 1");
    int done = 0;
    for (const CustomerSheet::ImportRow &row : rows) {
        if (row.lacksCode()) {
            outcome.notStored.append({row.sheetRow, QStringLiteral("ไม่มีรหัสลูกค้าในคอลัมน์ A")});
        } else {
            // Each row on its own: one the database refuses leaves the others stored.
            execSql(m_db, "SAVEPOINT import_row");
            try {
                find.run({row.code()});
                const qint64 id = find.next() ? find.value(0).toLongLong()
                                              : insertSql(m_db, "INSERT INTO Customer (C_code) VALUES (?)", {row.code()});
                std::optional<CustomerRow> stored = readCustomer(m_db, id);
                if (!stored)
                    throw Failure(QStringLiteral("ไม่พบลูกค้ารหัส ") + row.code());
                QStringList names;
                for (int column = 1; column < row.values.size(); ++column)
                    if (row.values.at(column)) {
                        names.append(columns.at(column));
                        stored->set(columns.at(column), *row.values.at(column));
                    }
                if (const QDate born = ParseStoredDate(stored->text(u"birthday")); born.isValid() && born > today)
                    throw Failure(FutureBirthdayRefusal(born).message);
                ComposeDerivedColumns(*stored, today);
                names.append(DerivedCustomerColumns());
                names.removeDuplicates();
                QVariantList values;
                for (const QString &name : std::as_const(names))
                    values.append(stored->value(name));
                values.append(id);
                execSql(m_db, SqlStatement::withNames("UPDATE Customer SET {assignments} WHERE ID = ?", names, columns), values);
                execSql(m_db, "RELEASE SAVEPOINT import_row");
                ++outcome.stored;
            } catch (const Failure &e) {
                execSql(m_db, "ROLLBACK TO SAVEPOINT import_row");
                execSql(m_db, "RELEASE SAVEPOINT import_row");
                outcome.notStored.append({row.sheetRow, e.message()});
            }
        }
        if (progress)
            progress(++done);
    }
    tx.commit();
    return outcome;
}

} // namespace vonu
