#pragma once

#include <QString>

namespace vonu {

// The titles of the system's message boxes, written once.
inline const QString ErrorTitle = QStringLiteral("พบข้อผิดพลาด");
inline const QString InfoTitle = QStringLiteral("ข้อมูลข่าวสาร");

} // namespace vonu
