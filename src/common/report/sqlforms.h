#pragma once

#include "schema.h"

#include <QString>
#include <QVariant>

#include <optional>

// The few expressions of a report query that the embedded engine (SQLite) and the PostgreSQL
// server write differently, so that a formula selects the same rows, in the same order, on both.
// `col` is a column as the query builder writes it; `kind` is its type in the schema.
namespace vonu::report::SqlForms {

// The stored value under the project's Boolean rule: 1, 0, or NULL for NULL. A text is true
// for "true", false for "false" (trimmed, any case), otherwise true when the number it begins
// with is not zero, as SQLite's CAST reads it.
QString storedTruth(const QString &col, Schema::Kind kind, bool server);

// The column as a like reads it: a whole number without a decimal part (5, not 5.0), any other
// number as its text of at most 15 significant digits, a text as it is.
QString likeSubject(const QString &col, Schema::Kind kind, bool server);

// `left op right` for texts, ignoring ASCII letter case only and comparing code points
// otherwise (SQLite's NOCASE; on the server lower() under ucs_basic, which folds ASCII only).
QString caseBlind(const QString &left, const QString &op, const QString &right, bool server);

// The number a text reads as when SQLite compares it with a number column (a well-formed
// number with blanks around it); nothing for any other text, which sorts above every number.
std::optional<double> numberInText(const QString &text);

// An ORDER BY term: NULL before every value ascending and after them descending, as in SQLite.
QString orderTerm(const QString &col, bool descending, bool server);

} // namespace vonu::report::SqlForms
