/*
 * Shows one penalty step table at a time in a grid over PenaltyStepModel, and keeps a refused cell
 * value typed until it is mended. PenaltyStepGrid sends each editor commit through store, which
 * calls the model's setData. A refusal marks the editor in m_refusedEditor, so closeEditor leaves
 * it open and gives it the focus again. showTable finishes the previous table before opening the
 * next. finishTable, also run on close, commits an open editor, drops a half-filled new line and
 * warns about days out of order or values out of bounds.
 */
#include "penaltytablewindow.h"

#include "penaltystepmodel.h"

#include "common/session.h"

#include "admin/accessright.h"
#include "admin/penaltysteplimits.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messenger.h"
#include "common/numbers.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vonu {

namespace {
const QString Caption = QStringLiteral("ตาราง อัตราค่าปรับ");
} // namespace

// Scans every cell and compares its widget with the editor. An editor that no longer has a cell
// gives an invalid index, which store treats as nothing to store.
QModelIndex PenaltyStepGrid::cellOf(const QWidget *editor) const
{
    for (int row = 0; row < model()->rowCount(); ++row)
        for (int column = 0; column < model()->columnCount(); ++column)
            if (indexWidget(model()->index(row, column)) == editor)
                return model()->index(row, column);
    return {};
}

bool PenaltyStepGrid::store(QWidget *editor)
{
    const QModelIndex cell = cellOf(editor);
    // Reads the editor's user property, the same value the delegate would commit, whatever kind of
    // editor it is.
    const QVariant typed = editor->property(editor->metaObject()->userProperty().name());
    // A refusal's message box takes the focus from the editor: the delegate must not commit it
    // again meanwhile, nor close it.
    editor->removeEventFilter(itemDelegate());
    // An editor with no cell counts as stored, so closing goes ahead.
    const bool stored = !cell.isValid() || model()->setData(cell, typed, Qt::EditRole);
    editor->installEventFilter(itemDelegate());
    return stored;
}

bool PenaltyStepGrid::commitOpenEditor()
{
    // With no editor open there is nothing to lose, so the table may be left.
    if (state() != EditingState)
        return true;
    // The cell editors are the viewport's visible children (closed ones wait there for deletion).
    for (QWidget *editor : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (editor->isHidden())
            continue;
        // A refused value keeps its editor open and focused and stops the loop, so leaving the
        // table is refused too.
        if (!store(editor)) {
            editor->setFocus();
            return false;
        }
        // The base closeEditor is called directly, past the refused-editor handling, because this
        // value was just stored.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

void PenaltyStepGrid::commitData(QWidget *editor)
{
    // The editor is remembered only when its value was refused, so the delegate's next closeEditor
    // call can tell it apart.
    m_refusedEditor = store(editor) ? nullptr : editor;
}

void PenaltyStepGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor != m_refusedEditor) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // A refused value stays typed in its cell, to be mended; the grid goes back to that cell.
    m_refusedEditor = nullptr;
    const QPersistentModelIndex cell = cellOf(editor);
    // The refocus is queued so that it runs after the view has finished ending the edit. By then
    // the editor may be gone or its value stored, and the checks inside cover both cases.
    QMetaObject::invokeMethod(
        this,
        [this, cell, editor = QPointer<QWidget>(editor)] {
            if (!editor || !cell.isValid() || cellOf(editor) != cell)
                return; // given up (Escape) or stored meanwhile
            if (currentIndex() != cell)
                setCurrentIndex(cell);
            editor->setFocus();
        },
        Qt::QueuedConnection);
}

void PenaltyStepGrid::keyPressEvent(QKeyEvent *event)
{
    auto *steps = qobject_cast<PenaltyStepModel *>(model());
    // Delete removes the current row only outside editing, only in an editable table, and only for
    // a stored row; the new line and all other keys go to QTableView.
    if (event->key() == Qt::Key_Delete && state() != EditingState && steps && steps->isEditable()) {
        const int row = currentIndex().row();
        if (row >= 0 && !steps->isNewRow(row)) {
            if (askYesNo(QStringLiteral("คุณต้องการลบ Record นี้ใช่หรือไม่")))
                steps->removeStep(row);
            // The key is used up whether or not the user agrees, so Delete on a stored row never
            // reaches the default handling.
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

PenaltyTableWindow::PenaltyTableWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Fee_table"));
    setWindowTitle(Caption);
    m_model = new PenaltyStepModel(this);
    m_grid = new PenaltyStepGrid;
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing start editing a cell at once.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                            | QAbstractItemView::EditKeyPressed);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto *order = new QLabel(QStringLiteral("ให้ใส่จำนวนวันจากน้อยไปหามาก"));
    auto *example = new QLabel(QStringLiteral("ตัวอย่าง ช่อง%ค่าปรับต่อปี : 10 หมายถึง 10% ต่อบี ของยอดค้าง"));
    example->setWordWrap(true);
    auto *exit = formwidgets::namedButton(QStringLiteral("Command1"), QStringLiteral("ออก"));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    WindowKeys::pressOnEscape(this, exit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(order);
    layout->addWidget(example);
    layout->addWidget(exit, 0, Qt::AlignRight);
    // Wide enough for the example caption plus a margin, and never below 460 pixels.
    resize(std::max(460, example->sizeHint().width() + 40), 380);
    centreOnScreen(this);
}

void PenaltyTableWindow::showTable(const QString &table, bool viewOnly)
{
    // The table switches whatever finishTable returns.
    if (!m_table.isEmpty())
        finishTable();
    // Editable only when the caller allows it and the login's blacklist right permits changes.
    const bool editable = !viewOnly && AccessRight::mayChange(Session::login().rights.blacklist);
    m_table = table;
    setWindowTitle(Caption + QStringLiteral(" : ") + table);
    // A read failure is reported by runTrapped. open has already emptied the grid, so the window
    // shows the new title over no rows.
    runTrapped([&] { m_model->open(PenaltyStepStore(Database::loan(), table), editable); });
    // Starts on the days cell of the first row, which is the new line when the table is empty and
    // editable.
    m_grid->setCurrentIndex(m_model->index(0, PenaltyStepModel::Duration));
}

bool PenaltyTableWindow::finishTable()
{
    // An open editor whose value is refused keeps the table open, and none of the checks below
    // run.
    if (!m_grid->commitOpenEditor())
        return false;
    // A half-given new line cannot be stored, so it is reported and dropped instead of blocking
    // the close.
    if (m_model->hasHalfNewRow()) {
        showMessage(QStringLiteral("แถวใหม่ไม่ได้จัดเก็บ เพราะต้องมีทั้งจำนวนวัน และ % ค่าปรับ ต่อปี"), {}, Message::Icon::Warning);
        m_model->clearNewRow();
    }
    // A read-only table needs no checks of its rows.
    if (!m_model->isEditable())
        return true;
    if (!PenaltyStepStore::durationsAscending(m_model->steps()))
        showMessage(QStringLiteral("ตาราง ") + m_table + QStringLiteral(" : ให้ใส่จำนวนวันจากน้อยไปหามาก"), {},
                    Message::Icon::Warning);
    // A value stored before the bounds were checked is named, to be mended or its row deleted.
    for (const StoredPenaltyStep &step : m_model->steps()) {
        const QString daysText = step.duration ? QString::number(*step.duration) : QString();
        // Each row is checked against the bounds alone, with no neighbours, because order was
        // checked above. Only the first failing row is reported.
        const auto days = PenaltyStepLimits::days(daysText, {}, {}, false);
        const auto percent = PenaltyStepLimits::percent(step.fee ? NumberText(*step.fee) : QString(), false);
        if (days && percent)
            continue;
        const QString row = QStringLiteral("ตาราง ") + m_table + QStringLiteral(" แถว ID ") + QString::number(step.id);
        // When the days pass, the refusal comes from the percent; otherwise it comes from the
        // days, even if both fail.
        const Refusal &refused = days ? percent.refusal() : days.refusal();
        showMessage(row + QStringLiteral(" : ") + refused.message, {}, Message::Icon::Warning);
        break;
    }
    return true;
}

void PenaltyTableWindow::closeEvent(QCloseEvent *event)
{
    // A cell whose value could not be stored keeps the window open, with the value still typed.
    if (finishTable())
        event->accept();
    else
        event->ignore();
}

} // namespace vonu
