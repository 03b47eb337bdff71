/*
 * Shows the user-field lookup table in a grid in its own window, with its four columns captioned;
 * the save button commits the grid's open cell edit and closes the window. The model is created
 * inside runTrapped, so a failure there leaves the grid without a model.
 */
#include "userfieldeditor.h"

#include "lookupgrid.h"

#include "customers/store/lookuptablemodel.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vonu {

UserFieldEditor::UserFieldEditor(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("user_field"));
    setWindowTitle(QStringLiteral("User define Field"));
    m_grid = new LookupGrid(this);
    auto *save = formwidgets::namedButton(QStringLiteral("Command3"), QStringLiteral("จัดเก็บ"), this);
    connect(save, &QPushButton::clicked, this, [this] {
        m_grid->commitEdit();
        close();
    });
    auto *layout = new QVBoxLayout(this);
    // The field types of USER4 and USER5 are given only as this note; nothing here checks them.
    layout->addWidget(new QLabel(QStringLiteral(" Note:    USER4 is Numeric field   USER5 is Date field"), this));
    layout->addWidget(m_grid, 1);
    layout->addWidget(save, 0, Qt::AlignRight);
    runTrapped([this] {
        auto *model = new LookupTableModel(Database::customers(), LookupTableModel::Table::UserFields, this);
        model->setCaptions({QStringLiteral("USER#"), QStringLiteral("db_field"), QStringLiteral("field_index"),
                            QStringLiteral("USER FIELD NAME")});
        m_grid->showModel(model);
    });
    // The last column, the field name, takes up whatever width is left.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    resize(620, 300);
    centreOnScreen(this);
}

} // namespace vonu
