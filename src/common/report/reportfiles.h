#pragma once

#include <QString>
#include <QStringList>

namespace vonu::report {

// The report definition files shipped with the program ("PolicySum.rpt", "Log.rpt", ...).
QStringList shippedReportNames();

// The text of a shipped definition; empty when there is none of that name.
QString shippedReportText(const QString &fileName);

// Copies every shipped definition into `dataFolder` (first-run and demo set-up). A file that is
// already there is kept, so a definition edited on site survives; a new one is readable by its
// owner only. Throws Failure when a file
// cannot be written.
void installReportDefinitions(const QString &dataFolder);

} // namespace vonu::report
