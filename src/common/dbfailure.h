#pragma once

#include "failure.h"

#include <QString>

namespace vonu {

// A database error: the engine's number and description.
class DbFailure : public Failure
{
public:
    using Failure::Failure;
};

// A statement that waited for another workstation's lock as long as the program waits (the
// server's lock_timeout, the embedded engine's busy timeout) and gave up: nothing of it was
// stored. Its message says so in Thai, with what to do (Database::lockWaitText), never the
// engine's words. `place()`: the database's "host:port/database" or file path.
class LockWait : public DbFailure
{
public:
    LockWait(const QString &place, int number);
    const QString &place() const { return m_place; }

private:
    QString m_place;
};

namespace Database {

// What the user reads when a statement on the database at `place` ("host:port/database" or a
// file's path) waited for another workstation's unfinished write and gave up.
QString lockWaitText(const QString &place);
// The same cause alone, without "nothing was stored, do it again": why what followed a stored
// write could not be done.
QString lockHeldText(const QString &place);

} // namespace Database
} // namespace vonu
