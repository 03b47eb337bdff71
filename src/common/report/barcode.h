#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace vonu::report {

// The bars of a Code 39 barcode (libzint), in modules: x from 0 to width, each bar the full
// height. Empty when the data cannot be encoded (Code 39 takes 0-9, A-Z, space and - . $ / + %;
// small letters are read as capitals).
struct Code39
{
    QList<QRectF> bars; // x and width in modules; y 0, height 1
    double width = 0;   // modules, quiet zones included
    bool isValid() const { return !bars.isEmpty(); }
};

Code39 encodeCode39(const QString &data);

} // namespace vonu::report
