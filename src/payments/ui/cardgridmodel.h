#pragma once

#include "payments/cardrow.h"

#include <QAbstractTableModel>

#include <vector>

namespace vonu {

// The instalment card of the shown contract, one line per card row in pay_no order, twenty
// columns. Dates in the short date form, amounts as plain numbers; read only.
class CardGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        PayNo,
        PlanDate,
        PayDate,
        PaidTo,
        Receiver,
        BroughtIn,
        ReceiptNo,
        Principal,
        Interest,
        Fee,
        Penalty,
        Discount,
        TonYokma,
        IntYokma,
        FeeYokma,
        PlubYokma,
        FollowYokma,
        NetPay,
        Balance,
        Note,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<CardRow> rows);
    const std::vector<CardRow> &rows() const { return m_rows; }
    // The column's width in twips.
    static int widthTwips(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<CardRow> m_rows;
};

} // namespace vonu
