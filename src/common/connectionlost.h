#pragma once

#include "failure.h"

#include <QString>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace vonu {

struct LandedCheck;

// What could not be done after a write was stored: `shown`, a phrase read after "ยัง" and before
// "ไม่ได้" ("แสดงรายการงวดที่บันทึกแล้ว"); `cause`, why (lostAfterStoredCause, or the failure's own
// message); `later`, where the user sees or does it instead, when the window knows.
struct NotShown
{
    QString shown;
    QString cause;
    QString later = {};
};

// A statement failed because the connection to its database was gone (a server restarted, a
// network cut). The data layer has already tried to open the connection again when it throws
// this: `reopened()` says whether it works now. The message is the Thai text for the user.
// `place()`: the database's "host:port/database" or file path. `unsettled()`: the check of a write
// whose COMMIT went out and whose outcome could not be told, when this says so (UnsettledWrite
// keeps it for the window's next save).
class ConnectionLost : public Failure
{
public:
    ConnectionLost(QString message, bool reopened, QString place, std::shared_ptr<const LandedCheck> unsettled = {})
        : Failure(std::move(message), CannotReach),
          m_reopened(reopened),
          m_place(std::move(place)),
          m_unsettled(std::move(unsettled))
    {
    }
    bool reopened() const { return m_reopened; }
    const QString &place() const { return m_place; }
    const std::shared_ptr<const LandedCheck> &unsettled() const { return m_unsettled; }

    static constexpr int CannotReach = 14;

private:
    bool m_reopened;
    QString m_place;
    std::shared_ptr<const LandedCheck> m_unsettled;
};

// What an action boundary learns of the commits made while its action runs. Watches nest, one
// per boundary; the data layer tells every open watch that a COMMIT went out, and the innermost
// one of each named write that is stored (its COMMIT answered, or its answer lost but the
// database showed it stored). The action leaves the message it says when it ends well with the
// innermost watch (noteDone), so that its boundary says one message once the outcome is known.
// What fails once a write is stored (reading it back, refreshing a view, printing) only failed
// to show it: a boundary nested in the action that stored it hands its failure to that action's
// watch (noteNotShown), whose boundary says it with the stored write as the one message.
class CommitWatch
{
public:
    CommitWatch();
    ~CommitWatch();
    CommitWatch(const CommitWatch &) = delete;
    CommitWatch &operator=(const CommitWatch &) = delete;

    // A COMMIT was sent since the watch began: the action must not run again.
    bool commitSent() const { return m_sent; }
    // The user's names of the writes of this watch that are stored, in order.
    const QStringList &stored() const { return m_stored; }
    // The user's texts of the writes found stored after a lost answer, in order; taken once.
    QStringList takeFoundStored();
    // What says the action's message when it ends well, or nothing; taken once.
    std::function<void()> takeDone() { return std::exchange(m_done, {}); }
    // What could not be shown after a stored write, in order; taken once.
    QList<NotShown> takeNotShown() { return std::exchange(m_notShown, {}); }
    bool holdsNotShown() const { return !m_notShown.isEmpty(); }

    static void noteSent();
    // `what` ("ใบเสร็จเลขที่ …"): a write of the running action is stored.
    static void noteStored(const QString &what);
    static void noteFoundStored(const QString &text);
    // `say` says the running action's message when it ends well (the last one noted counts).
    static void noteDone(std::function<void()> say);
    // Hands `failed` to the nearest enclosing watch that holds a stored write; false, and nothing
    // noted, when none does.
    static bool noteNotShown(const NotShown &failed);
    // The innermost open watch (the running action's), or nullptr outside any action.
    static CommitWatch *current();

private:
    CommitWatch *m_outer;
    bool m_sent = false;
    QStringList m_stored;
    QStringList m_foundStored;
    QList<NotShown> m_notShown;
    std::function<void()> m_done;
};

// What the user reads when a database cannot be reached while the program runs (`place` is
// "host:port/database" or a file's path), and when the connection came back after being lost.
QString unreachableText(const QString &place, bool onServer);
QString reopenedText(const QString &place);

// What the user reads of a write whose COMMIT went out and whose answer never came (`what` names
// the write, "ใบเสร็จเลขที่ …"): the database, asked once the connection was open again, shows it
// stored, or not stored; or it could not tell (`reopened`: the connection works again), and the
// user checks `whereToLook` before doing it again.
QString foundStoredText(const QString &place, const QString &what);
QString foundNotStoredText(const QString &place, const QString &what);
QString outcomeUnknownText(const QString &place, bool onServer, bool reopened, const QString &what, const QString &whereToLook);

// Why what follows a stored write failed when its connection was lost (`place`; `reopened`: it
// works again): said without "do it again", as the write stands.
QString lostAfterStoredCause(const QString &place, bool reopened);
// The one message of an action that stored writes and then failed to show them: `stored` (the
// writes' names) or, when their answers were lost, the texts that found them stored
// (`foundStored`); then what could not be done, by cause. Never "not stored" or "do it again".
QString storedNotShownText(const QStringList &stored, const QStringList &foundStored, const QList<NotShown> &notShown);

} // namespace vonu
