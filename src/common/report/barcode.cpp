/*
 * Encodes through the barcode module's function. When that is missing, it logs the missing-module
 * message and returns an empty, invalid Code39.
 */
#include "barcode.h"

#include "common/programmodule.h"

#include <QDebug>

namespace vonu::report {

Code39 encodeCode39(const QString &data)
{
    Code39 code;
    const QString module = QStringLiteral("vonu_barcode");
    if (const auto encode = ProgramModule::function<void(const QString &, Code39 *)>(module, "vonu_encode_code39"))
        encode(data, &code);
    else
        qWarning().noquote() << ProgramModule::missingText(QStringLiteral("บาร์โค้ด"), module);
    return code;
}

} // namespace vonu::report
