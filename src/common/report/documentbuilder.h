#pragma once

#include "reportdefinition.h"
#include "reportdocument.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QVariantList>

namespace vonu::report {

// Builds the document of a report from its rows: each row holds the values of
// `definition.fields()` in that order, already sorted by the groups and the order. Groups
// open a header when their value changes and close with their totals and footer; totals are
// the sums of the columns marked "total". `formulaValues` is keyed by lower-case name.
ReportDocument buildDocument(const ReportDefinition &definition, const QList<QVariantList> &rows,
                             const QHash<QString, QString> &formulaValues, QDate printDate);

// A stored value as a column of that format shows it; a missing value is empty.
QString formatValue(const QVariant &value, Format format);

} // namespace vonu::report
