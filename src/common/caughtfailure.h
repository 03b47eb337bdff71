#pragma once

#include "failure.h"

#include <exception>
#include <new>

namespace vonu {

// The fault being handled, as the Failure an action boundary shows: itself when it is one;
// memory that ran out, any other exception (its own text in brackets) and anything else thrown,
// each said in Thai with what to do. Call only inside a catch handler.
inline Failure CaughtFailure()
{
    const QString kept = QStringLiteral(" งานนี้ถูกยกเลิก โปรแกรมยังทำงานต่อ และข้อมูลที่พิมพ์ไว้ยังอยู่");
    try {
        throw;
    } catch (const Failure &failure) {
        return failure;
    } catch (const std::bad_alloc &) {
        return Failure(QStringLiteral("หน่วยความจำของเครื่องไม่พอสำหรับงานนี้") + kept
                       + QStringLiteral(" ตรวจไฟล์ที่ใช้ (อาจเสียหรือใหญ่เกินไป) หรือปิดโปรแกรมอื่นแล้วลองอีกครั้ง"));
    } catch (const std::exception &e) {
        return Failure(QStringLiteral("เกิดข้อผิดพลาดในโปรแกรม (") + QString::fromLocal8Bit(e.what()) + u')' + kept
                       + QStringLiteral(" ลองอีกครั้ง หากยังเกิดอีกให้แจ้งผู้ดูแลระบบ"));
    } catch (...) {
        return Failure(QStringLiteral("เกิดข้อผิดพลาดที่ไม่รู้จักในโปรแกรม") + kept
                       + QStringLiteral(" ลองอีกครั้ง หากยังเกิดอีกให้แจ้งผู้ดูแลระบบ"));
    }
}

} // namespace vonu
