#include "common/ui/windowplacement.h"

#include "common/framefit.h"
#include "common/framememory.h"
#include "common/ui/applicationfilter.h"

#include <QApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

namespace vonu {

namespace {

QMargins marginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

FrameMemory::Kind kindOf(const QWidget *window)
{
    return window->minimumSize() == window->maximumSize() ? FrameMemory::Kind::Fixed : FrameMemory::Kind::Resizable;
}

// The frames of the program's windows seen so far: the login window's is known to the main menu
// and the windows that follow it once it is gone.
FrameMemory &frames()
{
    static FrameMemory memory;
    return memory;
}

void remember(const QWidget *window)
{
    frames().seen(kindOf(window), marginsOf(window));
}

bool isPlaced(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return (type == Qt::Window || type == Qt::Dialog)
        && !(widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The screen a window lies on: the one under the middle of its frame.
QScreen *screenOf(const QWidget *window)
{
    QScreen *screen = QGuiApplication::screenAt(window->frameGeometry().center());
    return screen ? screen : window->screen();
}

// The screen of the window `window` is opened from: its parent's, else the active window's (the
// window whose button or key opened it); nullptr when it is opened from none (the first window).
QScreen *openerScreen(const QWidget *window)
{
    for (const QWidget *opener : {window->parentWidget() ? window->parentWidget()->window() : nullptr,
                                  static_cast<QWidget *>(QApplication::activeWindow())})
        if (opener && opener != window && opener->isVisible())
            return screenOf(opener);
    return nullptr;
}

} // namespace

void WindowPlacement::install()
{
    installApplicationFilter<WindowPlacement>();
}

QMargins WindowPlacement::frameOf(const QWidget *window)
{
    if (const QMargins own = marginsOf(window); !own.isNull())
        return own;
    for (const QWidget *top : QApplication::topLevelWidgets())
        if (top != window && top->isVisible() && isPlaced(top))
            remember(top);
    return frames().frameFor(kindOf(window));
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!watched->isWidgetType() || (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate))
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!isPlaced(window))
        return false;
    // A window is framed by the time it is activated; the frame outlives it for the next one.
    if (type == QEvent::WindowActivate || type == QEvent::Hide) {
        remember(window);
        return false;
    }
    // Shown by the program, not given back by the window manager (a window restored from the
    // task bar stays where the user left it).
    if (event->spontaneous())
        return false;
    QRect wanted = window->geometry();
    // Its code placed it on the screen it was made on (the first one, as a rule); it opens on the
    // screen of the window it was opened from, at the same place there.
    QScreen *asked = QGuiApplication::screenAt(wanted.center());
    QScreen *screen = openerScreen(window);
    if (!screen)
        screen = asked ? asked : window->screen();
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    if (!window->testAttribute(Qt::WA_Moved))
        wanted.moveCenter(area.center());
    else if (asked && asked != screen)
        wanted.translate(area.topLeft() - asked->availableGeometry().topLeft());
    if (window->screen() != screen)
        window->setScreen(screen);
    // Set even where nothing moves. A window moved before it was first shown (`move`,
    // `centreOnScreen`) is placed by its frame's corner until the window manager has framed it,
    // and ran past the bottom by the height of its title bar; its place is made the window's own,
    // as the fit took it, by a geometry its platform window does not have yet (Qt ignores one
    // equal to the platform window's). A dialog left unplaced would place itself again, on the
    // screen under the mouse pointer.
    const QRect fitted = fitFrame(wanted, frameOf(window), area, window->minimumSize());
    if (fitted == window->geometry())
        window->setGeometry(fitted.translated(1, 0));
    window->setGeometry(fitted);
    return false;
}

} // namespace vonu
