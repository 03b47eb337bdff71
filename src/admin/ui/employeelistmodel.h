#pragma once

#include "admin/employeestore.h"

#include <QAbstractTableModel>

namespace vonu {

// The users window's grid: every employee in code order. Passwords are never shown: the
// password column holds the same mask on every row.
class EmployeeListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Code, Name, Password, Policy, Card, Tool, Blacklist, Sp1, BK, RS, Admin, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRecords(QList<EmployeeStore::Record> records);
    const EmployeeStore::Record &record(int row) const { return m_records.at(row); }
    // The row of the employee with `key`, or -1.
    int rowOf(qint64 key) const;
    // Shows `record` as stored (one the window has just written): in the place of the row of its
    // key, else after the last row. Returns its row.
    int keep(const EmployeeStore::Record &record);
    // Takes the row of `key` away (an employee the window has just deleted), when it is there.
    void drop(qint64 key);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<EmployeeStore::Record> m_records;
};

} // namespace vonu
