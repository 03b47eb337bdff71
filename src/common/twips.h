#pragma once

#include <QRect>
#include <QSize>

class QWidget;
class QScreen;

namespace vonu {

// Window geometry given in twips (1440 to the inch), converted with the screen's logical DPI.
int twipsToPixelsX(int twips, const QScreen *screen);
int twipsToPixelsY(int twips, const QScreen *screen);
int twipsToPixelsX(int twips, const QWidget *widget);
int twipsToPixelsY(int twips, const QWidget *widget);

// A rectangle in twips as pixels (the primary screen when none is given).
QRect twipsToPixels(const QRect &twips, const QScreen *screen = nullptr);
// The screen's size in twips (the primary screen when none is given).
QSize screenSizeTwips(const QScreen *screen = nullptr);

// Centres a top-level window on its screen.
void centreOnScreen(QWidget *window);

} // namespace vonu
