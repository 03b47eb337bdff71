#include "common/ui/windowkeys.h"

#include "common/ui/applicationfilter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>

namespace vonu {

namespace {

const QString EscapeActionName = QStringLiteral("escapeAction");

// What Escape does in its owner: press the button, or close the window when there is none.
class EscapeAction : public QObject
{
public:
    // No buttons: Escape closes the owner's window.
    EscapeAction(QWidget *owner, const QList<QAbstractButton *> &exits) : QObject(owner), m_closes(exits.isEmpty())
    {
        setObjectName(EscapeActionName);
        for (QAbstractButton *exit : exits)
            m_exits.append(exit);
    }

    // Presses the first exit button that can be pressed now (shown and enabled); false when none
    // can. A window whose exit buttons are all hidden (a state that offers none) has no exit
    // button now, and is closed as its close box does.
    bool run(QWidget *owner) const
    {
        bool noneShown = true;
        for (const QPointer<QAbstractButton> &exit : m_exits) {
            if (!exit || !exit->isVisibleTo(owner))
                continue;
            noneShown = false;
            if (exit->isEnabled()) {
                exit->click();
                return true;
            }
        }
        if (!noneShown || (!m_closes && !owner->isWindow()))
            return false;
        owner->window()->close();
        return true;
    }

private:
    QList<QPointer<QAbstractButton>> m_exits;
    bool m_closes;
};

const EscapeAction *escapeActionOf(const QWidget *owner)
{
    return dynamic_cast<const EscapeAction *>(owner->findChild<QObject *>(EscapeActionName, Qt::FindDirectChildrenOnly));
}

void setEscapeAction(QWidget *owner, const QList<QAbstractButton *> &exits)
{
    delete escapeActionOf(owner);
    new EscapeAction(owner, exits);
}

bool pressExit(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *from = focus && window->isAncestorOf(focus) ? focus : window;
    for (QWidget *w = from; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (const EscapeAction *action = escapeActionOf(w))
            if (action->run(w))
                return true;
    return false;
}

// The buttons Qt treats as one exclusive group with `button`: its button group, or its
// auto-exclusive siblings.
QList<QAbstractButton *> exclusiveGroup(QAbstractButton *button)
{
    if (QButtonGroup *group = button->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton *>{};
    if (!button->autoExclusive() || !button->parentWidget())
        return {};
    QList<QAbstractButton *> siblings;
    for (auto *b : button->parentWidget()->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
        if (b->autoExclusive() && !b->group() && b->isCheckable())
            siblings.append(b);
    return siblings;
}

// Only the checked option of each exclusive group (the first, when none is checked) is a Tab stop.
void fixOptionTabStops(QWidget *window)
{
    for (QRadioButton *radio : window->findChildren<QRadioButton *>()) {
        const QList<QAbstractButton *> group = exclusiveGroup(radio);
        if (group.size() < 2)
            continue;
        QAbstractButton *stop = group.first();
        for (QAbstractButton *b : group)
            if (b->isChecked())
                stop = b;
        const Qt::FocusPolicy policy = radio->focusPolicy();
        radio->setFocusPolicy(radio == stop ? Qt::FocusPolicy(policy | Qt::TabFocus) : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

} // namespace

void WindowKeys::install()
{
    installApplicationFilter<WindowKeys>();
}

void WindowKeys::pressOnEscape(QWidget *owner, QAbstractButton *exit)
{
    if (owner && exit)
        setEscapeAction(owner, {exit});
}

void WindowKeys::pressFirstOnEscape(QWidget *owner, const QList<QAbstractButton *> &exits)
{
    if (owner && !exits.isEmpty())
        setEscapeAction(owner, exits);
}

void WindowKeys::closeOnEscape(QWidget *window)
{
    if (window)
        setEscapeAction(window, {});
}

void WindowKeys::closeOnEscapeByDefault(QWidget *window)
{
    if (window && !escapeActionOf(window))
        setEscapeAction(window, {});
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // A window's first box may be an option: the rule holds from the moment it shows.
    if (event->type() == QEvent::Show && widget->isWindow())
        fixOptionTabStops(widget);
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Escape is acted on once it has passed every box up to the window unused.
    if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && widget->isWindow())
        return pressExit(widget);
    const bool tab = (key->key() == Qt::Key_Tab && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier)
        || (key->key() == Qt::Key_Backtab && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier);
    if (!tab || widget != QApplication::focusWidget())
        return false;
    // Set just before Qt picks the next box, so the rules hold for grids and options made at any time.
    if (auto *grid = qobject_cast<QAbstractItemView *>(widget))
        grid->setTabKeyNavigation(false);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        plain->setTabChangesFocus(true);
    else if (auto *rich = qobject_cast<QTextEdit *>(widget))
        rich->setTabChangesFocus(true);
    else if (auto *date = qobject_cast<QDateTimeEdit *>(widget)) // leaves the box, not the day for the month
        date->setCurrentSectionIndex(key->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier) ? date->sectionCount() - 1
                                                                                                   : 0);
    fixOptionTabStops(widget->window());
    return false;
}

} // namespace vonu
