#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace vonu {

// The check digit of a 13-character national ID: sum of the first twelve digits weighted 13 down
// to 2 (any other character counts 0), r = sum mod 11, the last digit of 11 - r. 'X' when the
// text is not 13 characters long.
QChar IdCheckDigit(const QString &id);

// What the "Check" button finds: correct only for exactly 13 ASCII digits whose last one is the
// check digit.
enum class CitizenIdCheck { Correct, Incorrect, WrongLength };
CitizenIdCheck CheckCitizenId(const QString &id);

// The messages the check shows, in order: a wrong length gets "ใส่ไม่ครบ 13 หลัก" and then
// "เลขบัตรประชาชน ไม่ถูกต้อง".
QStringList CitizenIdMessages(CitizenIdCheck check);

} // namespace vonu
