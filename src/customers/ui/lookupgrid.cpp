#include "lookupgrid.h"

#include "customers/store/lookuptablemodel.h"

#include "common/actionboundary.h"
#include "common/messenger.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>

namespace vonu {

LookupGrid::LookupGrid(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("DataGrid1"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
}

void LookupGrid::showModel(LookupTableModel *model)
{
    setModel(model);
    // Each write is an action of the window: once more after a lost connection, said as every
    // action says it.
    model->setWriteRunner([](const std::function<void()> &write) { return runTrapped(write); });
    // A new row typed across its cells is stored once the user leaves it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [model](const QModelIndex &current, const QModelIndex &previous) {
                if (previous.isValid() && previous.row() == model->rowCount() - 1 && current.row() != previous.row())
                    model->submit();
            });
}

void LookupGrid::commitEdit()
{
    // Moving the current cell away closes its editor, which keeps the text.
    const QModelIndex current = currentIndex();
    setCurrentIndex({});
    if (model())
        model()->submit();
    setCurrentIndex(current);
}

void LookupGrid::hideEvent(QHideEvent *event)
{
    commitEdit();
    QTableView::hideEvent(event);
}

void LookupGrid::keyPressEvent(QKeyEvent *event)
{
    auto *lookup = qobject_cast<LookupTableModel *>(model());
    if (event->key() == Qt::Key_Delete && lookup && lookup->takesNewRows() && state() != EditingState) {
        QList<int> rows;
        for (const QModelIndex &i : selectionModel()->selectedRows())
            if (i.row() < lookup->rowCount() - 1)
                rows.append(i.row());
        if (!rows.isEmpty()
            && askYesNo(QStringLiteral("ต้องการลบ ") + QString::number(rows.size()) + QStringLiteral(" แถวที่เลือกหรือไม่"))) {
            std::sort(rows.begin(), rows.end(), std::greater<>());
            for (const int r : rows)
                lookup->removeRows(r, 1);
        }
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace vonu
