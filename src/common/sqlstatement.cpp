/*
 * Builds SqlStatement texts from a pattern by putting checked names, quoted names with their "?"
 * lists, or repeated row and "?" texts in place of its "{…}" markers. Each builder checks its
 * input and throws Failure before any text is made, and every result goes through the private
 * constructor. withCasesImpl reuses withNamesImpl only for its checks and withListImpl for the
 * "{list}" marker and its row check.
 */
#include "sqlstatement.h"

#include "failure.h"
#include "serversettings.h"

#include <QSet>

namespace vonu {

SqlStatement SqlStatement::withNameImpl(const QString &pattern, const QString &name, const QStringList &allowedNames)
{
    if (!allowedNames.contains(name))
        throw Failure(QStringLiteral("Unknown table or column name: ") + name);
    // QString::replace puts the name, unquoted, in place of every "{name}" in the pattern.
    QString text = pattern;
    text.replace(QStringLiteral("{name}"), name);
    return SqlStatement(text, 0);
}

SqlStatement SqlStatement::withNamesImpl(const QString &pattern, const QStringList &names, const QStringList &allowedNames)
{
    if (names.isEmpty())
        throw Failure(QStringLiteral("A statement over no column"));
    QStringList quoted, placeholders, assignments, matches;
    QSet<QString> seen;
    for (const QString &name : names) {
        // The `seen` set rejects a name given twice, e.g. ["a", "a"], even when it is allowed.
        if (!allowedNames.contains(name) || seen.contains(name))
            throw Failure(QStringLiteral("Unknown or repeated table or column name: ") + name);
        seen.insert(name);
        const QString q = u'"' + name + u'"';
        quoted.append(q);
        placeholders.append(QStringLiteral("?"));
        assignments.append(q + QStringLiteral(" = ?"));
        matches.append(q + QStringLiteral(" IS ?"));
    }
    // A marker the pattern lacks leaves the text unchanged; for names ["a", "b"], "{names}"
    // becomes "\"a\", \"b\"", "{placeholders}" becomes "?, ?" and "{matches}" becomes "\"a\" IS ?
    // AND \"b\" IS ?".
    QString text = pattern;
    text.replace(QStringLiteral("{names}"), quoted.join(QStringLiteral(", ")));
    text.replace(QStringLiteral("{placeholders}"), placeholders.join(QStringLiteral(", ")));
    text.replace(QStringLiteral("{assignments}"), assignments.join(QStringLiteral(", ")));
    text.replace(QStringLiteral("{matches}"), matches.join(QStringLiteral(" AND ")));
    return SqlStatement(text, 0);
}

SqlStatement SqlStatement::withRowsImpl(const QString &head, const QString &row, int rows)
{
    if (rows < 1)
        throw Failure(QStringLiteral("A statement over no row"));
    QString text = head;
    // Room for the head, each row and a two-character ", " separator, so the loop does not grow
    // the string again.
    text.reserve(head.size() + rows * (row.size() + 2));
    for (int i = 0; i < rows; ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        text += row;
    }
    return SqlStatement(text, 0);
}

SqlStatement SqlStatement::withListImpl(const QString &pattern, int rows)
{
    if (rows < 1)
        throw Failure(QStringLiteral("A statement over no row"));
    // For rows = 3 the list grows to "?, ?, ?": one "?" and then rows - 1 copies of ", ?".
    QString list = QStringLiteral("?");
    list.reserve(rows * 3);
    for (int i = 1; i < rows; ++i)
        list += QStringLiteral(", ?");
    QString text = pattern;
    text.replace(QStringLiteral("{list}"), list);
    return SqlStatement(text, 0);
}

SqlStatement SqlStatement::withCasesImpl(const QString &pattern, const QString &key, const QStringList &names,
                                         const QStringList &allowedNames, int rows)
{
    if (!allowedNames.contains(key))
        throw Failure(QStringLiteral("Unknown column name: ") + key);
    // An empty pattern is enough here; the result is dropped, and the call only throws for an
    // empty, unknown or repeated name.
    withNamesImpl(QString(), names, allowedNames); // the names checked
    QString whens;
    whens.reserve(rows * 14);
    // With rows = 2, each name becomes "\"n\" = CASE \"key\" WHEN ? THEN ? WHEN ? THEN ? ELSE
    // \"n\" END"; the ELSE keeps the value of any row whose key matches no WHEN.
    for (int i = 0; i < rows; ++i)
        whens += QStringLiteral(" WHEN ? THEN ?");
    QStringList cases;
    for (const QString &name : names) {
        const QString q = u'"' + name + u'"';
        cases << q + QStringLiteral(" = CASE \"") + key + u'"' + whens + QStringLiteral(" ELSE ") + q + QStringLiteral(" END");
    }
    // withListImpl throws for rows < 1, which is the only row check this builder has; "{list}" is
    // filled before "{cases}".
    QString text = withListImpl(pattern, rows).text();
    text.replace(QStringLiteral("{cases}"), cases.join(QStringLiteral(", ")));
    return SqlStatement(text, 0);
}

SqlStatement SqlStatement::withSchemas(const QString &from, const QString &to) const
{
    // Both names are checked before either one is put in, so a bad name never leaves a half-made
    // text.
    for (const QString &schema : {from, to})
        if (!isPlainSchemaName(schema))
            throw Failure(QStringLiteral("Not a schema name: ") + schema);
    QString text = m_text;
    text.replace(QStringLiteral("{from}"), u'"' + from + u'"');
    text.replace(QStringLiteral("{to}"), u'"' + to + u'"');
    return SqlStatement(text, 0);
}

} // namespace vonu
