#pragma once

#include "customerlist.h"

#include <QAbstractTableModel>

#include <exception>
#include <utility>

namespace vonu {

// The list grid's model: columns 0 to 48 of Customer with their captions, over a CustomerList
// (rows are read only when the grid shows them). Read only: the record boxes edit the rows.
//
// The grid asks for its rows while it draws, where nothing may be thrown: a row that cannot be
// read then (the database away) shows empty, and the model is unread. While it is, it shows
// only the rows already in memory and asks the database nothing, until its owner has read from
// the database again (markRead).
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

    // Whether rows were left empty because they could not be read, and why (the fault thrown).
    bool isUnread() const { return m_unread != nullptr; }
    std::exception_ptr unreadCause() const { return m_unread; }
    // The database answers again: the rows left empty are asked for anew.
    void markRead();
    // A read outside the drawing failed and its caller said why: the model reads nothing more
    // until markRead, and says nothing itself.
    void markUnread(std::exception_ptr cause)
    {
        if (!m_unread)
            m_unread = std::move(cause);
    }

signals:
    // The model became unread: rows the grid showed could not be read.
    void rowsUnread();

private:
    CustomerList &m_list;
    mutable std::exception_ptr m_unread;
};

} // namespace vonu
