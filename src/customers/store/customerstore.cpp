/*
 * Implements the Customer table's writes, each inside one Transaction whose commit is given a
 * description and, where it can, a probe that re-reads the row through rowHolds to learn whether a
 * write whose commit answer was lost was stored. New rows start with a placeholder code and take
 * their number code from giveNumberCode in the same transaction. save checks the row's current
 * RowStamp against the one the window read, and checks the code against other customers, before it
 * writes. Value lists follow the order of the column list SqlStatement expands, with the key
 * appended last for WHERE ID = ?.
 */
#include "customerstore.h"

#include "customerlist.h"
#include "customerlookup.h"

#include "customers/customernames.h"
#include "customers/derivedcolumns.h"

#include "common/dates.h"
#include "common/messagetitles.h"
#include "common/preparedsql.h"
#include "common/sqlstatement.h"
#include "common/sqlquery.h"

namespace vonu {

namespace {

// The columns the customer window writes: every column but the key and those it never shows.
const QStringList &keptColumns()
{
    // Built once on first use: the table's column list in its own order, with each of the four
    // names removed wherever it appears.
    static const QStringList names = [] {
        QStringList n = CustomerRow::columns();
        for (const char *notKept : {"ID", "C_income", "Spare1", "C_point"})
            n.removeAll(QLatin1StringView(notKept));
        return n;
    }();
    return names;
}

// The customer row `id` as a write leaves it: `columns` hold `values`. What it made is the row.
LandedCheck customerHolds(const QString &what, qint64 id, const QString &code, const QStringList &columns,
                          const QVariantList &values)
{
    // The probe captures id, columns and values by value, so it can run after this function
    // returns, on whatever connection the commit passes it.
    return {what, QStringLiteral("ลูกค้ารหัส ") + code + QStringLiteral(" ในหน้าจอลูกค้า"),
            [id, columns, values](const QSqlDatabase &db) -> std::optional<bool> {
                return CustomerStore::rowHolds(db, id, columns, values);
            },
            id};
}

// A new customer's row, holding `code`.
LandedCheck newCustomer(qint64 id, const QString &code)
{
    // Only C_code is probed: the new row counts as stored when row `id` holds the code it was
    // given.
    return customerHolds(QStringLiteral("ลูกค้าใหม่รหัส ") + code, id, code, {QStringLiteral("C_code")}, {code});
}

// The refusal of a code another customer holds, naming that customer.
Refusal codeHeld(const QString &code, const CustomerRow &holder)
{
    // The prefix, first name and surname make the name; when they give nothing, the parenthesis is
    // left out. HeldCode lets a caller tell this refusal from "changed-elsewhere".
    const QString name = PartyFullName(holder.text(u"C_prename"), holder.text(u"C_name"), holder.text(u"C_Sname"));
    return {QStringLiteral("รหัสลูกค้า ") + code + QStringLiteral(" ซ้ำกับลูกค้ารหัส ") + holder.text(u"C_code")
                + (name.isEmpty() ? QString() : QStringLiteral(" (") + name + u')')
                + QStringLiteral(" ลูกค้าแต่ละรายต้องมีรหัสของตัวเอง จึงยังไม่ได้จัดเก็บการแก้ไขนี้"
                                 " กรุณาแก้รหัสลูกค้าให้ไม่ซ้ำกับรายอื่นแล้วจัดเก็บอีกครั้ง"),
            CustomerStore::HeldCode, ErrorTitle};
}

// The code a new customer `id` is given: his key as text, or, when another customer already holds
// that as a code (typed for him, or given by an import), the next number no customer holds as a
// code. Written into his row, inside the caller's transaction.
QString giveNumberCode(const QSqlDatabase &db, qint64 id)
{
    // Example: new key 57, and another customer already holds "57" as a code: 58 is tried next,
    // then 59, until no other customer holds it. The new row itself is excluded by passing its id,
    // so its placeholder code never counts.
    qint64 number = id;
    while (CustomerLookup::codeHeld(db, QString::number(number), id))
        ++number;
    const QString code = QString::number(number);
    execSql(db, "UPDATE Customer SET C_code = ? WHERE ID = ?", {code, id});
    return code;
}

} // namespace

const QString CustomerStore::HeldCode = QStringLiteral("C_code-held");

bool CustomerStore::rowHolds(const QSqlDatabase &db, qint64 id, const QStringList &columns, const QVariantList &values)
{
    // {matches} is filled with a condition for each column, bound after the key, so `values` must
    // pair with `columns` in order. COUNT(*) always yields one row, which is 1 only when row `id`
    // exists and matches all of them; a deleted row gives 0.
    return scalarSql(db,
                     SqlStatement::withNames("SELECT COUNT(*) FROM Customer WHERE ID = ? AND {matches}", columns,
                                             CustomerRow::columns()),
                     QVariantList{id} + values)
               ->toInt()
        == 1;
}

CustomerRow CustomerStore::add()
{
    Transaction tx(m_db);
    // The placeholder 'New' is replaced by giveNumberCode before the commit, so no committed row
    // keeps it.
    const qint64 id = insertSql(m_db, "INSERT INTO Customer (C_code, city_call) VALUES ('New', '0')");
    const QString code = giveNumberCode(m_db, id);
    // Read inside the transaction, so the returned row includes the number code just written.
    CustomerRow stored = *readCustomer(m_db, id);
    tx.commit(newCustomer(id, code));
    return stored;
}

qint64 CustomerStore::addBare(LookupKey key, const QString &value)
{
    Transaction tx(m_db);
    // Example: "  A12 " becomes "A12". A code of blanks alone becomes empty and takes the
    // number-code branch below.
    const QString typedCode = key == LookupKey::Code ? CustomerCodeOf(value) : QString();
    // Another workstation may have given the code since the lookup: that customer is the one.
    if (!typedCode.isEmpty())
        if (const std::optional<CustomerRow> holder = CustomerLookup::otherWithCode(m_db, typedCode, 0))
            return holder->id();
    qint64 id = 0;
    switch (key) {
    case LookupKey::Code:
        id = insertSql(m_db, "INSERT INTO Customer (C_code) VALUES (?)", {typedCode});
        break;
    case LookupKey::FirstName:
        id = insertSql(m_db, "INSERT INTO Customer (C_name) VALUES (?)", {value});
        break;
    case LookupKey::CitizenId:
        id = insertSql(m_db, "INSERT INTO Customer (C_ID) VALUES (?)", {value});
        break;
    }
    // A typed code is already in the row from the INSERT; only a first-name or citizen-ID row
    // needs a number code.
    const QString code = typedCode.isEmpty() ? giveNumberCode(m_db, id) : typedCode;
    tx.commit(newCustomer(id, code));
    return id;
}

std::optional<Refusal> CustomerStore::save(const CustomerRow &row, const RowStamp &asRead, CustomerRow *stored)
{
    // A code is stored without the blanks around it, which the screen does not show.
    const QString code = CustomerCodeOf(row.text(u"C_code"));
    // Values are in keptColumns order with the key last, matching {assignments} and then WHERE ID
    // = ?. A null C_code stays null instead of becoming the trimmed text.
    QVariantList values;
    for (const QString &column : keptColumns())
        values.append(column == u"C_code" && !row.value(column).isNull() ? QVariant(code) : row.value(column));
    values.append(row.id());
    Transaction tx(m_db);
    // A row deleted meanwhile throws Failure rather than returning a Refusal, since there is
    // nothing left to save into.
    const std::optional<CustomerRow> now = readCustomer(m_db, row.id());
    if (!now)
        throw Failure(QStringLiteral("ไม่พบลูกค้ารายนี้แล้ว (อาจถูกลบจากเครื่องอื่น): รหัส ") + row.text(u"C_code"));
    // Any column that differs from what the window read refuses the whole save; nothing has been
    // written yet.
    if (RowStamp::of(now->values()) != asRead)
        return Refusal{QStringLiteral("ข้อมูลลูกค้ารหัส ") + now->text(u"C_code")
                           + QStringLiteral(" ถูกแก้ไขหลังจากที่หน้าจอนี้อ่านข้อมูลไว้"
                                            " จึงยังไม่ได้จัดเก็บการแก้ไขนี้"),
                       QStringLiteral("changed-elsewhere"), ErrorTitle};
    // A code the customer already had stays, even one an earlier version gave two customers.
    if (!code.isEmpty() && !SameCustomerCode(code, now->text(u"C_code")))
        if (const std::optional<CustomerRow> holder = CustomerLookup::otherWithCode(m_db, code, row.id()))
            return codeHeld(code, *holder);
    // Reached only after both checks pass. Every kept column is assigned, changed or not.
    execSql(m_db,
            SqlStatement::withNames("UPDATE Customer SET {assignments} WHERE ID = ?", keptColumns(), CustomerRow::columns()),
            values);
    // Without the key, `values` pairs one to one with keptColumns for the probe.
    values.removeLast(); // the key
    if (stored)
        *stored = *readCustomer(m_db, row.id());
    tx.commit(customerHolds(QStringLiteral("การแก้ไขลูกค้ารหัส ") + code, row.id(), code, keptColumns(), values));
    return std::nullopt;
}

void CustomerStore::remove(const QList<qint64> &ids)
{
    Transaction tx(m_db);
    PreparedSql remove(m_db, "DELETE FROM Customer WHERE ID = ?");
    for (const qint64 id : ids)
        remove.run({id});
    // The count is of the keys given, including any that matched no row; a DELETE that matches
    // nothing is no error.
    tx.commit({QStringLiteral("การลบลูกค้า %1 ราย").arg(ids.size())});
}

void CustomerStore::recomputeAges(const QDate &today)
{
    Transaction tx(m_db);
    QList<std::pair<qint64, QDate>> born;
    {
        // The read is collected and its query closed when the block ends, before any UPDATE runs
        // on the same connection.
        SqlQuery q(m_db, "SELECT ID, birthday FROM Customer WHERE birthday IS NOT NULL AND birthday <> ''");
        while (q.next())
            born.append(
                {q.value(QStringLiteral("ID")).toLongLong(), ParseStoredDate(q.value(QStringLiteral("birthday")).toString())});
    }
    PreparedSql update(m_db, "UPDATE Customer SET C_age = ?, month_birth = ? WHERE ID = ?");
    for (const auto &[id, birthday] : born)
        if (birthday.isValid()) {
            const AgeColumns ages = AgeColumnsOf(birthday, today);
            update.run({ages.age, ages.month, id});
        }
    tx.commit({QStringLiteral("การปรับปรุงอายุของลูกค้า %1 ราย").arg(born.size())});
}

void CustomerStore::correctAddresses(const QList<qint64> &ids)
{
    Transaction tx(m_db);
    PreparedSql update(m_db, "UPDATE Customer SET city_call = ?, Full_address1 = ?, Full_address2 = ?, Spare3 = ? WHERE ID = ?");
    for (const qint64 id : ids) {
        // A customer deleted meanwhile is skipped; the count in the description is of all keys
        // given.
        std::optional<CustomerRow> row = readCustomer(m_db, id);
        if (!row)
            continue;
        // Recomposed in the row in memory; only the four columns it produces are written back.
        ComposeAddressLines(*row);
        update.run({row->value(u"city_call"), row->value(u"Full_address1"), row->value(u"Full_address2"),
                    row->value(u"Spare3"), id});
    }
    tx.commit({QStringLiteral("การจัดบรรทัดที่อยู่ใหม่ของลูกค้า %1 ราย").arg(ids.size())});
}

std::optional<CustomerRow> CustomerStore::findByCitizenId(const QString &citizenId) const
{
    // Exact equality on C_ID, and the lowest key among equal IDs, then the full row is read by
    // that key.
    const std::optional<QVariant> id = scalarSql(m_db, "SELECT ID FROM Customer WHERE C_ID = ? ORDER BY ID LIMIT 1", {citizenId});
    return id ? readCustomer(m_db, id->toLongLong()) : std::nullopt;
}

CustomerRow CustomerStore::storeCardHolder(const QString &citizenId, const QList<std::pair<QString, QVariant>> &changes,
                                           const QDate &today)
{
    Transaction tx(m_db);
    std::optional<CustomerRow> row = findByCitizenId(citizenId);
    if (!row) {
        const qint64 id = insertSql(m_db, "INSERT INTO Customer (C_code, C_ID, city_call) VALUES ('New', ?, '0')", {citizenId});
        // Its result is not needed here: the code is taken from the row read back below.
        giveNumberCode(m_db, id);
        row = readCustomer(m_db, id);
        if (!row)
            throw Failure(QStringLiteral("เพิ่มลูกค้าไม่สำเร็จ"));
    }
    QStringList columns;
    for (const auto &[column, value] : changes) {
        row->set(column, value);
        // The canonical spelling from CustomerRow::columns() is kept, so the UPDATE and the probe
        // use the table's own names.
        columns.append(CustomerRow::columns().at(CustomerRow::indexOf(column)));
    }
    // With no matching Post_code row, zip keeps its current value, which is still written back
    // below.
    const std::optional<QVariant> zip = scalarSql(m_db, "SELECT Post_code FROM Post_code WHERE District = ? AND Sub_district = ?",
                                                  {row->text(u"C_Ampor"), row->text(u"C_tumbol")});
    if (zip)
        row->set(u"zip", *zip);
    // Runs after the changes and zip are set, so the derived columns follow them.
    ComposeDerivedColumns(*row, today);
    columns << QStringLiteral("zip") << DerivedCustomerColumns();
    // Keeps the first of each name, so a column that is both changed and derived is assigned once.
    columns.removeDuplicates();

    QVariantList values;
    for (const QString &column : std::as_const(columns))
        values.append(row->value(column));
    values.append(row->id());
    execSql(m_db, SqlStatement::withNames("UPDATE Customer SET {assignments} WHERE ID = ?", columns, CustomerRow::columns()),
            values);
    values.removeLast(); // the key
    const QString code = row->text(u"C_code");
    tx.commit(customerHolds(QStringLiteral("ข้อมูลจากบัตรของลูกค้ารหัส ") + code, row->id(), code, columns, values));
    return *row;
}

} // namespace vonu
