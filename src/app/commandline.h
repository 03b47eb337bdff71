#pragma once

#include "common/serversettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vonu {

// What the program was asked to do on its command line.
struct CommandLine
{
    enum class Action { Run, MakeDemo, CopyData, CheckNames, Help, Version, Error };

    Action action = Action::Run;
    QString dataFolder; // --data DIR; empty when not given
    bool timing = false;
    QString demoFolder; // --make-demo DIR
    int customers = 0;  // --customers N, or the demo's default
    int contracts = -1; // --contracts M; below 0: the demo's default for its customers
    // --server HOST[:PORT]/DATABASE/USER with --make-demo: the demo's databases on that server
    // (the password is not part of it: the caller takes it from the environment).
    std::optional<ServerSettings> server;
    QString copyFrom; // --copy-data FROM TO
    QString copyTo;
    QString checkFolder; // --check-names DIR
    QString error; // Action::Error: one line, without the program's name
    QString usage; // the help text, ending in a newline
};

// Reads `arguments` (the program's name first). Unknown options, options without their value, a
// value that looks like another option, --customers or --contracts without --make-demo or with
// anything but a whole number of 0 or more, contracts without customers, and arguments that are
// not options are errors (but the target folder after --copy-data FROM). --server goes with
// --make-demo only; --copy-data and --check-names with nothing else.
CommandLine parseCommandLine(const QStringList &arguments);

} // namespace vonu
