#pragma once

#include <QString>

namespace vonu::ProgramModule {

// A function of one of the program's modules (libraries the program loads on first use rather
// than at start: the scanner and camera, workbooks, barcodes). The module is looked for in the
// program's folder, then the installed module folder beside it, then the build's module folder
// (tests and benchmarks run from the build); once loaded it stays. Null when no folder holds the
// module or it lacks the function.
template<typename Function>
Function *function(const QString &module, const char *name);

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
