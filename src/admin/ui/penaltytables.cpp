/*
 * Checks the name against the step tables before anything else, then records it as the session
 * hand-over's caller tag and brings the window from singleWindow to the front on that table.
 */
#include "penaltytables.h"

#include "penaltytablewindow.h"

#include "common/session.h"

#include "admin/store/penaltystepstore.h"

#include "common/messenger.h"
#include "common/singlewindow.h"

namespace vonu {

void showPenaltyTable(const QString &tableName, bool viewOnly)
{
    if (!PenaltyStepStore::isTable(tableName)) {
        showMessage(QStringLiteral("ไม่มีตารางค่าปรับชื่อ \"") + tableName + u'"', {}, Message::Icon::Critical);
        return;
    }
    Session::handOver().callerTag = tableName;
    PenaltyTableWindow *window = singleWindow<PenaltyTableWindow>();
    window->showTable(tableName, viewOnly);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vonu
