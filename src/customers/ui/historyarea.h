#pragma once

#include <QWidget>

class QStandardItemModel;
class QTableView;

namespace vonu {

// The service history of the customer window ("ข้อมูลการเข้ารับบริการของลูกค้า"): the grid
// DataGrid2 of temp's rows for one customer, newest first, and the print button Command54.
class HistoryArea : public QWidget
{
    Q_OBJECT
public:
    explicit HistoryArea(QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    // Refills temp for the customer and shows its rows. Throws Failure.
    void refill(const QString &code);

signals:
    void printRequested();

private:
    QTableView *m_grid;
    QStandardItemModel *m_model;
};

} // namespace vonu
