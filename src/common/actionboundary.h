#pragma once

#include "caughtfailure.h"
#include "connectionlost.h"
#include "failure.h"
#include "messagetitles.h"
#include "messenger.h"

namespace vonu {

// Tells the user of each write of the watched action whose COMMIT answer was lost but that the
// database showed stored.
inline void sayFoundStored(CommitWatch &watch)
{
    for (const QString &text : watch.takeFoundStored())
        showMessage(text, InfoTitle, Message::Icon::Information);
}

// Says `text` (under `title`, with `icon`) as the running action's message once it has ended
// well, not now: when a write of the action was found stored after its answer was lost, the text
// that says so is the action's one message. Outside an action it is said at once.
inline void sayWhenDone(const QString &text, const QString &title = {}, Message::Icon icon = Message::Icon::None)
{
    CommitWatch::noteDone([=] { showMessage(text, title, icon); });
}

// Runs `action`, the one place that decides whether an action runs again: only when it lost its
// database connection before any COMMIT of it went out, and the connection was opened again.
// Once a COMMIT went out the action never runs again (the data layer found out whether that
// write landed, see Transaction::commit); each write found stored is said when the action ends,
// and otherwise the message it left with sayWhenDone. Throws what the last run threw.
template<typename F>
void runReconnecting(F &&action)
{
    CommitWatch watch;
    const auto run = [&] {
        watch.takeDone(); // a run that failed has said nothing yet
        try {
            action();
        } catch (...) {
            sayFoundStored(watch);
            throw;
        }
    };
    try {
        run();
    } catch (const ConnectionLost &lost) {
        if (!lost.reopened() || watch.commitSent())
            throw;
        run();
    }
    const std::function<void()> done = watch.takeDone();
    const QStringList found = watch.takeFoundStored();
    for (const QString &text : found)
        showMessage(text, InfoTitle, Message::Icon::Information);
    if (found.isEmpty() && done)
        done();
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

// Says what is being handled as an action boundary does: a connection that stays lost in Thai
// with a warning, anything else (CaughtFailure) under `title` (empty: the application's title)
// with `icon`. Call only inside a catch handler.
inline void sayCaught(const QString &title = {}, Message::Icon icon = Message::Icon::None)
{
    try {
        throw;
    } catch (const ConnectionLost &lost) {
        showMessage(lost.message(), ErrorTitle, Message::Icon::Warning);
    } catch (...) {
        showFailure(CaughtFailure(), title, icon);
    }
}

// A window's action boundary: runs `action` (once more after a lost connection, as
// runReconnecting); whatever is thrown inside is said (sayCaught) and the action is abandoned.
// The window and what was typed into it stay as they are. Returns false when the action failed.
template<typename F>
bool runTrapped(F &&action, const QString &title = {}, Message::Icon icon = Message::Icon::None)
{
    try {
        runReconnecting(action);
        return true;
    } catch (...) {
        sayCaught(title, icon);
        return false;
    }
}

} // namespace vonu
