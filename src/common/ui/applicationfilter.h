#pragma once

#include <QApplication>

namespace vonu {

// Installs one `Filter` on the application, made once however often this is called: the way the
// program's window-wide key rules are put in place at start-up (and by tests).
template<typename Filter>
void installApplicationFilter()
{
    static Filter *filter = nullptr;
    if (filter)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace vonu
