#pragma once

#include <QString>

#include <functional>

class QPrinter;

namespace vonu::report {

// True when `path` holds a whole PDF: it ends with the end-of-file mark after a "startxref" whose
// offset lies inside the file at its cross-reference table. A PDF cut short by a full disk (a
// printer writing to a file checks none of its writes) never passes.
bool isWholePdf(const QString &path);

// Runs `print` (which paints on `printer`). When the printer writes a PDF file (print to file),
// the file is written beside its target and put in place only when whole (WholeFile); otherwise
// Failure says which file and why, and the file that was there stays as it was.
void printWhole(QPrinter &printer, const std::function<void()> &print);

} // namespace vonu::report
