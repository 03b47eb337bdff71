#pragma once

#include <QWidget>

namespace vonu {

class LookupGrid;
class LookupTableModel;

// "user_field" (caption "User define Field"): the captions of the five user-defined customer
// fields; rows are changed only, never added or deleted. "จัดเก็บ" stores and closes.
class UserFieldEditor : public QWidget
{
    Q_OBJECT
public:
    explicit UserFieldEditor(QWidget *parent = nullptr);
    LookupGrid *grid() const { return m_grid; }

private:
    LookupGrid *m_grid;
};

} // namespace vonu
