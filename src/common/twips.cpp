/*
 * Converts between twips (1440 to the inch) and pixels using a screen's logical DPI, one axis at a
 * time. The widget overloads pick the widget's screen, or the primary screen through screenOf, and
 * then call the screen overloads. With no screen at all, the pixel conversions assume 96 DPI,
 * while screenSizeTwips returns an empty size.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace vonu {

namespace {
// A null widget, or one not yet on a screen, falls back to the primary screen, which may itself be
// null.
const QScreen *screenOf(const QWidget *widget)
{
    const QScreen *s = widget ? widget->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}
} // namespace

int twipsToPixelsX(int twips, const QScreen *screen)
{
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // Rounded to the nearest pixel: at 96 DPI, 1440 twips is 96 pixels and 15 twips is exactly 1.
    return int(std::lround(twips * dpi / 1440.0));
}

int twipsToPixelsY(int twips, const QScreen *screen)
{
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return int(std::lround(twips * dpi / 1440.0));
}

int twipsToPixelsX(int twips, const QWidget *widget)
{
    return twipsToPixelsX(twips, screenOf(widget));
}

int twipsToPixelsY(int twips, const QWidget *widget)
{
    return twipsToPixelsY(twips, screenOf(widget));
}

QRect twipsToPixels(const QRect &twips, const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return {twipsToPixelsX(twips.x(), screen), twipsToPixelsY(twips.y(), screen), twipsToPixelsX(twips.width(), screen),
            twipsToPixelsY(twips.height(), screen)};
}

QSize screenSizeTwips(const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // The whole screen geometry is used, panels included, unlike the available area that
    // centreOnScreen uses.
    const QSize px = screen->geometry().size();
    return {int(std::lround(px.width() * 1440.0 / screen->logicalDotsPerInchX())),
            int(std::lround(px.height() * 1440.0 / screen->logicalDotsPerInchY()))};
}

void centreOnScreen(QWidget *window)
{
    const QScreen *s = screenOf(window);
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // Integer halves; a window larger than the area gets a position left of or above the area's
    // edge.
    window->move(area.left() + (area.width() - window->width()) / 2, area.top() + (area.height() - window->height()) / 2);
}

} // namespace vonu
