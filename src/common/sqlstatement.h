#pragma once

#include <QString>
#include <QStringList>

namespace vonu {

namespace report {
class QueryBuilder;
}

// An SQL text that never carries a value: made from a string literal written in the code, or from
// a pattern whose "{name}" is a table or column name taken from a fixed list. Values always go in
// as bound parameters ("?").
class SqlStatement
{
public:
    template<std::size_t N>
    SqlStatement(const char (&literal)[N]) : m_text(QString::fromUtf8(literal, qsizetype(N - 1)))
    {
    }

    // Puts `name` into the pattern's "{name}" when it is one of `allowedNames` (exact match);
    // throws Failure otherwise.
    template<std::size_t N>
    static SqlStatement withName(const char (&pattern)[N], const QString &name, const QStringList &allowedNames)
    {
        return withNameImpl(QString::fromUtf8(pattern, qsizetype(N - 1)), name, allowedNames);
    }

    // The same for a list of names (each one of `allowedNames`, none twice): "{names}" becomes the
    // quoted names joined by ", ", "{placeholders}" as many "?", "{assignments}" one "name = ?"
    // each, "{matches}" one "name IS ?" each joined by " AND " (a row holding those values, Null
    // matching Null). For statements over a fixed column list, e.g. "INSERT INTO Policy ({names})
    // VALUES ({placeholders})". Throws Failure for an unknown name or an empty list.
    template<std::size_t N>
    static SqlStatement withNames(const char (&pattern)[N], const QStringList &names, const QStringList &allowedNames)
    {
        return withNamesImpl(QString::fromUtf8(pattern, qsizetype(N - 1)), names, allowedNames);
    }

    // Both at once: "{name}" a table of `allowedNames`, "{names}" and "{placeholders}" its columns,
    // each one of `allowedColumns` (a copy of a whole table whose names come from the schema).
    template<std::size_t N>
    static SqlStatement withTableColumns(const char (&pattern)[N], const QString &name, const QStringList &allowedNames,
                                         const QStringList &names, const QStringList &allowedColumns)
    {
        return withNameImpl(withNamesImpl(QString::fromUtf8(pattern, qsizetype(N - 1)), names, allowedColumns).text(), name,
                            allowedNames);
    }

    // `head` followed by `rows` copies of `row` joined by ", ", for one statement that writes many
    // rows: withRows("INSERT INTO t (a, b) VALUES ", "(?, ?)", 3). Both texts are literals.
    template<std::size_t N, std::size_t M>
    static SqlStatement withRows(const char (&head)[N], const char (&row)[M], int rows)
    {
        return withRowsImpl(QString::fromUtf8(head, qsizetype(N - 1)), QString::fromUtf8(row, qsizetype(M - 1)), rows);
    }

    // For a statement over many rows named by their keys: "{list}" becomes `rows` "?" joined by
    // ", ", e.g. "SELECT * FROM card WHERE ID IN ({list})". Throws Failure for no row.
    template<std::size_t N>
    static SqlStatement withList(const char (&pattern)[N], int rows)
    {
        return withListImpl(QString::fromUtf8(pattern, qsizetype(N - 1)), rows);
    }

    // One UPDATE that writes each of many rows its own values: "{list}" as withList, and
    // "{cases}" for each of `names` one `"name" = CASE "key" WHEN ? THEN ? ... ELSE "name" END`
    // with a WHEN for each row, joined by ", ". Bound in that order: for each name, each row's key
    // and value; then the keys of {list}. `key` and `names` are each one of `allowedNames`, no
    // name twice; throws Failure otherwise, or for no row.
    template<std::size_t N>
    static SqlStatement withCases(const char (&pattern)[N], const QString &key, const QStringList &names,
                                  const QStringList &allowedNames, int rows)
    {
        return withCasesImpl(QString::fromUtf8(pattern, qsizetype(N - 1)), key, names, allowedNames, rows);
    }

    // Only the report layer's query builder can make this key. The SELECT text it vouches for
    // names only tables and columns read from the database's own schema (never taken from a
    // formula's spelling) and carries every literal of a formula as a "?" placeholder.
    class SchemaCheckedKey
    {
        friend class report::QueryBuilder;
        SchemaCheckedKey() = default;
    };
    static SqlStatement fromSchemaCheckedReport(SchemaCheckedKey, QString text) { return SqlStatement(std::move(text), 0); }

    // The statement with "{from}" and "{to}" as two quoted database (schema) names, for a
    // connection that reads one database and writes another: SQLite's "main" and an attached
    // database's name, or two schemas of the server. Each must be a plain name (lower-case
    // letters, digits, "_"); throws Failure otherwise.
    SqlStatement withSchemas(const QString &from, const QString &to) const;

    const QString &text() const { return m_text; }

private:
    explicit SqlStatement(QString text, int) : m_text(std::move(text)) {}
    static SqlStatement withNameImpl(const QString &pattern, const QString &name, const QStringList &allowedNames);
    static SqlStatement withNamesImpl(const QString &pattern, const QStringList &names, const QStringList &allowedNames);
    static SqlStatement withRowsImpl(const QString &head, const QString &row, int rows);
    static SqlStatement withListImpl(const QString &pattern, int rows);
    static SqlStatement withCasesImpl(const QString &pattern, const QString &key, const QStringList &names,
                                      const QStringList &allowedNames, int rows);
    QString m_text;
};

} // namespace vonu
