/*
 * Moves the focus along a list of widgets when Enter is pressed. One event filter, parented to the
 * first widget, is installed on each widget and on any editable combo box's line edit.
 */
#include "entermovesfocus.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace vonu {

void EnterMovesFocus::chain(const QList<QWidget *> &widgets)
{
    // A single box has nowhere to move, so no filter is made.
    if (widgets.size() < 2)
        return;
    auto *filter = new EnterMovesFocus(widgets.first());
    filter->m_widgets = widgets;
    for (QWidget *w : widgets) {
        w->installEventFilter(filter);
        if (const auto *list = qobject_cast<QComboBox *>(w); list && list->lineEdit())
            list->lineEdit()->installEventFilter(filter);
    }
}

bool EnterMovesFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // The last box is never matched, so Enter reaches it as usual.
    for (qsizetype i = 0; i + 1 < m_widgets.size(); ++i) {
        QWidget *w = m_widgets[i];
        const auto *list = qobject_cast<QComboBox *>(w);
        if (watched == w || (list && watched == list->lineEdit())) {
            // TabFocusReason, so the next box reacts as it would to Tab.
            m_widgets[i + 1]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace vonu
