/*
 * Shows the postal-code lookup table in a grid in its own window, with two editable boxes, filled
 * from the lookup store, that narrow it by province or by district. Picking a province refills the
 * district box with that province's districts and narrows the model to the province; picking a
 * district narrows it to the district. The save button commits the grid's open edit before
 * closing. The model is built inside runTrapped, so when that fails m_model stays null and both
 * pick handlers do nothing.
 */
#include "postalcodeeditor.h"

#include "lookupgrid.h"
#include "valuebox.h"

#include "customers/store/lookupstore.h"
#include "customers/store/lookuptablemodel.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vonu {

PostalCodeEditor::PostalCodeEditor(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PostalCode"));
    setWindowTitle(QStringLiteral("รหัสไปรษณีย์"));
    m_grid = new LookupGrid(this);
    m_provinces = newValueBox(this, QStringLiteral("Combo1"), 16);
    m_districts = newValueBox(this, QStringLiteral("Combo2"), 16);
    auto *save = formwidgets::namedButton(QStringLiteral("Command3"), QStringLiteral("จัดเก็บ"), this);
    connect(save, &QPushButton::clicked, this, [this] {
        m_grid->commitEdit();
        close();
    });
    connect(m_provinces, &QComboBox::activated, this, &PostalCodeEditor::provincePicked);
    connect(m_districts, &QComboBox::activated, this, &PostalCodeEditor::districtPicked);

    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("กรอง"), this));
    filter->addWidget(m_provinces, 1);
    filter->addWidget(m_districts, 1);
    filter->addStretch(1);
    filter->addWidget(save);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(m_grid, 1);

    // A failure while building the model or the box lists is trapped here; m_model then stays
    // null, which provincePicked and districtPicked check before touching it.
    runTrapped([this] {
        m_model = new LookupTableModel(Database::customers(), LookupTableModel::Table::PostalCodes, this);
        m_model->setCaptions({QStringLiteral("ID"), QStringLiteral("location_code"), QStringLiteral("จังหวัด"),
                              QStringLiteral("อำเภอ/เขต"), QStringLiteral("ตำบล/แขวง"), QStringLiteral("รหัสไปรษณีย์")});
        m_grid->showModel(m_model);
        const LookupStore lookups(Database::customers());
        m_provinces->addItems(lookups.provinces());
        m_districts->addItems(lookups.allDistricts());
        // Both boxes start with empty text, so no province or district appears picked until the
        // user picks one.
        m_provinces->setEditText(QString());
        m_districts->setEditText(QString());
    });
    // Widths in pixels: the ID column 60, location_code 110, and the four name and code columns
    // 170 each.
    m_grid->setColumnWidth(0, 60);
    for (int c = 1; c < 6; ++c)
        m_grid->setColumnWidth(c, c == 1 ? 110 : 170);
    resize(900, 640);
    move(x(), twipsToPixelsY(300, this)); // the top edge at 300 twips; the left edge as it is
}

void PostalCodeEditor::provincePicked()
{
    runTrapped([this] {
        if (!m_model)
            return;
        const QString province = m_provinces->currentText();
        // Cleared first, or the province's districts would be appended to the full district list.
        m_districts->clear();
        m_districts->addItems(LookupStore(Database::customers()).districts(province));
        // The district text is emptied so the box shows no district from before; the model then
        // narrows by province only.
        m_districts->setEditText(QString());
        m_model->showProvince(province);
    });
}

// Only the grid is narrowed; the province box and its text are left as they are.
void PostalCodeEditor::districtPicked()
{
    runTrapped([this] {
        if (m_model)
            m_model->showDistrict(m_districts->currentText());
    });
}

} // namespace vonu
