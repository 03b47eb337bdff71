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

// Writes a dump of the loan, customer and archive schemas of `server` to `file` (pg_dump's custom
// format, which pg_restore reads), readable by its owner only. The password reaches pg_dump
// through its environment, never its command line. `waiting` is called now and then while it
// runs. A dump that fails leaves no file and throws Failure with pg_dump's own words.
void write(const QString &program, const ServerSettings &server, const QString &file, const std::function<void()> &waiting);

} // namespace vonu::ServerDump
