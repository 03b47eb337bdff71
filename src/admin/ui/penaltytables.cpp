#include "penaltytables.h"

#include "common/messenger.h"

namespace vonu {

void showPenaltyTable(const QString &, bool)
{
    showMessage(QStringLiteral("หน้าจอนี้ยังไม่มีในรุ่นนี้"));
}

} // namespace vonu
