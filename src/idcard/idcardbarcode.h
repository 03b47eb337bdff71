#pragma once

#include <QImage>
#include <QString>

namespace vonu {

// The citizen ID as a Code 39 barcode (start and stop asterisks added by the encoder), black on
// white, one pixel a module, bars `barLength` pixels long, turned by 90 degrees anticlockwise so
// that it reads from the bottom upward. A null image when the text cannot be encoded.
QImage RotatedCode39(const QString &text, int barLength);

} // namespace vonu
