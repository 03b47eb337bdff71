#pragma once

#include "failure.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace vonu {

struct LandedCheck;

// A statement failed because the connection to its database was gone (a server restarted, a
// network cut). The data layer has already tried to open the connection again when it throws
// this: `reopened()` says whether it works now. The message is the Thai text for the user.
// `unsettled()`: the check of a write whose COMMIT went out and whose outcome could not be told,
// when this says so (UnsettledWrite keeps it for the window's next save).
class ConnectionLost : public Failure
{
public:
    ConnectionLost(QString message, bool reopened, std::shared_ptr<const LandedCheck> unsettled = {})
        : Failure(std::move(message), CannotReach), m_reopened(reopened), m_unsettled(std::move(unsettled))
    {
    }
    bool reopened() const { return m_reopened; }
    const std::shared_ptr<const LandedCheck> &unsettled() const { return m_unsettled; }

    static constexpr int CannotReach = 14;

private:
    bool m_reopened;
    std::shared_ptr<const LandedCheck> m_unsettled;
};

// What an action boundary learns of the commits made while its action runs. Watches nest, one
// per boundary; the data layer tells every open watch that a COMMIT went out, and the innermost
// one of a write whose answer was lost but that the database showed stored. The action leaves
// the message it says when it ends well with the innermost watch (noteDone), so that its
// boundary says one message once the outcome is known.
class CommitWatch
{
public:
    CommitWatch();
    ~CommitWatch();
    CommitWatch(const CommitWatch &) = delete;
    CommitWatch &operator=(const CommitWatch &) = delete;

    // A COMMIT was sent since the watch began: the action must not run again.
    bool commitSent() const { return m_sent; }
    // The user's texts of the writes found stored after a lost answer, in order; taken once.
    QStringList takeFoundStored();
    // What says the action's message when it ends well, or nothing; taken once.
    std::function<void()> takeDone() { return std::exchange(m_done, {}); }

    static void noteSent();
    static void noteFoundStored(const QString &text);
    // `say` says the running action's message when it ends well (the last one noted counts).
    static void noteDone(std::function<void()> say);

private:
    CommitWatch *m_outer;
    bool m_sent = false;
    QStringList m_foundStored;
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

} // namespace vonu
