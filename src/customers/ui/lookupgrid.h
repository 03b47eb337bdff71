#pragma once

#include <QTableView>

namespace vonu {

class LookupTableModel;

// The grid of a lookup-list editor: edits cells of a LookupTableModel, deletes the selected rows
// with the Delete key (after asking), and shows what the database refused.
class LookupGrid : public QTableView
{
    Q_OBJECT
public:
    explicit LookupGrid(QWidget *parent = nullptr);
    // Shows `model` (owned by the caller); an earlier model is let go.
    void showModel(LookupTableModel *model);
    // Ends the edit of the current cell, storing it.
    void commitEdit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace vonu
