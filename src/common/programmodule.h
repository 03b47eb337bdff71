#pragma once

#include <QString>
#include <QStringList>

namespace vonu::ProgramModule {

// A function of one of the program's modules (libraries the program loads on first use rather
// than at start: the scanner and camera, workbooks, barcodes), looked for in folders(); once
// loaded it stays. Null when no folder holds the module or it lacks the function.
template<typename Function>
Function *function(const QString &module, const char *name);

// Where a program in `programFolder` looks for its modules: an installed program in its installed
// module folder alone (never in the folder it was built in, which may be anyone's to write); a
// program of the build tree it was built in (the program, tests, benchmarks) in the build's module
// folder.
QStringList folders(const QString &programFolder);

// The untyped form of function().
void *address(const QString &module, const char *name);

// The message for a missing module: what it serves and that the program should be installed again.
QString missingText(const QString &serves, const QString &module);

template<typename Function>
Function *function(const QString &module, const char *name)
{
    return reinterpret_cast<Function *>(address(module, name));
}

} // namespace vonu::ProgramModule
