#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace vonu {

// A window whose window on the screen another program destroyed (a window manager, a desktop
// tool) is let go by the program too (installed once at start-up, on X11). Qt takes no notice of
// such a destroy: the window would stay open to the program while showing nothing, and opening it
// again would show nothing until the program was restarted. It is hidden, its gone native window
// dropped, and then closed as its close box closes it. A close it refuses (a dialog of its own
// still open, changes the user keeps) leaves it hidden and whole: opening it again shows it.
class DestroyedWindowWatch : public QAbstractNativeEventFilter
{
public:
    // Installs one watch on the application (once, however often it is called).
    static void install();

    // What follows the destroy of `window`'s native window.
    static void letGo(QWidget *window);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};

} // namespace vonu
