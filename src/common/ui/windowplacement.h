#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

namespace vonu {

// Every window opens inside its screen's available area, title bar included, so it can always be
// moved and closed by its title bar (installed once at start-up). As a window or dialog is shown,
// its geometry is fitted by fitFrame: a window that did not place itself is centred first.
class WindowPlacement : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Installs one filter on the application (once, however often it is called).
    static void install();

    // The frame the window manager puts around `window`: its own once it has one, else the
    // widest of the program's windows framed now (a window is framed only once it is on the
    // screen), else the last one seen, else a title bar and borders larger than most window
    // managers draw.
    static QMargins frameOf(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vonu
