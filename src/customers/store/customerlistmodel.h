#pragma once

#include "customerlist.h"

#include <QAbstractTableModel>

namespace vonu {

// The list grid's model: columns 0 to 48 of Customer with their captions, over a CustomerList
// (rows are read only when the grid shows them). Read only: the record boxes edit the rows.
class CustomerListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int ColumnCount = 49;

    explicit CustomerListModel(CustomerList &list, QObject *parent = nullptr);

    // The caption of a column in the grid.
    static QString caption(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Call around a change of the list's rows.
    void beginChange() { beginResetModel(); }
    void endChange() { endResetModel(); }
    // A row's values changed (saved).
    void rowChanged(int position);

private:
    CustomerList &m_list;
};

} // namespace vonu
