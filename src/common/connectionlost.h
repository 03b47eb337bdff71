#pragma once

#include "failure.h"

#include <QString>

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

// Counts the commits this program made, so that an action boundary can tell whether an action
// that lost its connection had saved any part of its work.
namespace Commits {
void note();
unsigned long long count();
} // namespace Commits

// What the user reads when a database cannot be reached while the program runs (`place` is
// "host:port/database" or a file's path), and when the connection came back after being lost.
QString unreachableText(const QString &place, bool onServer);
QString reopenedText(const QString &place);

} // namespace vonu
