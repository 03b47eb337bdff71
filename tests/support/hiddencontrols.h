#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

// The program's own buttons of `window` (those with a control name) that are not shown while the
// window is, yet enabled: a program or a screen reader could still press them. Each is named
// with the widget that hides it, "Command8(Frame1:QFrame)". A tab page not in front is not
// hidden by a rule (its tab shows it), nor are a tab bar's own buttons.
inline QStringList hiddenButEnabled(const QWidget *window)
{
    QStringList found;
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (b->window() != window || b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<const QTabBar *>(b->parentWidget()) || b->isVisibleTo(window) || !b->isEnabled())
            continue;
        const QWidget *hidden = b;
        while (hidden && !hidden->isHidden())
            hidden = hidden->parentWidget();
        const QWidget *pages = hidden ? hidden->parentWidget() : nullptr;
        if (pages && qobject_cast<const QTabWidget *>(pages->parentWidget()))
            continue;
        found << b->objectName() + u'(' + (hidden ? hidden->objectName() : QString()) + u':'
                + QLatin1StringView(hidden ? hidden->metaObject()->className() : "") + u')';
    }
    found.sort();
    return found;
}
