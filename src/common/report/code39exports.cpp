// Code 39 through libzint as a module the program loads on the first barcode it draws, so that
// start-up does not load libzint and the libraries it pulls in.
#include "barcode.h"

#include <zint.h>

#include <algorithm>

#include <memory>

namespace vonu::report {

namespace {

Code39 zintCode39(const QString &data)
{
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    Code39 out;
    if (!symbol || data.isEmpty())
        return out;
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    const QByteArray text = data.toUpper().toUtf8();
    const int error = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char *>(text.constData()),
                                                        int(text.size()), 0);
    if (error >= ZINT_ERROR || !symbol->vector)
        return out;
    const zint_vector *v = symbol->vector;
    double top = v->height;
    double bottom = 0;
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next) {
        top = std::min(top, double(r->y));
        bottom = std::max(bottom, double(r->y + r->height));
    }
    const double height = bottom > top ? bottom - top : 1;
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next)
        out.bars.append(QRectF(r->x, (r->y - top) / height, r->width, r->height / height));
    out.width = v->width;
    return out;
}

} // namespace

} // namespace vonu::report

extern "C" Q_DECL_EXPORT void vonu_encode_code39(const QString &data, vonu::report::Code39 *code)
{
    *code = vonu::report::zintCode39(data);
}
