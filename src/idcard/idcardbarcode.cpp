#include "idcardbarcode.h"

#include "common/report/barcode.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace vonu {

QImage RotatedCode39(const QString &text, int barLength)
{
    const report::Code39 code = report::encodeCode39(text);
    if (!code.isValid())
        return {};
    QImage flat(int(std::ceil(code.width)), barLength, QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        for (const QRectF &bar : code.bars)
            painter.fillRect(QRectF(bar.x(), 0, bar.width(), barLength), Qt::black);
    }
    // Anticlockwise on the screen: the first bar ends up at the bottom.
    return flat.transformed(QTransform().rotate(-90));
}

} // namespace vonu
