/*
 * An application-wide event filter makes Return or Enter, typed alone or on the keypad, click the
 * enabled, visible push button that receives the key. Buttons in dialogs are passed over. The
 * filter consumes the key, so nothing else acts on it.
 */
#include "enterpressesbutton.h"

#include "common/ui/applicationfilter.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace vonu {

void EnterPressesButton::install()
{
    installApplicationFilter<EnterPressesButton>();
}

bool EnterPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Any modifier other than the keypad flag, such as Shift+Enter, leaves the key to normal
    // handling.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto *button = qobject_cast<QPushButton *>(watched);
    // A button whose window is a QDialog is skipped, leaving Enter there to the dialog.
    if (!button || !button->isEnabled() || !button->isVisible() || qobject_cast<QDialog *>(button->window()))
        return false;
    if (key->isAutoRepeat()) // holding Enter down presses once
        return true;
    button->click();
    return true;
}

} // namespace vonu
