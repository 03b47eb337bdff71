/*
 * Provides one top-level window that edits the lookup table chosen by a List value. showList
 * fetches the single window and rebinds it. bindList builds a new LookupTableModel on the
 * customers database, sets its captions and the window title, and hands it to the grid. It deletes
 * the model it replaces only after that hand-over.
 */
#include "lookuplisteditor.h"

#include "lookupgrid.h"

#include "customers/store/lookuptablemodel.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/singlewindow.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace vonu {

LookupListEditor::LookupListEditor(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TB"));
    m_grid = new LookupGrid(this);
    auto *close = formwidgets::namedButton(QStringLiteral("Command1"), QStringLiteral("ออก"), this);
    // The pending cell edit, or a new row still being typed, is committed before the window
    // closes, so the close button does not drop it.
    connect(close, &QPushButton::clicked, this, [this] {
        m_grid->commitEdit();
        this->close();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(520, 420);
    centreOnScreen(this);
}

LookupListEditor *LookupListEditor::showList(List list)
{
    LookupListEditor *editor = showSingleWindow<LookupListEditor>();
    editor->bindList(list);
    return editor;
}

void LookupListEditor::bindList(List list)
{
    runTrapped([&] {
        using Table = LookupTableModel::Table;
        // Any value other than Groups or Statuses maps to the prefixes table.
        const Table table = list == List::Groups ? Table::Groups : list == List::Statuses ? Table::Statuses : Table::Prefixes;
        auto *model = new LookupTableModel(Database::customers(), table, this);
        switch (list) {
        case List::Groups:
            model->setCaptions({QStringLiteral("กลุ่มลูกค้า")});
            setWindowTitle(QStringLiteral("ตาราง กลุ่มลูกค้า"));
            break;
        case List::Statuses:
            model->setCaptions({QStringLiteral("สถานะลูกค้า")});
            setWindowTitle(QStringLiteral("ตาราง สถานะลูกค้า"));
            break;
        case List::Prefixes:
            model->setCaptions({QStringLiteral("คำนำหน้าชื่อ"), QStringLiteral("เพศ")});
            setWindowTitle(QStringLiteral("ตาราง คำนำหน้าชื่อ"));
            break;
        }
        // The grid moves to the new model before the old one is deleted, so it never points at a
        // freed model. On the first bind m_model is nullptr and the delete does nothing. If
        // anything before this line throws, runTrapped reports it and the grid keeps its earlier
        // model.
        m_grid->showModel(model);
        delete m_model;
        m_model = model;
        for (int c = 0; c < model->columnCount(); ++c)
            m_grid->setColumnWidth(c, twipsToPixelsX(2500, this));
    });
}

} // namespace vonu
