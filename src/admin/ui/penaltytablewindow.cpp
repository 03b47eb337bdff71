#include "penaltytablewindow.h"

#include "penaltystepmodel.h"

#include "common/session.h"

#include "admin/accessright.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messenger.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QVBoxLayout>

namespace vonu {

namespace {
const QString Caption = QStringLiteral("ตาราง อัตราค่าปรับ");
} // namespace

bool PenaltyStepGrid::commitOpenEditor()
{
    if (state() != EditingState)
        return true;
    // The cell editors are the viewport's visible children (closed ones wait there for deletion);
    // the grid opens an editor only on its current cell.
    for (QWidget *editor : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (editor->isHidden())
            continue;
        const QVariant typed = editor->property(editor->metaObject()->userProperty().name());
        if (!model()->setData(currentIndex(), typed, Qt::EditRole)) {
            editor->setFocus();
            return false;
        }
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

void PenaltyStepGrid::keyPressEvent(QKeyEvent *event)
{
    auto *steps = qobject_cast<PenaltyStepModel *>(model());
    if (event->key() == Qt::Key_Delete && state() != EditingState && steps && steps->isEditable()) {
        const int row = currentIndex().row();
        if (row >= 0 && !steps->isNewRow(row)) {
            if (askYesNo(QStringLiteral("คุณต้องการลบ Record นี้ใช่หรือไม่")))
                steps->removeStep(row);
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
    resize(std::max(460, example->sizeHint().width() + 40), 380);
    centreOnScreen(this);
}

void PenaltyTableWindow::showTable(const QString &table, bool viewOnly)
{
    if (!m_table.isEmpty())
        finishTable();
    const bool editable = !viewOnly && AccessRight::mayChange(Session::login().rights.blacklist);
    m_table = table;
    setWindowTitle(Caption + QStringLiteral(" : ") + table);
    runTrapped([&] { m_model->open(PenaltyStepStore(Database::loan(), table), editable); });
    m_grid->setCurrentIndex(m_model->index(0, PenaltyStepModel::Duration));
}

bool PenaltyTableWindow::finishTable()
{
    if (!m_grid->commitOpenEditor())
        return false;
    if (m_model->hasHalfNewRow()) {
        showMessage(QStringLiteral("แถวใหม่ไม่ได้จัดเก็บ เพราะต้องมีทั้งจำนวนวัน และ % ค่าปรับ ต่อปี"), {}, Message::Icon::Warning);
        m_model->clearNewRow();
    }
    if (m_model->isEditable() && !PenaltyStepStore::durationsAscending(m_model->steps()))
        showMessage(QStringLiteral("ตาราง ") + m_table + QStringLiteral(" : ให้ใส่จำนวนวันจากน้อยไปหามาก"), {},
                    Message::Icon::Warning);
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
