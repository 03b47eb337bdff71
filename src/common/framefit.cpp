#include "framefit.h"

#include <algorithm>

namespace vonu {

QRect fitFrame(const QRect &client, const QMargins &frame, const QRect &area, const QSize &minimum)
{
    const QSize size = client.size().boundedTo(area.size().shrunkBy(frame)).expandedTo(minimum);
    const QSize outer = size.grownBy(frame);
    const QPoint wanted = client.topLeft() - QPoint(frame.left(), frame.top());
    // The right and bottom edges are pulled in first, so that the top-left corner wins.
    const int x = std::max(area.left(), std::min(wanted.x(), area.left() + area.width() - outer.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.top() + area.height() - outer.height()));
    return {QPoint(x + frame.left(), y + frame.top()), size};
}

} // namespace vonu
