/*
 * Resolves the values a window passed against a report's formula fields. Each field starts from
 * its default, then each readable slot naming one of the fields overwrites it by lower-case name,
 * in ascending index order.
 */
#include "formulavalues.h"

#include "formulaevaluator.h"
#include "formulaparser.h"

#include "common/dates.h"

namespace vonu::report {

QHash<QString, QString> FormulaValues::resolve(const ReportDefinition &definition) const
{
    QHash<QString, QString> values;
    for (const FormulaField &f : definition.formulas)
        values.insert(f.name.toLower(), f.defaultValue);
    for (const QString &text : m_slots) {
        const FormulaParser::Assignment a = FormulaParser::parseAssignment(text);
        if (a.name.isEmpty() || !definition.formula(a.name))
            continue;
        // The parsed value is a constant, so the evaluator needs no row; CurrentDate reads today
        // from Clock.
        const QVariant v = FormulaEvaluator(Clock::today()).evaluate(*a.value);
        values.insert(a.name.toLower(), FormulaEvaluator::displayText(v));
    }
    return values;
}

bool FormulaValues::isTrue(const QString &value)
{
    return value.trimmed().compare(u"true"_qs, Qt::CaseInsensitive) == 0;
}

} // namespace vonu::report
