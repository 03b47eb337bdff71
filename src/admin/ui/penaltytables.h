#pragma once

#include <QString>

namespace vonu {

// Shows the penalty step table window on `tableName`, one of the six step tables; another name
// is refused with a message and runs no query. View only when `viewOnly` (the contract and
// payment windows), and always for a Blacklist right other than "อนุญาต". When the window is
// already open it stores the cell being edited and switches to `tableName`.
void showPenaltyTable(const QString &tableName, bool viewOnly);

} // namespace vonu
