/*
 * Backs an editable grid over one lookup table. reload() reads each row's key and shown columns
 * into m_rows, and the Qt model methods serve them with a leading key column where showsKey() says
 * so. Tables that take new rows also get a trailing empty row, whose cells collect in m_newRow. An
 * edited cell is written at once through store(); the empty row is written whole by submit()
 * through insert(). Every write goes through tryStore(), which hands it to the window's runner or
 * reports the failure, and announces success through LookupWrites.
 */
#include "lookuptablemodel.h"
#include "lookupwrites.h"

#include "common/caughtfailure.h"
#include "common/failure.h"
#include "common/sqlquery.h"

#include <QSqlRecord>

namespace vonu {

using Table = LookupTableModel::Table;

LookupTableModel::LookupTableModel(const QSqlDatabase &db, Table table, QObject *parent)
    : QAbstractTableModel(parent), m_db(db), m_table(table)
{
    // The grid starts filled, and a reading failure throws out of the constructor just as it does
    // from any reload.
    reload();
}

QStringList LookupTableModel::valueColumns() const
{
    // This order must match the SELECT columns after the key in reload() and the positions that
    // store(), insert() and rowHolds() read from Row::values; for Prefixes, values[0] is pre_name
    // and values[1] is sex.
    switch (m_table) {
    case Table::Groups:
    case Table::Statuses:
        return {QStringLiteral("size")};
    case Table::Prefixes:
        return {QStringLiteral("pre_name"), QStringLiteral("sex")};
    case Table::PostalCodes:
        return {QStringLiteral("location_code"), QStringLiteral("Province"), QStringLiteral("District"),
                QStringLiteral("Sub_district"), QStringLiteral("Post_code")};
    case Table::UserFields:
        return {QStringLiteral("db_field"), QStringLiteral("field_index"), QStringLiteral("user_caption")};
    }
    return {};
}

void LookupTableModel::showProvince(const QString &province)
{
    // Filters matter only for PostalCodes; reload() ignores them for every other table.
    m_filter = Filter::Province;
    m_filterValue = province;
    reload();
}

void LookupTableModel::showDistrict(const QString &district)
{
    m_filter = Filter::District;
    m_filterValue = district;
    reload();
}

void LookupTableModel::showAll()
{
    m_filter = Filter::None;
    m_filterValue.clear();
    reload();
}

void LookupTableModel::reload()
{
    // Groups and Statuses both read a column named size from their own tables; only PostalCodes
    // falls through to the filter switch.
    const auto query = [this]() -> SqlQuery {
        switch (m_table) {
        case Table::Groups:
            return SqlQuery(m_db, "SELECT id, size FROM size ORDER BY id");
        case Table::Statuses:
            return SqlQuery(m_db, "SELECT id, size FROM status_cust ORDER BY id");
        case Table::Prefixes:
            return SqlQuery(m_db, "SELECT id, pre_name, sex FROM pre_name ORDER BY id");
        case Table::UserFields:
            return SqlQuery(m_db, "SELECT ID, db_field, field_index, user_caption FROM user_column ORDER BY ID");
        case Table::PostalCodes:
            break;
        }
        switch (m_filter) {
        case Filter::Province:
            return SqlQuery(m_db,
                            "SELECT ID, location_code, Province, District, Sub_district, Post_code FROM Post_code"
                            " WHERE Province = ? ORDER BY District, ID",
                            {m_filterValue});
        case Filter::District:
            return SqlQuery(m_db,
                            "SELECT ID, location_code, Province, District, Sub_district, Post_code FROM Post_code"
                            " WHERE District = ? ORDER BY District, ID",
                            {m_filterValue});
        case Filter::None:
            break;
        }
        return SqlQuery(m_db,
                        "SELECT ID, location_code, Province, District, Sub_district, Post_code FROM Post_code"
                        " ORDER BY Province, ID");
    };
    // Every row is read before the reset, so a query that throws leaves the grid showing its old
    // rows instead of a half-reset model.
    QList<Row> rows;
    SqlQuery q = query();
    while (q.next()) {
        const QSqlRecord r = q.record();
        // Column 0 of every SELECT is the key; the remaining columns become values in SELECT
        // order, which matches valueColumns().
        Row row{r.value(0).toLongLong(), {}};
        for (int i = 1; i < r.count(); ++i)
            row.values.append(r.value(i));
        rows.append(row);
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void LookupTableModel::setCaptions(const QStringList &captions)
{
    m_captions = captions;
    // Caption sections count the key column too, so the header is refreshed across every grid
    // column.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int LookupTableModel::rowCount(const QModelIndex &parent) const
{
    // Only top-level indexes have rows. The +1 is the trailing empty row, which UserFields lacks:
    // 3 stored prefixes give 4 grid rows.
    return parent.isValid() ? 0 : int(m_rows.size()) + (takesNewRows() ? 1 : 0);
}

int LookupTableModel::columnCount(const QModelIndex &parent) const
{
    // PostalCodes has 5 value columns plus the key, giving 6 grid columns; Prefixes has 2.
    return parent.isValid() ? 0 : int(valueColumns().size()) + (showsKey() ? 1 : 0);
}

QVariant LookupTableModel::data(const QModelIndex &index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid())
        return {};
    // The empty row reads from m_newRow, which stays shorter than the columns until setData
    // resizes it; QVariantList::value then yields an invalid variant, shown blank. Its key cell is
    // blank as well.
    if (index.row() >= m_rows.size()) {
        const int c = valueColumn(index.column());
        return c < 0 ? QVariant() : m_newRow.value(c);
    }
    const Row &row = m_rows.at(index.row());
    const int c = valueColumn(index.column());
    // c is negative only for grid column 0 of tables that show their key.
    return c < 0 ? QVariant(row.key) : row.values.at(c);
}

Qt::ItemFlags LookupTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the key column is read-only; the empty row's cells are editable like any others.
    if (index.isValid() && valueColumn(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant LookupTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section < m_rows.size() ? QVariant(section + 1) : QVariant(QStringLiteral("*"));
    // Captions that have been set take precedence over both the ID label and the column names.
    if (section < m_captions.size())
        return m_captions.at(section);
    if (showsKey() && section == 0)
        return QStringLiteral("ID");
    return valueColumns().value(valueColumn(section));
}

bool LookupTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int c = valueColumn(index.column());
    if (c < 0)
        return false;
    // Cells of the empty row are only gathered here; nothing is written to the table until
    // submit().
    if (index.row() == m_rows.size()) {
        if (!takesNewRows())
            return false;
        // Resizing on every cell keeps the list as long as the value columns, so any column can be
        // filled first.
        m_newRow.resize(valueColumns().size());
        m_newRow[c] = value;
        emit dataChanged(index, index);
        return true;
    }
    Row changed = m_rows.at(index.row());
    // An unchanged value counts as accepted, with no write and no announcement.
    if (changed.values.at(c) == value)
        return true;
    changed.values[c] = value;
    // The cell is named from its header caption, its 1-based row number and listName(), for the
    // texts the commit check carries.
    const QString cell = QStringLiteral("ช่อง ") + headerData(index.column(), Qt::Horizontal).toString()
        + QStringLiteral(" แถวที่ ") + QString::number(index.row() + 1) + QStringLiteral(" ของตาราง ") + listName();
    // The copy named changed is what gets written; m_rows takes it only after tryStore succeeds,
    // so a refused edit leaves the grid showing the stored value.
    const auto write = [&] {
        Transaction transaction(m_db);
        store(changed);
        // The commit receives a check that the row now holds every value of changed, for use when
        // the commit's answer is lost.
        transaction.commit(rowHolds(changed, QStringLiteral("การแก้ไข") + cell,
                                    cell + QStringLiteral(" ในหน้าจอที่เปิดใหม่ ว่าเป็น \"") + value.toString()
                                        + QStringLiteral("\" แล้วหรือยัง")));
    };
    if (!tryStore(write))
        return false;
    m_rows[index.row()] = changed;
    emit dataChanged(index, index);
    return true;
}

bool LookupTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // Only stored rows can be removed. The empty row at index m_rows.size() is refused, as are all
    // UserFields rows and any range running past the stored rows.
    if (parent.isValid() || !takesNewRows() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    const bool removed = tryStore([&] {
        Transaction tx(m_db);
        // All the deletes share one transaction, so either every row goes or none does.
        for (int i = row; i < row + count; ++i) {
            const qint64 key = m_rows.at(i).key;
            switch (m_table) {
            case Table::Groups:
                execSql(m_db, "DELETE FROM size WHERE id = ?", {key});
                break;
            case Table::Statuses:
                execSql(m_db, "DELETE FROM status_cust WHERE id = ?", {key});
                break;
            case Table::Prefixes:
                execSql(m_db, "DELETE FROM pre_name WHERE id = ?", {key});
                break;
            case Table::PostalCodes:
                execSql(m_db, "DELETE FROM Post_code WHERE ID = ?", {key});
                break;
            case Table::UserFields:
                break;
            }
        }
        // Named by what it deletes; a lost answer is looked up by its rows being gone.
        QVariantList keys;
        for (int i = row; i < row + count; ++i)
            keys << m_rows.at(i).key;
        const QString rows = count == 1 ? QString(u'"' + m_rows.at(row).values.value(0).toString() + u'"')
                                        : QString(QString::number(count) + QStringLiteral(" แถว"));
        tx.commit({QStringLiteral("การลบแถว ") + rows + QStringLiteral(" ออกจากตาราง ") + listName(),
                   QStringLiteral("ตาราง ") + listName() + QStringLiteral(" ในหน้าจอที่เปิดใหม่ ว่ายังมีแถวนั้นหรือไม่"),
                   [table = tableName(), keys](const QSqlDatabase &look) -> std::optional<bool> {
                       for (const QVariant &key : keys)
                           if (scalarSql(look, SqlStatement::withName("SELECT 1 FROM {name} WHERE id = ?", table, tableNames()), {key}))
                               return false;
                       return true;
                   }});
    });
    if (!removed)
        return false;
    // Rows leave the grid only after the delete is stored; row 2 with count 3 removes grid rows 2
    // to 4.
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

bool LookupTableModel::hasNewRow() const
{
    // A cell counts only when its text is non-empty, so a row whose cells were all cleared again
    // is not submitted.
    for (const QVariant &cell : m_newRow)
        if (!cell.toString().isEmpty())
            return true;
    return false;
}

bool LookupTableModel::submit()
{
    // With nothing typed there is nothing to store, so leaving an untouched empty row reports
    // success.
    if (!hasNewRow())
        return true;
    // This snapshot is compared below with what was stored. A row found stored from an earlier
    // attempt carries m_attempted, and when that differs, the cells typed since then stay in the
    // empty row.
    const QVariantList values = m_newRow;
    std::optional<Row> stored;
    const QString typed = QStringLiteral("แถว \"") + values.value(0).toString() + u'"';
    const auto write = [&] {
        // A new row whose outcome could not be told is looked for first: found, it is shown
        // stored (the boundary says so) and not added again.
        if (const std::optional<QVariant> made = m_unsettled.findStored(m_db)) {
            stored = Row{made->toLongLong(), m_attempted};
            return;
        }
        // The cells are recorded before the write runs, so a later submit can show the row of an
        // attempt whose outcome was not known.
        m_attempted = values;
        m_unsettled.run([&] {
            Transaction transaction(m_db);
            const qint64 key = insert(values);
            transaction.commit(rowHolds({key, values}, typed + QStringLiteral(" ที่เพิ่มในตาราง ") + listName(),
                                        QStringLiteral("ตาราง ") + listName() + QStringLiteral(" ในหน้าจอที่เปิดใหม่ ว่ามี") + typed
                                            + QStringLiteral(" แล้วหรือยัง")));
            stored = Row{key, values};
        });
    };
    // On false, both m_rows and m_newRow are left untouched, so the typed cells stay for
    // correcting.
    if (!tryStore(write) || !stored)
        return false;
    // The stored row takes its place above the new empty row; cells typed since a row found
    // stored was tried stay in the new row.
    const int row = int(m_rows.size());
    // The empty row keeps its index but now shows the stored row, hence the dataChanged below;
    // what is inserted is the fresh empty row at row + 1. With 3 stored rows the empty row was
    // index 3; afterwards rows 0 to 3 are stored and row 4 is empty.
    beginInsertRows({}, row + 1, row + 1);
    m_rows.append(*stored);
    if (stored->values == values)
        m_newRow.clear();
    endInsertRows();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

bool LookupTableModel::tryStore(const std::function<void()> &change)
{
    bool stored = false;
    // A runner decides success itself and reports its own failures. Without one, any exception is
    // turned into a Failure and emitted through failed().
    if (m_runWrite) {
        stored = m_runWrite(change);
    } else {
        try {
            change();
            stored = true;
        } catch (...) {
            const Failure e = CaughtFailure();
            emit failed(e.message());
        }
    }
    // Only stored writes are announced, so listeners never refresh after a refused write.
    if (stored)
        LookupWrites::announce(m_table);
    return stored;
}

void LookupTableModel::store(const Row &row)
{
    // v is indexed in valueColumns() order, so the Row must hold every value of its table.
    const QVariantList &v = row.values;
    switch (m_table) {
    case Table::Groups:
        execSql(m_db, "UPDATE size SET size = ? WHERE id = ?", {v[0], row.key});
        return;
    case Table::Statuses:
        execSql(m_db, "UPDATE status_cust SET size = ? WHERE id = ?", {v[0], row.key});
        return;
    case Table::Prefixes:
        execSql(m_db, "UPDATE pre_name SET pre_name = ?, sex = ? WHERE id = ?", {v[0], v[1], row.key});
        return;
    case Table::PostalCodes:
        execSql(m_db,
                "UPDATE Post_code SET location_code = ?, Province = ?, District = ?, Sub_district = ?, Post_code = ?"
                " WHERE ID = ?",
                {v[0], v[1], v[2], v[3], v[4], row.key});
        return;
    case Table::UserFields:
        execSql(m_db, "UPDATE user_column SET db_field = ?, field_index = ?, user_caption = ? WHERE ID = ?",
                {v[0], v[1], v[2], row.key});
        return;
    }
}

QString LookupTableModel::tableName() const
{
    // int(m_table) indexes tableNames(), so the Table enum and that list must keep the same order.
    return tableNames().at(int(m_table));
}

const QStringList &LookupTableModel::tableNames()
{
    // In the order of Table.
    static const QStringList names = {QStringLiteral("size"), QStringLiteral("status_cust"), QStringLiteral("pre_name"),
                                      QStringLiteral("Post_code"), QStringLiteral("user_column")};
    return names;
}

QString LookupTableModel::listName() const
{
    switch (m_table) {
    case Table::Groups:
        return QStringLiteral("กลุ่มลูกค้า");
    case Table::Statuses:
        return QStringLiteral("สถานะลูกค้า");
    case Table::Prefixes:
        return QStringLiteral("คำนำหน้าชื่อ");
    case Table::PostalCodes:
        return QStringLiteral("รหัสไปรษณีย์");
    case Table::UserFields:
        return QStringLiteral("User define Field");
    }
    return {};
}

LandedCheck LookupTableModel::rowHolds(const Row &row, const QString &what, const QString &whereToLook) const
{
    return {what, whereToLook,
            [table = tableName(), columns = valueColumns(), row](const QSqlDatabase &look) -> std::optional<bool> {
                return scalarSql(look,
                                 SqlStatement::withTableColumns("SELECT 1 FROM {name} WHERE id = ? AND {matches}", table,
                                                                tableNames(), columns, columns),
                                 QVariantList{row.key} + row.values)
                    .has_value();
            },
            row.key};
}

qint64 LookupTableModel::insert(const QVariantList &v)
{
    // The key returned here is the one submit() keeps as Row::key.
    switch (m_table) {
    case Table::Groups:
        return insertSql(m_db, "INSERT INTO size (size) VALUES (?)", {v[0]});
    case Table::Statuses:
        return insertSql(m_db, "INSERT INTO status_cust (size) VALUES (?)", {v[0]});
    case Table::Prefixes:
        return insertSql(m_db, "INSERT INTO pre_name (pre_name, sex) VALUES (?, ?)", {v[0], v[1]});
    case Table::PostalCodes:
        return insertSql(m_db,
                         "INSERT INTO Post_code (location_code, Province, District, Sub_district, Post_code)"
                         " VALUES (?, ?, ?, ?, ?)",
                         {v[0], v[1], v[2], v[3], v[4]});
    case Table::UserFields:
        break;
    }
    // Reached only for UserFields, whose grid has no empty row, so submit() never gets this far.
    throw Failure(QStringLiteral("ตารางนี้เพิ่มแถวไม่ได้"));
}

} // namespace vonu
