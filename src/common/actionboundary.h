#pragma once

#include "caughtfailure.h"
#include "connectionlost.h"
#include "dbfailure.h"
#include "failure.h"
#include "messagetitles.h"
#include "messenger.h"
#include "storednotshown.h"

namespace vonu {

// What the user reads of what a step after a stored write could not do, when the step does not
// say it itself.
inline const QString ShownAfterStore = QStringLiteral("แสดงข้อมูลที่บันทึกแล้วในหน้าจอ");
inline const QString SeenAfterStore = QStringLiteral("ข้อมูลที่บันทึกแล้วดูได้ในหน้าจอที่เปิดใหม่");

// The failure being handled as what it kept from being done after a stored write: `shown` and
// `later` as NotShown says; a lost connection and another workstation's lock said without "not
// stored" or "do it again". Call only inside a catch handler.
inline NotShown caughtNotShown(const QString &shown = ShownAfterStore, const QString &later = SeenAfterStore)
{
    try {
        throw;
    } catch (const ConnectionLost &lost) {
        return {shown, lostAfterStoredCause(lost.place(), lost.reopened()), later};
    } catch (const LockWait &held) {
        return {shown, Database::lockHeldText(held.place()), later};
    } catch (...) {
        return {shown, CaughtFailure().message(), later};
    }
}

// Says `text` (under `title`, with `icon`) as the running action's message once it has ended
// well, not now: when a write of the action was found stored after its answer was lost, the text
// that says so is the action's one message. Outside an action it is said at once.
inline void sayWhenDone(const QString &text, const QString &title = {}, Message::Icon icon = Message::Icon::None)
{
    CommitWatch::noteDone([=] { showMessage(text, title, icon); });
}

// Says what `watch` learnt of its action that ended well, each part once: what could not be shown
// after a stored write with that write, else each write found stored, else the message the
// action left with sayWhenDone.
inline void sayOutcome(CommitWatch &watch)
{
    const std::function<void()> done = watch.takeDone();
    const QStringList found = watch.takeFoundStored();
    if (const QList<NotShown> notShown = watch.takeNotShown(); !notShown.isEmpty()) {
        showMessage(storedNotShownText(watch.stored(), found, notShown), InfoTitle, Message::Icon::Warning);
        return;
    }
    for (const QString &text : found)
        showMessage(text, InfoTitle, Message::Icon::Information);
    if (found.isEmpty() && done)
        done();
}

// Runs `action`, the one place that decides whether an action runs again: only when it lost its
// database connection before any COMMIT of it went out, and the connection was opened again.
// Once a COMMIT went out the action never runs again (the data layer found out whether that
// write landed, see Transaction::commit). An action whose write is stored has one message: what
// failed after it (what it threw, or what a boundary nested in it handed on) is said with the
// stored write (StoredNotShown, thrown when the action threw); otherwise each write found stored
// is said, else the message it left with sayWhenDone. Throws what the last run threw.
template<typename F>
void runReconnecting(F &&action)
{
    CommitWatch watch;
    const auto run = [&] {
        watch.takeDone(); // a run that failed has said nothing yet
        try {
            action();
        } catch (...) {
            if (watch.stored().isEmpty())
                throw;
            CommitWatch::noteNotShown(caughtNotShown());
            throw StoredNotShown(storedNotShownText(watch.stored(), watch.takeFoundStored(), watch.takeNotShown()));
        }
    };
    try {
        run();
    } catch (const ConnectionLost &lost) {
        if (!lost.reopened() || watch.commitSent())
            throw;
        run();
    }
    sayOutcome(watch);
}

// Says the running action's message now, before it tells the other views of its write (a
// question of theirs then follows it), unless something already failed to be shown: then all of
// it is said once, when the action ends. A view that fails after this is said on its own, with
// the write.
inline void sayOutcomeNow()
{
    if (CommitWatch *watch = CommitWatch::current(); watch && !watch->holdsNotShown())
        sayOutcome(*watch);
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
    } catch (const StoredNotShown &failed) {
        showMessage(failed.message(), InfoTitle, Message::Icon::Warning);
    } catch (...) {
        showFailure(CaughtFailure(), title, icon);
    }
}

// A step that shows what the running action stored (reads it back, refreshes a view, prints it),
// as its own boundary: inside an action that stored a write, its failure is handed to that
// action's boundary, which says it with the write as its one message (`shown` and `later` as
// NotShown says); elsewhere it is said as runTrapped says it. Returns false when the step failed.
template<typename F>
bool runShowingStored(const QString &shown, const QString &later, F &&step, const QString &title = {},
                      Message::Icon icon = Message::Icon::None)
{
    try {
        runReconnecting(step);
        return true;
    } catch (const StoredNotShown &) {
        sayCaught(title, icon);
        return false;
    } catch (...) {
        if (!CommitWatch::noteNotShown(caughtNotShown(shown, later)))
            sayCaught(title, icon);
        return false;
    }
}

// A window's action boundary: runs `action` (once more after a lost connection, as
// runReconnecting); whatever is thrown inside is said (sayCaught) and the action is abandoned,
// unless it is nested in an action that stored a write (runShowingStored). The window and what
// was typed into it stay as they are. Returns false when the action failed.
template<typename F>
bool runTrapped(F &&action, const QString &title = {}, Message::Icon icon = Message::Icon::None)
{
    return runShowingStored(ShownAfterStore, SeenAfterStore, std::forward<F>(action), title, icon);
}

// The reads a window makes as it opens, each at its own boundary (runTrapped). Once one met
// another workstation's lock, said once, the reads after it are not tried: each would wait as
// long again, to say the same.
class OpeningReads
{
public:
    // Runs `read` as runTrapped does, unless a read before it met a lock. False when it failed or
    // was not tried.
    template<typename F>
    bool run(F &&read)
    {
        if (m_held)
            return false;
        return runTrapped([&] {
            try {
                read();
            } catch (const LockWait &) {
                m_held = true;
                throw;
            }
        });
    }
    bool held() const { return m_held; }

private:
    bool m_held = false;
};

} // namespace vonu
