#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vonu::report {

// The tables and columns a database really has, as the data layer read them from it. Report
// queries put in only names found here, spelled as the database spells them.
class Schema
{
public:
    enum class Kind { Text, Integer, Real, Boolean, Other };
    struct Column
    {
        QString name;
        Kind kind = Kind::Other;
        bool containsIndexed = false; // the table's contains index holds this column
    };
    struct Table
    {
        QString name;
        QList<Column> columns;
        // "<name>_contains" when the database has that trigram index (an FTS5 table keyed by
        // this table's rowid whose columns mirror some of this table's); empty otherwise. On the
        // server each column has a trigram index of its own that serves its ILIKE directly.
        QString containsIndex;
        // "<name>_contains_terms" when the database has that list of the index's trigrams (an
        // fts5vocab table, one row per trigram and column; each text indexed with char(1) after
        // its end), which finds a text of two characters; empty otherwise.
        QString containsTerms;
        // The column of that name (without regard to case), or nullptr.
        const Column *column(const QString &wanted) const;
    };

    // The database is the PostgreSQL server (its names in lower case, its SQL forms where the
    // engines differ), not the embedded SQLite file.
    explicit Schema(bool onServer = false) : m_onServer(onServer) {}
    bool onServer() const { return m_onServer; }

    void addTable(Table table) { m_tables.append(std::move(table)); }
    // The table of that name (without regard to case), or nullptr.
    const Table *table(const QString &name) const;

private:
    bool m_onServer = false;
    QList<Table> m_tables;
};

} // namespace vonu::report
