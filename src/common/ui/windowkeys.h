#pragma once

#include <QDateTimeEdit>
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace vonu {

// Keys that work the same way in every window of the program (installed once at start-up):
// - Escape presses the exit button named by the nearest owner of the focused box (a panel shown
//   over a window, or the window itself), so it asks about unsaved changes wherever that button
//   asks; a window without an exit button names none and is closed as its close box does.
//   A box that uses Escape itself (an open cell editor, a calendar) keeps it.
// - Tab leaves a grid for the next box instead of walking its cells, leaves a text box instead of
//   typing a tab into it, leaves a date box instead of stepping from its day to its month (the
//   arrows and typing move between those), and enters a group of exclusive options on its checked option (Tab again leaves the
//   group; the arrows move within).
// - Digits typed into a date box fill the day, month or year the cursor stands in, wherever the
//   click put the cursor (Qt refuses a digit put between the digits of a section), and a date
//   typed as the box shows it, separators included ("01/07/2026"), gives that date.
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

private:
    void typeIntoDate(QDateTimeEdit *box);
    // True for a separator typed just after a digit filled its section (to be dropped).
    bool separatorAfterFullSection(QDateTimeEdit *box, const QKeyEvent &key);

    // The date box and section the last digit went into: the next digit there continues it.
    QPointer<QDateTimeEdit> m_typingIn;
    QDateTimeEdit::Section m_typingSection = QDateTimeEdit::NoSection;
};

} // namespace vonu
