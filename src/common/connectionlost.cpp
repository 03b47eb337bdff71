#include "connectionlost.h"

#include <atomic>

namespace vonu {

namespace {
std::atomic<unsigned long long> commits{0};
} // namespace

void Commits::note()
{
    ++commits;
}

unsigned long long Commits::count()
{
    return commits.load();
}

QString unreachableText(const QString &place, bool onServer)
{
    if (!onServer)
        return QStringLiteral("เปิดฐานข้อมูลไม่ได้ (") + place
            + QStringLiteral(")\nตรวจว่าไฟล์ยังอยู่ที่เดิมและเครื่องนี้เข้าถึงได้ แล้วทำรายการนี้อีกครั้ง");
    return QStringLiteral("ติดต่อเครื่องแม่ข่ายฐานข้อมูลไม่ได้ (") + place
        + QStringLiteral(")\nตรวจว่าเครื่องแม่ข่ายเปิดอยู่ โปรแกรม PostgreSQL ทำงาน และสายเครือข่ายต่ออยู่ "
                         "แล้วทำรายการนี้อีกครั้ง ข้อมูลที่พิมพ์ไว้ยังอยู่ในหน้าจอ");
}

QString reopenedText(const QString &place)
{
    return QStringLiteral("การเชื่อมต่อกับฐานข้อมูล (") + place
        + QStringLiteral(") ขาดไประหว่างทำรายการ และต่อใหม่แล้ว\n"
                         "ตรวจข้อมูลในหน้าจอว่ารายการนี้บันทึกแล้วหรือยัง ก่อนทำรายการอีกครั้ง");
}

} // namespace vonu
