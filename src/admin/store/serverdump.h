#pragma once

#include "common/serversettings.h"

#include <QString>

#include <functional>

namespace vonu::ServerDump {

// pg_dump as this machine has it: on the PATH, else the newest of /usr/lib/postgresql/*/bin
// (Debian's versioned folders). Empty when it is not installed.
QString findProgram();

// The dump's file name in a backup folder: "<database>.dump".
QString fileName(const ServerSettings &server);

// The connection text (libpq's "keyword='value' ...") that a program started against `server`
// is given as its database (pg_dump, pg_restore): host, port, database and user, with the link
// bounds of the program's own connections (ServerLink) on both ends of the link. Never the
// password.
QString connectionText(const ServerSettings &server);

// Writes a dump of the loan, customer and archive schemas of `server` to `file` (pg_dump's custom
// format, which pg_restore reads), readable by its owner only. The password reaches pg_dump
// through its environment, never its command line. pg_dump keeps the bounds of the program's own
// connections: a link that falls silent ends it within them, and it waits for a table another
// session locked no longer than a write waits for the write lock. `waiting` is called now and
// then while it runs. The dump is written under a hidden partial name and put in place only whole:
// a dump that fails leaves no file of its own and throws Failure with the Thai text of what
// happened (a lost link, a table another session held too long; otherwise pg_dump's own words),
// which also names a dump of an earlier backup that `file` still holds.
void write(const QString &program, const ServerSettings &server, const QString &file, const std::function<void()> &waiting);

} // namespace vonu::ServerDump
