#pragma once

#include <QObject>

class QWidget;

namespace vonu {

// A window is never closed under a modal dialog open over it, in the whole program (installed
// once at start-up). The code that opened the dialog still runs below the dialog's event loop;
// a window closed meanwhile (a screen reader pressing its exit button, a program) was deleted
// there, taking the dialog and that code's objects with it. Such a close is refused and the
// dialog brought to the front, where the user finishes it first.
class ModalCloseGuard : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Installs one filter on the application (once, however often it is called).
    static void install();

    // The modal dialog that keeps `window` from being closed: an application-modal one, or one
    // opened from the window, shown and other than the window; nullptr when none. A window opened
    // from the dialog itself is above it, not under it, and the dialog in front (the last modal one
    // opened) is under none: its own buttons always close it.
    static QWidget *dialogOver(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vonu
