#pragma once

#include <QWidget>

namespace vonu {

class LookupGrid;
class LookupTableModel;

// "TB": the list editor of the customer groups, statuses and name prefixes. It edits whatever
// list its opener binds; one window serves all three, rebound by each menu entry.
class LookupListEditor : public QWidget
{
    Q_OBJECT
public:
    enum class List { Groups, Statuses, Prefixes };

    explicit LookupListEditor(QWidget *parent = nullptr);

    // Shows the editor (one window) and binds it to `list`: rows, column captions, window caption,
    // columns 2500 twips wide.
    static LookupListEditor *showList(List list);
    void bindList(List list);
    LookupGrid *grid() const { return m_grid; }

private:
    LookupGrid *m_grid;
    LookupTableModel *m_model = nullptr;
};

} // namespace vonu
