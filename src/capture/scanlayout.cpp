#include "scanlayout.h"

#include <cmath>

namespace vonu {

namespace {
// What the window keeps beside the picture: borders and the bar (width); title, menu and bar
// (height).
constexpr int SpareWidth = 100 + 255;
constexpr int SpareHeight = 400 + 255;
// Below the bars: the title and menu strips that the outer height counts.
constexpr int BelowBars = 800;
} // namespace

ScanLayout LayOutScan(QSize picture, QSize window, int vScrollWidth, int hScrollHeight)
{
    ScanLayout out;
    out.window = window;
    if (picture.width() + SpareWidth <= window.width())
        out.window.setWidth(picture.width() + SpareWidth);
    else
        out.hScrollShown = true;
    if (picture.height() + SpareHeight <= window.height())
        out.window.setHeight(picture.height() + SpareHeight);
    else
        out.vScrollShown = true;

    const int w = out.window.width();
    const int h = out.window.height();
    out.vScroll = QRect(w - vScrollWidth - 100, 0, vScrollWidth, h - hScrollHeight - BelowBars);
    out.hScroll = QRect(0, h - hScrollHeight - BelowBars, w - vScrollWidth - 100, hScrollHeight);
    out.corner = QPoint(out.hScroll.width(), out.vScroll.height());
    out.vStep = (picture.height() - (h - SpareHeight)) / 100.0;
    out.hStep = (picture.width() - (w - SpareWidth)) / 100.0;
    return out;
}

QPoint ScanPicturePosition(const ScanLayout &layout, int hValue, int vValue)
{
    return {int(std::lround(-layout.hStep * hValue)), int(std::lround(-layout.vStep * vValue))};
}

} // namespace vonu
