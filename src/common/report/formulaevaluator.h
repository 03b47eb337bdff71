#pragma once

#include "formula.h"

#include <QDate>
#include <QVariant>

#include <functional>
#include <optional>

namespace vonu::report {

// Evaluates a parsed formula on one row held in memory, with the same meaning as the SQL that
// QueryBuilder makes of it: a comparison with a missing (null) value is unknown, not, and, or
// follow SQL's three-valued logic; dates compare by day (a stored time of day is ignored);
// a stored value compared with TRUE or FALSE is read by StoredTruth; text comparisons and like
// ignore ASCII letter case.
// Constants need no row: formula values are evaluated this way.
class FormulaEvaluator
{
public:
    // The stored value of {table.column} in the row (names as written in the formula).
    using FieldLookup = std::function<QVariant(const QString &table, const QString &column)>;

    explicit FormulaEvaluator(QDate today, FieldLookup fields = {});

    // A condition: true, false, or an invalid QVariant when unknown.
    QVariant evaluate(const FormulaNode &node) const;
    // True only when the condition holds (unknown does not).
    bool holds(const FormulaNode &node) const;

    // A formula value as text for a report: texts as they are, numbers as NumberText, dates in
    // the short form, Booleans "True"/"False".
    static QString displayText(const QVariant &value);

    // A stored value compared with TRUE or FALSE: null has no truth (nullopt), as in SQL; any
    // other value reads by StoredFlag, a text without a reading ("", "abc") as false.
    // QueryBuilder writes the same rule in SQL.
    static std::optional<bool> StoredTruth(const QVariant &value);

private:
    QVariant compare(const QString &op, const QVariant &left, const QVariant &right) const;
    QVariant like(const QVariant &value, const QVariant &pattern) const;

    QDate m_today;
    FieldLookup m_fields;
};

} // namespace vonu::report
