/*
 * A read-only table model of the logged interest runs. The window hands it the store's log through
 * setEntries and reads entries() back to find the date of the run chosen in the history.
 */
#pragma once

#include "payments/store/interestrunstore.h"

#include <QAbstractTableModel>

#include <vector>

namespace vonu {

// The interest window's run history (DataGrid2): one line per logged run, oldest first.
class InterestLogModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The order here is also the order of the captions array in headerData.
    enum Column { Id, When, Who, Note, Method, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setEntries(std::vector<InterestLogEntry> entries);
    const std::vector<InterestLogEntry> &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<InterestLogEntry> m_entries;
};

} // namespace vonu
