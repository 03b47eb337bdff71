#pragma once

#include "admin/store/penaltystepstore.h"

#include <QAbstractTableModel>

#include <optional>

namespace vonu {

// The grid of one penalty step table: ID, days, percent a year, in ID order. When editable, a
// change to a row is stored at once, and a last empty line takes a new row, which is stored as
// soon as both its days and its percent are given.
class PenaltyStepModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Id, Duration, Fee, ColumnCount };

    explicit PenaltyStepModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `store`'s table (reads its rows). Throws Failure / DbFailure when they cannot be read.
    void open(std::optional<PenaltyStepStore> store, bool editable);
    bool isEditable() const { return m_editable; }
    const QList<StoredPenaltyStep> &steps() const { return m_steps; }
    bool isNewRow(int row) const { return m_editable && row == m_steps.size(); }

    // Deletes a stored row; false (with a message shown) when the database refused.
    bool removeStep(int row);
    // Whether the new line holds a value that is not stored yet (only one of the two was given).
    bool hasHalfNewRow() const { return m_newDuration.has_value() != m_newFee.has_value(); }
    void clearNewRow();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A value the table cannot act on is refused with a message and stores nothing: days that are
    // not a whole number within the bounds or not between the days of the rows before and after
    // (in ID order), a percent outside its bounds, an emptied cell of a stored row
    // (PenaltyStepLimits). A value left as it was is accepted as it is.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    std::optional<qint64> storedDays(int row) const; // nothing beyond the stored rows

    std::optional<PenaltyStepStore> m_store;
    QList<StoredPenaltyStep> m_steps;
    bool m_editable = false;
    std::optional<qint64> m_newDuration;
    std::optional<double> m_newFee;
};

} // namespace vonu
