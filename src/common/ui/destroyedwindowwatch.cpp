/*
 * Watches X11 events for a destroy notification and, for each top-level widget whose native window
 * it names, queues letGo on the event loop. install adds one filter for the whole process. letGo
 * hides the widget, destroys its QWindow's native handle and then closes it.
 */
#include "common/ui/destroyedwindowwatch.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace vonu {

void DestroyedWindowWatch::install()
{
    static DestroyedWindowWatch *watch = nullptr;
    if (watch)
        return;
    watch = new DestroyedWindowWatch;
    qApp->installNativeEventFilter(watch);
}

void DestroyedWindowWatch::letGo(QWidget *window)
{
    // Hidden first, so a refused close leaves nothing on screen.
    window->hide();
    if (QWindow *handle = window->windowHandle())
        handle->destroy(); // shown again, it gets a new one
    window->close();
}

bool DestroyedWindowWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit marks an event sent by another client, so it is masked off and those events
    // count too.
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
        return false;
    const xcb_window_t destroyed = static_cast<const xcb_destroy_notify_event_t *>(message)->window;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // Only widgets with a created native window are compared with the destroyed id.
        if (!top->testAttribute(Qt::WA_WState_Created) || top->internalWinId() != destroyed)
            continue;
        // Not inside the window system's own event handling: the close may ask the user first.
        QTimer::singleShot(0, top, [window = QPointer<QWidget>(top)] {
            if (window)
                letGo(window);
        });
    }
    // Always false, so Qt still handles the event itself.
    return false;
}

} // namespace vonu
