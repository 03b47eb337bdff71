#include "toolright.h"

#include "common/session.h"

#include "admin/accessright.h"

namespace vonu {

bool toolRightAllowsChanges()
{
    return AccessRight::mayChange(Session::login().rights.tool);
}

void offerChangesByToolRight(std::initializer_list<QWidget *> storingButtons)
{
    if (toolRightAllowsChanges())
        return;
    for (QWidget *b : storingButtons)
        b->hide();
}

} // namespace vonu
