#include "common/ui/windowplacement.h"

#include "common/framefit.h"
#include "common/ui/applicationfilter.h"

#include <QApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

#include <algorithm>

namespace vonu {

namespace {

// The guess made before any window of the program is framed, on the large side: a window fitted
// by it leaves a little room rather than putting its title bar out of reach.
constexpr QMargins UnknownFrame(10, 40, 10, 10);

QMargins marginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

// The frame of the program's windows seen last: the login window's is known to the main menu
// that follows it once it is gone.
QMargins &lastFrame()
{
    static QMargins frame = UnknownFrame;
    return frame;
}

bool isPlaced(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return (type == Qt::Window || type == Qt::Dialog)
        && !(widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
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
    QMargins widest;
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (top == window || !top->isVisible() || !isPlaced(top))
            continue;
        const QMargins m = marginsOf(top);
        widest = {std::max(widest.left(), m.left()), std::max(widest.top(), m.top()), std::max(widest.right(), m.right()),
                  std::max(widest.bottom(), m.bottom())};
    }
    if (!widest.isNull())
        lastFrame() = widest;
    return lastFrame();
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
        if (const QMargins frame = marginsOf(window); !frame.isNull())
            lastFrame() = frame;
        return false;
    }
    // Shown by the program, not given back by the window manager (a window restored from the
    // task bar stays where the user left it).
    if (event->spontaneous())
        return false;
    QRect wanted = window->geometry();
    const QScreen *screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    if (!window->testAttribute(Qt::WA_Moved))
        wanted.moveCenter(area.center());
    const QRect fitted = fitFrame(wanted, frameOf(window), area, window->minimumSize());
    if (fitted != window->geometry())
        window->setGeometry(fitted);
    return false;
}

} // namespace vonu
