/*
 * Turns a double-click on the label into its doubleClicked signal, accepting the event.
 */
#include "doubleclicklabel.h"

#include <QMouseEvent>

namespace vonu {

void DoubleClickLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    event->accept();
}

} // namespace vonu
