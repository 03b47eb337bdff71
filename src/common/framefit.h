#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace vonu {

// Where a window opens so that all of it, its frame and title bar included, lies inside `area`
// (its screen's available area). `client` is the geometry its code asked for (inside the frame),
// `frame` what the window manager adds around it. A window larger than the area is made as large
// as the area, though no smaller than `minimum`; one that still does not fit keeps its title bar
// in the area's top-left corner. Returns the geometry inside the frame.
QRect fitFrame(const QRect &client, const QMargins &frame, const QRect &area, const QSize &minimum = {});

} // namespace vonu
