#pragma once

#include "common/landedcheck.h"
#include "common/sqlquery.h"
#include "common/sqlstatement.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace vonu {

// The grid of a lookup-list editor: the rows of one lookup table with its shown columns. An edit
// of a stored row is stored as soon as a cell is left. When the table takes new rows, the grid
// ends with an empty row: what is typed into its cells is held there and stored as one row, whole,
// by submit() (the grid calls it when the row is left, Enter is pressed or the editor closes).
// Reading throws Failure; an edit, addition or deletion that the database refuses is reported
// (see setWriteRunner) and leaves the rows as stored (a refused new row keeps its cells for
// correcting). A changed cell and a new row are each a transaction whose lost answer is looked up
// by the row (Transaction::commit): found stored, the grid shows it stored. Each stored write is
// announced through LookupWrites.
class LookupTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Table {
        Groups,      // size: size
        Statuses,    // status_cust: size
        Prefixes,    // pre_name: pre_name, sex
        PostalCodes, // Post_code: ID, location_code, Province, District, Sub_district, Post_code
        UserFields,  // user_column: ID, db_field, field_index, user_caption (no adding, no deleting)
    };

    LookupTableModel(const QSqlDatabase &db, Table table, QObject *parent = nullptr);

    Table table() const { return m_table; }
    bool takesNewRows() const { return m_table != Table::UserFields; }

    // Postal codes only: the rows of one province (ordered by district) or of one district of
    // any province; nothing for every row (ordered by province).
    void showProvince(const QString &province);
    void showDistrict(const QString &district);
    void showAll();

    // Reads the rows anew.
    void reload();
    // The grid's column captions, in column order (the column names until set).
    void setCaptions(const QStringList &captions);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    // Stores the new row typed so far, if any of its cells holds text; false when refused.
    bool submit() override;

    // Runs each write of the model and says what went wrong: false when it failed. The grid that
    // shows the model runs them at its window's action boundary; until one is set, a failure is
    // reported by failed().
    using WriteRunner = std::function<bool(const std::function<void()> &write)>;
    void setWriteRunner(WriteRunner runner) { m_runWrite = std::move(runner); }

signals:
    void failed(const QString &message);

private:
    bool tryStore(const std::function<void()> &change);
    // The last row holds typed cells not stored yet.
    bool hasNewRow() const;
    struct Row
    {
        qint64 key = 0;
        QVariantList values; // the shown columns after the key
    };
    // Columns of the table after its key, as the grid shows them; the key column shows first for
    // postal codes and user fields.
    QStringList valueColumns() const;
    bool showsKey() const { return m_table == Table::PostalCodes || m_table == Table::UserFields; }
    int valueColumn(int gridColumn) const { return gridColumn - (showsKey() ? 1 : 0); }
    void store(const Row &row);
    qint64 insert(const QVariantList &values);
    // The table's name, and the list's as the user knows it.
    static const QStringList &tableNames();
    QString tableName() const;
    QString listName() const;
    // How a write of `row` whose answer was lost is looked up: the row holds its values.
    LandedCheck rowHolds(const Row &row, const QString &what, const QString &whereToLook) const;

    QSqlDatabase m_db;
    Table m_table;
    enum class Filter { None, Province, District } m_filter = Filter::None;
    QString m_filterValue;
    QStringList m_captions;
    QList<Row> m_rows;
    QVariantList m_newRow; // the cells typed into the last row, until submit()
    UnsettledWrite m_unsettled; // a new row whose outcome could not be told
    QVariantList m_attempted;   // the cells that row was tried with
    WriteRunner m_runWrite;
};

} // namespace vonu
