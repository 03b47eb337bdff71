#pragma once

#include <QAbstractTableModel>
#include <QVariantList>

#include <vector>

namespace vonu {

// The interest window's contract list (DataGrid1): the unpaid rows a run will touch, one line
// each, in the columns of InterestListColumns. Amounts as plain numbers, dates in the short
// form; read only.
class InterestListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        PolicyNo,
        KuName,
        Amount,
        InterestRate,
        FeeRate,
        YodYokMa,
        Interest,
        Fee,
        TonYokma,
        IntYokma,
        FeeYokma,
        PlubYokma,
        FollowYokma,
        LastIntCal,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<QVariantList> rows);
    // The column's width in twips.
    static int widthTwips(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<QVariantList> m_rows;
};

} // namespace vonu
