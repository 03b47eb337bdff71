#pragma once

class QWidget;
class QScreen;

namespace vonu {

// Window geometry given in twips (1440 to the inch), converted with the screen's logical DPI.
int twipsToPixelsX(int twips, const QScreen *screen);
int twipsToPixelsY(int twips, const QScreen *screen);
int twipsToPixelsX(int twips, const QWidget *widget);
int twipsToPixelsY(int twips, const QWidget *widget);

// Centres a top-level window on its screen.
void centreOnScreen(QWidget *window);

} // namespace vonu
