#pragma once

#include <QString>
#include <QStringList>

namespace vonu::report {

// The report definition files shipped with the program ("PolicySum.rpt", "Log.rpt", ...).
QStringList shippedReportNames();

// The text of a shipped definition; empty when there is none of that name.
QString shippedReportText(const QString &fileName);

// Copies every shipped definition into `dataFolder` (set-up and each start). A file that is
// already there is kept, so a definition edited on site survives, unless it is an earlier shipped
// version never edited (listed in superseded.sha256), or an empty file: that one is replaced by the
// current one. A file is written whole (WholeFile) and readable by its owner only. Throws Failure,
// saying which file and why, when one cannot be written; the file there stays as it was.
void installReportDefinitions(const QString &dataFolder);

} // namespace vonu::report
