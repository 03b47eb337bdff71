#pragma once

#include "failure.h"
#include "messenger.h"

#include <utility>

namespace vonu {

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

// A window's action boundary: runs `action`; a Failure thrown inside is shown as its message,
// under `title` (empty: the application's title) with `icon`, and the action is abandoned.
// Returns false when the action failed.
template<typename F>
bool runTrapped(F &&action, const QString &title = {}, Message::Icon icon = Message::Icon::None)
{
    try {
        std::forward<F>(action)();
        return true;
    } catch (const Failure &e) {
        showFailure(e, title, icon);
        return false;
    }
}

} // namespace vonu
