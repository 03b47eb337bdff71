#include "customertransfer.h"

#include "customerlist.h"
#include "customerlookup.h"
#include "customerstore.h"

#include "customers/customersave.h"
#include "customers/derivedcolumns.h"

#include "common/connectionlost.h"
#include "common/dates.h"
#include "common/failure.h"
#include "common/sqlquery.h"
#include "common/sqlstatement.h"

namespace vonu {

namespace {

// A customer row an import wrote: the columns, the values written and, for a row that was there
// before, the values it held.
struct WrittenRow
{
    qint64 id = 0;
    QStringList columns;
    QVariantList written;
    std::optional<QVariantList> before;
};

// Whether an import whose commit answer was lost is stored. All its rows share one fate, so the
// first row whose change shows tells: it holds what the import wrote, or what it held before (a
// new row: none). A row another workstation changed since tells nothing, nor one the import left
// as it was; an import that changed nothing is as stored.
std::optional<bool> importStored(const QSqlDatabase &db, const QList<WrittenRow> &rows)
{
    for (const WrittenRow &row : rows) {
        const bool holdsWritten = CustomerStore::rowHolds(db, row.id, row.columns, row.written);
        const bool holdsBefore = row.before ? CustomerStore::rowHolds(db, row.id, row.columns, *row.before)
                                            : !scalarSql(db, "SELECT 1 FROM Customer WHERE ID = ?", {row.id});
        if (holdsWritten != holdsBefore)
            return holdsWritten;
    }
    return true;
}

} // namespace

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
    QList<WrittenRow> written;
    int done = 0;
    for (const CustomerSheet::ImportRow &row : rows) {
        if (row.lacksCode() || CustomerCodeOf(row.code()).isEmpty()) {
            outcome.notStored.append({row.sheetRow, QStringLiteral("ไม่มีรหัสลูกค้าในคอลัมน์ A")});
        } else if (!row.unreadable.isEmpty()) {
            // Stored without them, the customer would lose what those cells hold unnoticed.
            outcome.notStored.append({row.sheetRow, row.unreadable.join(QStringLiteral("; "))});
        } else {
            // Each row on its own: one the database refuses leaves the others stored.
            execSql(m_db, "SAVEPOINT import_row");
            try {
                // The customer the lookup finds by this code keeps his own spelling of it.
                const QString code = CustomerCodeOf(row.code());
                std::optional<CustomerRow> stored = CustomerLookup::firstMatch(m_db, LookupKey::Code, code);
                const bool existed = stored.has_value();
                if (!existed)
                    stored = readCustomer(m_db, insertSql(m_db, "INSERT INTO Customer (C_code) VALUES (?)", {code}));
                if (!stored)
                    throw Failure(QStringLiteral("ไม่พบลูกค้ารหัส ") + code);
                const qint64 id = stored->id();
                const CustomerRow before = *stored;
                QStringList names;
                for (int column = 1; column < row.values.size(); ++column)
                    if (row.values.at(column) && columns.at(column) != u"C_code") {
                        names.append(columns.at(column));
                        stored->set(columns.at(column), *row.values.at(column));
                    }
                if (const QDate born = ParseStoredDate(stored->text(u"birthday")); born.isValid() && born > today)
                    throw Failure(FutureBirthdayRefusal(born).message);
                ComposeDerivedColumns(*stored, today);
                names.append(DerivedCustomerColumns());
                names.removeDuplicates();
                WrittenRow change{id, names, {}, std::nullopt};
                if (existed)
                    change.before.emplace();
                for (const QString &name : std::as_const(names)) {
                    change.written.append(stored->value(name));
                    if (existed)
                        change.before->append(before.value(name));
                }
                execSql(m_db, SqlStatement::withNames("UPDATE Customer SET {assignments} WHERE ID = ?", names, columns),
                        change.written + QVariantList{id});
                execSql(m_db, "RELEASE SAVEPOINT import_row");
                written.append(std::move(change));
                ++outcome.stored;
            } catch (const ConnectionLost &) {
                throw; // the transaction is gone with its connection
            } catch (const Failure &e) {
                execSql(m_db, "ROLLBACK TO SAVEPOINT import_row");
                execSql(m_db, "RELEASE SAVEPOINT import_row");
                outcome.notStored.append({row.sheetRow, e.message()});
            }
        }
        if (progress)
            progress(++done);
    }
    tx.commit({QStringLiteral("การนำเข้าลูกค้า %1 แถว").arg(outcome.stored),
               QStringLiteral("ลูกค้าในแฟ้มที่นำเข้าในหน้าจอลูกค้า ว่ามีข้อมูลตามแฟ้มแล้วหรือยัง"),
               [written](const QSqlDatabase &look) { return importStored(look, written); }});
    return outcome;
}

} // namespace vonu
