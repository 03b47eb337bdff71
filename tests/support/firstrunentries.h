#pragma once

#include "app/firstrunwindow.h"

#include <QLineEdit>

// Fills the first-run window as a new business would (the first employee "boss", password
// "Secret 1") and runs the set-up.
inline void runSetUpForBoss(vonu::FirstRunWindow *setup)
{
    setup->field("Text2")->setText(QStringLiteral("บริษัท ทดสอบ จำกัด"));
    setup->field("Text1")->setText(QStringLiteral("boss"));
    setup->field("Text4")->setText(QStringLiteral("สมชาย ใจดี"));
    setup->field("Text3")->setText(QStringLiteral("Secret 1"));
    setup->runSetUp();
}
