/*
 * A table model over the rows of one penalty step table, with an extra new line at the end when it
 * is editable. open replaces the store and reads its rows again. setData checks each typed value
 * through PenaltyStepLimits and writes a stored row's change straight to the store. For the new
 * line, it holds the days and percent in m_newDuration and m_newFee until both are given, then
 * adds the row and starts an empty new line. Store failures are caught by runTrapped, and the
 * model then keeps its previous rows.
 */
#include "penaltystepmodel.h"

#include "admin/penaltysteplimits.h"

#include "common/actionboundary.h"
#include "common/messenger.h"
#include "common/numbers.h"

namespace vonu {

namespace {

// Refusals carry no title here, so showMessage gets an empty one.
void refuse(const Refusal &refusal)
{
    showMessage(refusal.message, {}, Message::Icon::Warning);
}

} // namespace

void PenaltyStepModel::open(std::optional<PenaltyStepStore> store, bool editable)
{
    // The first reset clears everything before reading. If steps() throws, the view shows the new
    // store's editability over no rows instead of the old table's rows.
    beginResetModel();
    m_store = std::move(store);
    m_editable = editable;
    m_newDuration.reset();
    m_newFee.reset();
    m_steps.clear();
    endResetModel();
    if (!m_store)
        return;
    // Rows are read outside the reset pair, so a throw here never leaves a reset half open.
    QList<StoredPenaltyStep> steps = m_store->steps();
    beginResetModel();
    m_steps = std::move(steps);
    endResetModel();
}

bool PenaltyStepModel::removeStep(int row)
{
    // The new line (row equal to the stored count) and rows out of range are refused, and so is
    // any removal from a read-only table.
    if (!m_editable || row < 0 || row >= m_steps.size())
        return false;
    // The row leaves the model only after the store has deleted it; on a failure the row stays.
    const bool removed = runTrapped([&] { m_store->remove(m_steps[row].id); });
    if (removed) {
        beginRemoveRows({}, row, row);
        m_steps.removeAt(row);
        endRemoveRows();
    }
    return removed;
}

void PenaltyStepModel::clearNewRow()
{
    m_newDuration.reset();
    m_newFee.reset();
    // The new line exists only when the table is editable, so only then is there a row to repaint.
    if (m_editable)
        emit dataChanged(index(int(m_steps.size()), Duration), index(int(m_steps.size()), Fee));
}

std::optional<qint64> PenaltyStepModel::storedDays(int row) const
{
    // Example: storedDays(-1) for the first row, or the new line's own row, gives no bound. A
    // stored row with no days gives none either.
    return row >= 0 && row < m_steps.size() ? m_steps[row].duration : std::nullopt;
}

int PenaltyStepModel::rowCount(const QModelIndex &parent) const
{
    // Example: 3 stored steps give 4 rows when editable, the fourth being the new line.
    return parent.isValid() ? 0 : int(m_steps.size()) + (m_editable ? 1 : 0);
}

int PenaltyStepModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PenaltyStepModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int row = index.row();
    // The new line shows only what has been typed into it so far; its ID cell stays empty.
    if (isNewRow(row)) {
        if (index.column() == Duration && m_newDuration)
            return QString::number(*m_newDuration);
        if (index.column() == Fee && m_newFee)
            return NumberText(*m_newFee);
        return {};
    }
    const StoredPenaltyStep &step = m_steps.at(row);
    switch (index.column()) {
    case Id:
        return QString::number(step.id);
    case Duration:
        return step.duration ? QString::number(*step.duration) : QString();
    case Fee:
        return step.fee ? NumberText(*step.fee) : QString();
    }
    return {};
}

QVariant PenaltyStepModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // The vertical header marks the new line with an asterisk and gives stored rows no text.
    if (orientation == Qt::Vertical)
        return isNewRow(section) ? QStringLiteral("*") : QVariant();
    switch (section) {
    case Id:
        return QStringLiteral("ID");
    case Duration:
        return QStringLiteral("จำนวนวัน");
    case Fee:
        return QStringLiteral("% ค่าปรับ ต่อปี");
    }
    return {};
}

Qt::ItemFlags PenaltyStepModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // ID is never editable. Other cells are editable only when the table opened editable, and that
    // includes the new line.
    if (m_editable && index.isValid() && index.column() != Id)
        f |= Qt::ItemIsEditable;
    return f;
}

bool PenaltyStepModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString();
    // Comparing with the shown text means a cell the user only passed through is accepted, even a
    // stored value that no longer meets the bounds.
    if (text == data(index, Qt::EditRole).toString())
        return true; // as it was: nothing to store or to check
    const int row = index.row();
    // A stored row keeps both its values; the new line may be left empty until both are given.
    const bool isStored = !isNewRow(row);
    // The new line starts from whichever half was already given, so the second value completes the
    // same step.
    StoredPenaltyStep step = isStored ? m_steps.at(row) : StoredPenaltyStep{.duration = m_newDuration, .fee = m_newFee};
    if (index.column() == Duration) {
        // The days must grow from row to row: the new line follows the last stored row.
        const auto days = PenaltyStepLimits::days(text, storedDays(row - 1), isStored ? storedDays(row + 1) : std::nullopt,
                                                    isStored);
        if (!days) {
            refuse(days.refusal());
            return false;
        }
        step.duration = *days;
    } else {
        const auto percent = PenaltyStepLimits::percent(text, isStored);
        if (!percent) {
            refuse(percent.refusal());
            return false;
        }
        step.fee = *percent;
    }

    // A stored row changes in the model only after the store accepts the update; if the update
    // throws, the cell keeps its old value.
    if (isStored) {
        if (!runTrapped([&] { m_store->update(step); }))
            return false;
        m_steps[row] = step;
        emit dataChanged(index, index);
        return true;
    }
    // The half-given step is kept in the model although it is not stored, so hasHalfNewRow can
    // tell when the table is left.
    m_newDuration = step.duration;
    m_newFee = step.fee;
    emit dataChanged(index, index);
    if (!m_newDuration || !m_newFee)
        return true;
    // Both values given: the row is stored and a fresh new line follows it.
    qint64 id = 0;
    // If adding throws, the typed values stay on the new line for another try.
    if (!runTrapped([&] { id = m_store->add(*m_newDuration, *m_newFee); }))
        return false;
    const int stored = int(m_steps.size());
    beginInsertRows({}, stored, stored);
    m_steps.append({.id = id, .duration = m_newDuration, .fee = m_newFee});
    m_newDuration.reset();
    m_newFee.reset();
    endInsertRows();
    // The fresh new line now sits one row below the appended step; repainting its cells clears the
    // values that just moved into the stored row.
    emit dataChanged(this->index(stored + 1, Duration), this->index(stored + 1, Fee));
    return true;
}

} // namespace vonu
