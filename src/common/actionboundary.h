#pragma once

#include "caughtfailure.h"
#include "connectionlost.h"
#include "failure.h"
#include "messagetitles.h"
#include "messenger.h"

namespace vonu {

// Runs `action`; when it lost its database connection, the connection was opened again and no
// commit happened since the action began, runs it once more. Throws what the last run threw.
template<typename F>
void runReconnecting(F &&action)
{
    const unsigned long long committedBefore = Commits::count();
    try {
        action();
    } catch (const ConnectionLost &lost) {
        if (!lost.reopened() || Commits::count() != committedBefore)
            throw;
        action();
    }
}

// A part the application installs at start (the opener of another subsystem's windows, the card
// reader) is not there: a fault of the program's assembly, never of the user's work. The message
// names the part (`part`: what it is in Thai, then its name in the program in brackets).
inline Failure MissingPart(const QString &part)
{
    return Failure(QStringLiteral("โปรแกรมประกอบไม่ครบ: ไม่มี") + part
                   + QStringLiteral(" ติดตั้งโปรแกรมใหม่ หรือแจ้งผู้ดูแลระบบ"));
}

// How the action boundary shows a fault: its message under `title` (empty: the application's
// title) with `icon`.
inline void showFailure(const Failure &failure, const QString &title = {}, Message::Icon icon = Message::Icon::None)
{
    showMessage(failure.message(), title, icon);
}

// A window's action boundary: runs `action` (once more after a lost connection, as
// runReconnecting); whatever is thrown inside is shown (CaughtFailure), under `title` (empty: the
// application's title) with `icon`, and the action is abandoned; a connection that stays lost is
// said in Thai. The window and what was typed into it stay as they are. Returns false when the
// action failed.
template<typename F>
bool runTrapped(F &&action, const QString &title = {}, Message::Icon icon = Message::Icon::None)
{
    try {
        runReconnecting(action);
        return true;
    } catch (const ConnectionLost &lost) {
        showMessage(lost.message(), ErrorTitle, Message::Icon::Warning);
        return false;
    } catch (const Failure &e) {
        showFailure(e, title, icon);
        return false;
    } catch (...) {
        showFailure(CaughtFailure(), title, icon);
        return false;
    }
}

} // namespace vonu
