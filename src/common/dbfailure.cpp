/*
 * Builds the Thai lock-wait messages and the LockWait exception that carries one. The exception
 * keeps the place on its own, so callers can name the database without reading it out of the
 * message.
 */
#include "dbfailure.h"

namespace vonu {

LockWait::LockWait(const QString &place, int number) : DbFailure(Database::lockWaitText(place), number), m_place(place)
{
}

namespace Database {

QString lockWaitText(const QString &place)
{
    return QStringLiteral("อีกเครื่องหนึ่งยังทำรายการค้างไว้ไม่เสร็จ และกันข้อมูลนี้ไว้ชั่วคราว จึงยังทำรายการนี้ไม่ได้ในขณะนี้ (") + place
        + QStringLiteral(")\nรายการนี้ยังไม่ได้บันทึกสิ่งใด ข้อมูลที่พิมพ์ไว้ยังอยู่ในหน้าจอ รอประมาณหนึ่งนาทีแล้วทำรายการนี้อีกครั้ง");
}

QString lockHeldText(const QString &place)
{
    return QStringLiteral("อีกเครื่องหนึ่งยังทำรายการค้างไว้ไม่เสร็จ และกันข้อมูลไว้ชั่วคราว (") + place + u')';
}

} // namespace Database
} // namespace vonu
