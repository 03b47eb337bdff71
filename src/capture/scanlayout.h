#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vonu {

// The scanning window's own layout, in twips: the window (outer size) shrinks to the picture when
// the picture fits, and shows a scroll bar in each direction where it does not.
struct ScanLayout
{
    QSize window;              // the window's outer size after the layout
    bool hScrollShown = false; // HScroll1
    bool vScrollShown = false; // VScroll1
    QRect hScroll;             // HScroll1, from the window's top-left
    QRect vScroll;             // VScroll1
    QPoint corner;             // Picture2, the square where the two bars meet
    // How far the picture moves per unit of a bar (the bars run from 0 to 100); 0 when it fits.
    double hStep = 0;
    double vStep = 0;
};

// picture: Image1's size; window: the window's outer size; the bars' thickness as they are.
ScanLayout LayOutScan(QSize picture, QSize window, int vScrollWidth, int hScrollHeight);

// Where the picture stands for the bars' values: left = -hStep × h, top = -vStep × v.
QPoint ScanPicturePosition(const ScanLayout &layout, int hValue, int vValue);

} // namespace vonu
