#pragma once

#include <QTableView>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vonu {

class PenaltyStepModel;

// The grid of the penalty table window: commits an edit in progress on demand, keeps a cell's
// editor open with what was typed when the value is refused, and deletes the selected row with
// the Delete key after a question.
class PenaltyStepGrid : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;
    // Stores what is typed in a cell that is still being edited; false (the message shown, the
    // editor left open) when the value was refused or could not be stored.
    bool commitOpenEditor();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QModelIndex cellOf(const QWidget *editor) const;
    // Stores what `editor` holds into its cell; false when the model refused it.
    bool store(QWidget *editor);

    QWidget *m_refusedEditor = nullptr; // its value was refused: it stays open
};

// "ตาราง อัตราค่าปรับ" (Fee_table): one penalty step table in a grid. Reached only through
// showPenaltyTable(), which checks the table's name.
class PenaltyTableWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PenaltyTableWindow(QWidget *parent = nullptr);

    // Shows `table` (one of the six), after storing what is pending on the table shown so far.
    // Read only when `viewOnly` or when the operator's Blacklist right is not "อนุญาต".
    void showTable(const QString &table, bool viewOnly);
    const QString &table() const { return m_table; }
    PenaltyStepModel *model() const { return m_model; }
    PenaltyStepGrid *grid() const { return m_grid; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Stores the open edit; tells the user about a half-filled new row (not stored), about days
    // that do not grow from row to row and about a stored value outside the bounds. False when
    // the open edit could not be stored.
    bool finishTable();

    PenaltyStepModel *m_model;
    PenaltyStepGrid *m_grid;
    QString m_table;
};

} // namespace vonu
