#pragma once

#include <QWidget>

#include <initializer_list>

namespace vonu {

// The settings, company, users and printer windows change what they show only for a tools right
// of "อนุญาต"; with any other right (the tools menu stays open for every right but "ไม่อนุญาต")
// they open to look: their storing buttons are hidden and their saves store nothing.
bool toolRightAllowsChanges();
void offerChangesByToolRight(std::initializer_list<QWidget *> storingButtons);

} // namespace vonu
