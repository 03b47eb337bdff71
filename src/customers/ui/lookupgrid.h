#pragma once

#include <QTableView>

namespace vonu {

class LookupTableModel;

// The grid of a lookup-list editor: edits cells of a LookupTableModel, stores a new row once the
// user leaves it (or presses Enter in it), deletes the selected rows with the Delete key (after
// asking), and shows what the database refused.
class LookupGrid : public QTableView
{
    Q_OBJECT
public:
    explicit LookupGrid(QWidget *parent = nullptr);
    // Shows `model` (owned by the caller); an earlier model is let go.
    void showModel(LookupTableModel *model);
    // Ends the edit of the current cell, storing it, and stores a new row typed so far.
    void commitEdit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Closing the editor stores what was typed, as leaving the row does.
    void hideEvent(QHideEvent *event) override;
};

} // namespace vonu
