#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

namespace vonu {

// Every window opens on the screen of the window it was opened from (its parent, else the active
// window), inside that screen's available area, title bar included, so it is in the clerk's sight
// and can always be moved and closed by its title bar (installed once at start-up). As a window or
// dialog is shown, a window its code placed on another screen is moved to the same place on that
// one, a window that did not place itself is centred on it, and its geometry is fitted by fitFrame.
class WindowPlacement : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Installs one filter on the application (once, however often it is called).
    static void install();

    // The frame the window manager puts around `window`: its own once it has one, else the one
    // last seen around a window of its kind, fixed-size or resizable (FrameMemory).
    static QMargins frameOf(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vonu
