/*
 * Writes each expression that SQLite and PostgreSQL treat differently as SQL text for one engine
 * or the other, chosen by the server flag. The SQLite form mostly leans on the engine's dynamic
 * typing and ignores the kind, while the server form uses the kind to pick a cast or a shortcut.
 * numberInText is the one piece that works on a value in C++ rather than writing SQL.
 */
#include "sqlforms.h"

#include <QRegularExpression>

namespace vonu::report::SqlForms {

using Kind = Schema::Kind;

namespace {

bool isNumber(Kind kind)
{
    return kind == Kind::Integer || kind == Kind::Real;
}

// The column as text on the server (a text column keeps its byte-wise collation).
QString serverText(const QString &col, Kind kind)
{
    // A non-text column is cast first: for example, an integer 42 becomes '42' before trim, lower
    // or LIKE can read it.
    return kind == Kind::Text ? col : QStringLiteral("CAST(") + col + QStringLiteral(" AS text)");
}

} // namespace

QString storedTruth(const QString &col, Kind kind, bool server)
{
    const QString head = QStringLiteral("(CASE WHEN ") + col + QStringLiteral(" IS NULL THEN NULL");
    // One CASE serves every kind here: ' TRUE ' gives 1, '2abc' casts to 2 and gives 1, and 'abc'
    // casts to 0 and gives 0.
    if (!server) // CAST reads the number a text begins with, as LeadingNumber does
        return head + QStringLiteral(" WHEN LOWER(TRIM(") + col + QStringLiteral(")) = 'true' THEN 1 WHEN LOWER(TRIM(") + col
            + QStringLiteral(")) = 'false' THEN 0 WHEN CAST(") + col + QStringLiteral(" AS REAL) <> 0 THEN 1 ELSE 0 END)");
    if (isNumber(kind))
        return head + QStringLiteral(" WHEN ") + col + QStringLiteral(" <> 0 THEN 1 ELSE 0 END)");
    if (kind == Kind::Boolean)
        return head + QStringLiteral(" WHEN ") + col + QStringLiteral(" THEN 1 ELSE 0 END)");
    // The number a text begins with is not zero when its digits (before any exponent) hold one
    // that is not zero.
    const QString text = serverText(col, kind);
    // The pattern stops before any exponent: '0.5e3' yields '0.5', which holds a 5, so 1; '0e5'
    // yields '0', so 0; 'abc' yields NULL, the match test is not true, and ELSE gives 0.
    return head + QStringLiteral(" WHEN lower(trim(") + text + QStringLiteral(")) = 'true' THEN 1 WHEN lower(trim(") + text
        + QStringLiteral(")) = 'false' THEN 0 WHEN substring(") + text
        + QStringLiteral(" from '^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)') ~ '[1-9]' THEN 1 ELSE 0 END)");
}

QString likeSubject(const QString &col, Kind kind, bool server)
{
    // On the server, the 9e18 bound keeps the whole value inside bigint's range before the cast; a
    // larger whole value goes through numeric instead.
    if (kind == Kind::Real) {
        // 5.0 equals its integer cast and reads '5'; 5.5 does not and reads '5.5'.
        if (!server)
            return QStringLiteral("(CASE WHEN ") + col + QStringLiteral(" = CAST(") + col
                + QStringLiteral(" AS INTEGER) THEN CAST(CAST(") + col + QStringLiteral(" AS INTEGER) AS TEXT) ELSE CAST(") + col
                + QStringLiteral(" AS TEXT) END)");
        // A double becomes numeric through its 15-digit text, as SQLite writes a REAL.
        return QStringLiteral("(CASE WHEN ") + col + QStringLiteral(" = trunc(") + col + QStringLiteral(") AND abs(") + col
            + QStringLiteral(") < 9e18 THEN CAST(CAST(") + col + QStringLiteral(" AS bigint) AS text) ELSE CAST(CAST(") + col
            + QStringLiteral(" AS numeric) AS text) END)");
    }
    return server ? serverText(col, kind) : col;
}

QString caseBlind(const QString &left, const QString &op, const QString &right, bool server)
{
    if (!server)
        return u'(' + left + u' ' + op + u' ' + right + QStringLiteral(" COLLATE NOCASE)");
    const auto folded = [](const QString &side) -> QString {
        // The cast lets a number column be compared as text, and ucs_basic keeps the comparison
        // byte-wise, so lower() changes only A to Z.
        return QStringLiteral("lower(CAST(") + side + QStringLiteral(" AS text) COLLATE ucs_basic)");
    };
    return u'(' + folded(left) + u' ' + op + u' ' + folded(right) + u')';
}

std::optional<double> numberInText(const QString &text)
{
    // The whole text must match: '  12 ' gives 12 and '1e3' gives 1000, but '12abc' and an empty
    // text give nothing.
    static const QRegularExpression number(
        QStringLiteral("^[ \\t\\n\\v\\f\\r]*([-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?)[ \\t\\n\\v\\f\\r]*$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

QString orderTerm(const QString &col, bool descending, bool server)
{
    if (!server)
        return descending ? col + QStringLiteral(" DESC") : col;
    // PostgreSQL puts NULL last when ascending by default, so both directions name their NULL
    // position explicitly.
    return col + (descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
}

} // namespace vonu::report::SqlForms
