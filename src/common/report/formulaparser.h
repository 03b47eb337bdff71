#pragma once

#include "formula.h"

#include <QString>

namespace vonu::report {

// Reads the formula language that the windows produce:
//   {Table.Column}; 'text' ('' is a quote); numbers (a leading "-" allowed); TRUE, FALSE;
//   date(y, m, d) and Date (y, m, d); CurrentDate; DateDiff ('d', a, b);
//   = <> > < >= <=; like with * and ? as wildcards; x in a to b; not, and, or (and binds tighter),
//   parentheses. Keywords are read without regard to case.
// Everything else throws ReportError: a formula that cannot be read never means "all rows".
namespace FormulaParser {

// A selection condition; an empty or blank text gives nullptr (no condition).
FormulaTree parseCondition(const QString &text);

// A formula value as the windows pass it by index: "name = value", where value is a constant
// (text, number, TRUE/FALSE, a date). An empty or blank text gives an empty name (slot unused).
struct Assignment
{
    QString name;
    FormulaTree value;
};
Assignment parseAssignment(const QString &text);

} // namespace FormulaParser
} // namespace vonu::report
