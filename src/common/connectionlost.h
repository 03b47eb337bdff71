#pragma once

#include "failure.h"

#include <QString>
#include <QStringList>

namespace vonu {

// A statement failed because the connection to its database was gone (a server restarted, a
// network cut). The data layer has already tried to open the connection again when it throws
// this: `reopened()` says whether it works now. The message is the Thai text for the user.
class ConnectionLost : public Failure
{
public:
    ConnectionLost(QString message, bool reopened) : Failure(std::move(message), CannotReach), m_reopened(reopened) {}
    bool reopened() const { return m_reopened; }

    static constexpr int CannotReach = 14;

private:
    bool m_reopened;
};

// What an action boundary learns of the commits made while its action runs. Watches nest, one
// per boundary; the data layer tells every open watch that a COMMIT went out, and the innermost
// one of a write whose answer was lost but that the database showed stored.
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

    static void noteSent();
    static void noteFoundStored(const QString &text);

private:
    CommitWatch *m_outer;
    bool m_sent = false;
    QStringList m_foundStored;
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
