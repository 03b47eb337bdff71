#pragma once

#include <QString>
#include <QWidget>

#include <initializer_list>

namespace vonu {

// The settings, company, users and printer windows change what they show only for a tools right
// of "อนุญาต"; with any other right (the tools menu stays open for every right but "ไม่อนุญาต")
// they open to look: their storing buttons are hidden and disabled, and their saves store nothing.
bool toolRightAllowsChanges();
void offerChangesByToolRight(std::initializer_list<QWidget *> storingButtons);

// A tools right of "ไม่อนุญาต" keeps the windows it guards shut: the main menu disables their
// actions, and each such window asks here again as it is shown, since it may be reached another
// way. Refused: shows NoToolRightMessage, has `window` deleted and returns false (the window is
// then never shown). Call from the window's setVisible(true).
bool toolRightLetsOpen(QWidget *window);
bool toolRightRefused(); // the same check without a window (a report the right guards)
inline const QString NoToolRightMessage = QStringLiteral("รหัสนี้ไม่มีสิทธิ์ใช้ เครื่องมือ จึงเปิดหน้าจอนี้ไม่ได้ โปรดติดต่อผู้ดูแลระบบ");

} // namespace vonu
