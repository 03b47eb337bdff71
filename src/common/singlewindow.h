#pragma once

#include "common/ui/windowkeys.h"

#include <QPointer>
#include <QWidget>

namespace vonu {

// Every window exists at most once: made on first use (its constructor is its load), made anew
// after it was closed, since windows delete themselves when closed. Whoever opens a window, the
// main menu or another window, goes through here, so both reach the same one.
template<typename W>
W *singleWindow(bool *created = nullptr)
{
    static QPointer<W> window;
    if (created)
        *created = window.isNull();
    if (window.isNull()) {
        window = new W;
        window->setAttribute(Qt::WA_DeleteOnClose);
        WindowKeys::closeOnEscapeByDefault(window);
    }
    return window.data();
}

// The window made or found as above, shown and brought to the front without waiting for it.
template<typename W>
W *showSingleWindow()
{
    W *window = singleWindow<W>();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace vonu
