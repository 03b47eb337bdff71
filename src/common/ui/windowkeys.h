#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QWidget;

namespace vonu {

// Keys that work the same way in every window of the program (installed once at start-up):
// - Escape presses the exit button named by the nearest owner of the focused box (a panel shown
//   over a window, or the window itself), so it asks about unsaved changes wherever that button
//   asks; a window without an exit button names none and is closed as its close box does, as is
//   one whose exit buttons are all hidden in the state it is in (a read-only register).
//   A box that uses Escape itself (an open cell editor, a calendar) keeps it.
// - Tab leaves a grid for the next box instead of walking its cells, leaves a text box instead of
//   typing a tab into it, leaves a date box instead of stepping from its day to its month (the
//   arrows and typing move between those), and enters a group of exclusive options on its checked option (Tab again leaves the
//   group; the arrows move within).
// Typing into a date box is the box's own (DatePicker).
class WindowKeys : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Installs one filter on the application (once, however often it is called).
    static void install();

    // Escape in `owner` (a window, or a panel of one) presses `exit` when it is visible and enabled.
    static void pressOnEscape(QWidget *owner, QAbstractButton *exit);
    // Escape in `owner` presses the first of `exits` that is visible and enabled: a window whose
    // panels, shown over it, are left before the window itself is closed.
    static void pressFirstOnEscape(QWidget *owner, const QList<QAbstractButton *> &exits);
    // Escape closes `window`, which has no exit button of its own.
    static void closeOnEscape(QWidget *window);
    // As closeOnEscape unless the window named its exit button already: the rule for every window
    // the program opens (see singleWindow), so a window that names nothing still closes on Escape.
    static void closeOnEscapeByDefault(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vonu
