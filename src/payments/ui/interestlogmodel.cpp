/*
 * Shows the run history as five read-only text columns. setEntries replaces the whole list under a
 * model reset, and data maps each Column to one field of InterestLogEntry.
 */
#include "interestlogmodel.h"

#include "common/dates.h"

namespace vonu {

void InterestLogModel::setEntries(std::vector<InterestLogEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int InterestLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int InterestLogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InterestLogModel::data(const QModelIndex &index, int role) const
{
    // Every cell is display text only; alignment and the other roles get nothing.
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const InterestLogEntry &e = m_entries[std::size_t(index.row())];
    switch (index.column()) {
    case Id:
        return QString::number(e.ID);
    case When:
        return ShortDate(e.when);
    case Who:
        return e.who;
    case Note:
        return e.note;
    // Reached only by Method, the run's interes_cal.
    default:
        return e.interes_cal;
    }
}

QVariant InterestLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The captions follow Column order and are built once, on the first call.
    static const QString captions[ColumnCount] = {QStringLiteral("ID"), QStringLiteral("วันที่ปรับ ดบ."), QStringLiteral("ผู้ปรับ"),
                                                  QStringLiteral("หมายเหตุ"), QStringLiteral("แบบ")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return captions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace vonu
