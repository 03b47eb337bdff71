#pragma once

#include "failure.h"
#include "messenger.h"

#include <utility>

namespace vonu {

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
