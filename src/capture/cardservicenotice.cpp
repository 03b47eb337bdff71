/*
 * Routes card-service failures to the notice of the window whose poll is running. Current makes a
 * notice the report target and restores the previous one when destroyed, so nested scopes unwind
 * in order. report shows one message per notice, or a plain message at every call when none is
 * current.
 */
#include "cardservicenotice.h"

#include "common/messenger.h"

namespace vonu {

namespace {

CardServiceNotice *&current()
{
    static CardServiceNotice *notice = nullptr;
    return notice;
}

} // namespace

CardServiceNotice::Current::Current(CardServiceNotice &notice) : m_previous(current())
{
    current() = &notice;
}

CardServiceNotice::Current::~Current()
{
    current() = m_previous;
}

void CardServiceNotice::report(const QString &reason)
{
    CardServiceNotice *notice = current();
    if (!notice) {
        showMessage(QStringLiteral("Error loading DLL\r\n") + reason);
        return;
    }
    // m_said stays set for the notice's lifetime, so later failures in the same window are silent.
    if (notice->m_said)
        return;
    notice->m_said = true;
    showMessage(QStringLiteral("ติดต่อเครื่องอ่านบัตรประชาชนไม่ได้ (") + reason.trimmed()
                + QStringLiteral(")\nติดตั้งบริการอ่านบัตร PC/SC (แพ็กเกจ pcscd และไดรเวอร์ libccid) แล้วเปิดหน้าจอนี้ใหม่"
                                 " หรือถ้าไม่ใช้เครื่องอ่านบัตร ให้ตั้ง IDCardReader = False ใน vonu.ini"
                                 "\nหน้าจอนี้ยังใช้งานอย่างอื่นได้ตามปกติ"));
}

} // namespace vonu
