#pragma once

#include <QWidget>

class QComboBox;

namespace vonu {

class LookupGrid;
class LookupTableModel;

// "PostalCode" (caption "รหัสไปรษณีย์"): the postal-code table in a grid, narrowed by a province
// (Combo1) or a district (Combo2) under "กรอง"; "จัดเก็บ" stores the cell being edited and closes.
class PostalCodeEditor : public QWidget
{
    Q_OBJECT
public:
    explicit PostalCodeEditor(QWidget *parent = nullptr);

    LookupGrid *grid() const { return m_grid; }
    LookupTableModel *model() const { return m_model; }
    QComboBox *provinces() const { return m_provinces; }
    QComboBox *districts() const { return m_districts; }

    void provincePicked();
    void districtPicked();

private:
    LookupGrid *m_grid;
    LookupTableModel *m_model = nullptr;
    QComboBox *m_provinces; // Combo1
    QComboBox *m_districts; // Combo2
};

} // namespace vonu
