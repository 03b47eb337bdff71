/*
 * Answers, from the logged-in session's tools right, whether the tool windows may store changes
 * and whether they may open at all. A refusal hides and disables the storing buttons, or shows a
 * warning and has the window deleted.
 */
#include "toolright.h"

#include "common/ui/formwidgets.h"

#include "common/session.h"

#include "admin/accessright.h"
#include "common/messenger.h"

namespace vonu {

bool toolRightAllowsChanges()
{
    return AccessRight::mayChange(Session::login().rights.tool);
}

void offerChangesByToolRight(std::initializer_list<QWidget *> storingButtons)
{
    if (toolRightAllowsChanges())
        return;
    // Hidden and disabled: a hidden button can still be pressed by a program.
    for (QWidget *b : storingButtons)
        formwidgets::setOffered(b, false);
}

bool toolRightRefused()
{
    if (!AccessRight::menuDisables(Session::login().rights.tool))
        return false;
    showMessage(NoToolRightMessage, QStringLiteral("ข้อมูลข่าวสาร"), Message::Icon::Warning);
    return true;
}

bool toolRightLetsOpen(QWidget *window)
{
    if (!toolRightRefused())
        return true;
    // Deleted later, not at once: the caller is the window's own setVisible, which is still
    // running on this object.
    window->deleteLater();
    return false;
}

} // namespace vonu
