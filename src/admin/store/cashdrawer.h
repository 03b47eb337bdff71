#pragma once

#include <QString>

#include <optional>

namespace vonu::CashDrawer {

// The serial device of a cash drawer's port number as typed, "1" to "16" (COM1 is /dev/ttyS0);
// nothing for any other text.
std::optional<QString> devicePath(const QString &port);

// Opens the drawer on that port by sending it 21 zeros. Every failure (no such port, no
// device, nothing listening) is ignored, as the drawer test does.
void open(const QString &port);

} // namespace vonu::CashDrawer
