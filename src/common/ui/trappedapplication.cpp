/*
 * Wraps every event delivery in a catch-all that reports any thrown exception and returns the
 * event as unhandled.
 */
#include "trappedapplication.h"

#include "common/actionboundary.h"

namespace vonu {

bool TrappedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showFailure(CaughtFailure(), ErrorTitle, Message::Icon::Critical);
        return false;
    }
}

} // namespace vonu
