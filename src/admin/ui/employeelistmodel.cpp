/*
 * A flat table model over a list of employee records. setRecords replaces them all with a model
 * reset, while keep and drop change one row with the matching row signals, so views keep their
 * place. Rows are found by record key with a linear search in rowOf. The Admin column answers only
 * with a check state, and every other column only with display text.
 */
#include "employeelistmodel.h"

namespace vonu {

void EmployeeListModel::setRecords(QList<EmployeeStore::Record> records)
{
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

int EmployeeListModel::rowOf(qint64 key) const
{
    // The search is linear in the number of rows, and the first row with the key wins, so keys are
    // taken as unique.
    for (qsizetype i = 0; i < m_records.size(); ++i)
        if (m_records[i].key == key)
            return int(i);
    return -1;
}

int EmployeeListModel::keep(const EmployeeStore::Record &record)
{
    // An existing key has its row replaced and every column of it signalled. A new key goes last
    // whatever its code, and order is restored only by the next setRecords.
    if (const int row = rowOf(record.key); row >= 0) {
        m_records[row] = record;
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
        return row;
    }
    const int row = int(m_records.size());
    beginInsertRows({}, row, row);
    m_records.append(record);
    endInsertRows();
    return row;
}

void EmployeeListModel::drop(qint64 key)
{
    // An unknown key does nothing, so dropping the same key twice changes nothing the second time.
    const int row = rowOf(key);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_records.removeAt(row);
    endRemoveRows();
}

int EmployeeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

int EmployeeListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EmployeeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // at() needs index.row() to be within m_records; views ask only for rows that rowCount
    // reported.
    const Employee &e = m_records.at(index.row()).employee;
    // Admin gives no display text, so the view draws only a check box there.
    if (index.column() == Admin)
        return role == Qt::CheckStateRole ? QVariant(e.admin ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Code:
        return e.code;
    case Name:
        return e.name;
    case Password:
        return QStringLiteral("******");
    case Policy:
        return e.policy;
    case Card:
        return e.card;
    case Tool:
        return e.tool;
    case Blacklist:
        return e.blacklist;
    case Sp1:
        return e.sp1;
    case BK:
        return e.bk;
    case RS:
        return e.rs;
    }
    return {};
}

QVariant EmployeeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // One caption per Column, indexed by section in enum order; value() gives an empty QVariant
    // for a section past the list.
    static const QStringList captions = {
        QStringLiteral("รหัสพนักงาน"),        QStringLiteral("ชื่อ"),        QStringLiteral("รหัสผ่าน"),
        QStringLiteral("การลงสัญญา"),        QStringLiteral("การชำระคืน"), QStringLiteral("เครื่องมือ"),
        QStringLiteral("แก้สัญญาหลังเปิดแล้ว"),  QStringLiteral("Restore"),   QStringLiteral("ข้อมูลลูกค้า"),
        QStringLiteral("กำหนดรูปแบบรายงาน"), QStringLiteral("ช่องป้องกัน"),
    };
    return captions.value(section);
}

} // namespace vonu
