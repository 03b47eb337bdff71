/*
 * Ties the panel's enabled state to its visibility on each show or hide.
 */
#include "offeredframe.h"

namespace vonu {

void OfferedFrame::setVisible(bool visible)
{
    setEnabled(visible);
    QFrame::setVisible(visible);
}

} // namespace vonu
