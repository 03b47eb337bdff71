#pragma once

#include "formula.h"
#include "reportdefinition.h"
#include "schema.h"

#include "common/sqlstatement.h"

#include <QDate>
#include <QVariantList>

#include <optional>

namespace vonu::report {

// The SELECT that reads a report's rows: its columns in the order of `fields`, its values bound.
struct ReportQuery
{
    SqlStatement statement;
    QVariantList values;
    QList<FieldRef> fields;
};

// The contains index's search for the rows whose column holds `text` (three characters or
// more), as "column : <search>" takes it: the whole text as one phrase of its trigrams.
QString trigramSearch(const QString &text);

// Turns a report definition and its selection formulas into one SELECT. Every table and column
// name is looked up in the schema and written as the database spells it (quoted); a name that
// is not there, or a table the report does not read, throws ReportError. Every literal is bound.
//
// Meaning of the formula in SQL: a comparison with a date compares by day (a stored time of day
// is ignored: = d is d <= x < d+1); TRUE/FALSE compare with 0/1 (any non-zero is true);
// a comparison with a text ignores ASCII letter case (COLLATE NOCASE; on the server lower()
// under the byte-wise collation, and a number column compares with it as SQLite compares
// them); like turns * into % and
// ? into _ ([c] and a literal % or _ are escaped); x in a to b includes both
// bounds; DateDiff ('d', x, date) op n becomes a condition on the date column x; CurrentDate is
// the builder's `today`. The definition's own `where`, the selection formula and the second
// formula are joined by AND.
class QueryBuilder
{
public:
    QueryBuilder(const ReportDefinition &definition, const Schema &schema, QDate today);

    ReportQuery build(const FormulaNode *selection, const FormulaNode *second = nullptr) const;
    // The keys of the rows that may hold for `criterion` (a superset), read from the table's
    // contains index alone: for a "contains" on an indexed column, or an AND of such, of three
    // characters or more, or of two where the index lists its trigrams. Nothing when the
    // criterion has none. (A list's own query narrows by the index for three characters or more
    // only: two that most rows hold would make it read them all.)
    std::optional<ReportQuery> containsCandidates(const FormulaNode &criterion) const;
    // `query` from its row `offset` on, at most `limit` rows (a page of a long list).
    static ReportQuery page(const ReportQuery &query, qint64 limit, qint64 offset);
    // The number of rows of an unordered `query` (one column: the count).
    static ReportQuery count(const ReportQuery &query);
    // The rows that come before, or at and after, a row in the report's order: `orderValues` are
    // that row's values of the order columns (as stored, compared as ORDER BY compares them).
    // The count of those before it that the formulas hold for is its position; the first at or
    // after it that they hold for is the next hit from there.
    ReportQuery countBefore(const FormulaNode *selection, const FormulaNode *second, const QVariantList &orderValues) const;
    ReportQuery firstAtOrAfter(const FormulaNode *selection, const FormulaNode *second, const QVariantList &orderValues) const;
    // Off: conditions are written without the contains index (a check of a few given rows).
    void setContainsIndexUsed(bool used) { m_containsIndexUsed = used; }
    // Only the condition (tests compare it with a query written by hand).
    QString condition(const FormulaNode &node, QVariantList *values) const;

private:
    // A "contains" on an indexed column: its table, its column and the index search for its
    // text. For a text of two characters, `search` is the text as the index folds it and `terms`
    // the table that lists the index's trigrams: those that begin with the text make the search.
    struct ContainsMatch
    {
        const Schema::Table *table;
        QString column;
        QString search;
        QString terms;
    };
    // `twoCharacters`: a text of two characters too, where the table has its list of trigrams.
    std::optional<ContainsMatch> containsMatch(const FormulaNode &node, bool twoCharacters = false) const;
    static QString indexSearch(const QList<ContainsMatch> &matches, QVariantList *values);
    QString likeCondition(const FormulaNode &node, QVariantList *values) const;
    // CountAtLevel: the count of one level of beforeAtLevel().
    enum class Shape { Rows, CountBefore, FirstAtOrAfter, CountAtLevel };
    ReportQuery compose(Shape shape, const FormulaNode *selection, const FormulaNode *second, const QVariantList *orderValues,
                        int level = -1) const;
    QList<OrderSpec> orderColumns() const;
    QString higherThan(const QString &col, const QVariant &v, bool descending, QVariantList *values) const;
    QString equalTo(const QString &col, const QVariant &v, QVariantList *values) const;
    QString orderPlace(const QVariantList &orderValues, int from, bool before, QVariantList *values) const;
    QString beforeAtLevel(const QVariantList &orderValues, int level, QVariantList *values) const;
    QString narrowedTo(const Schema::Table &table, const QList<ContainsMatch> &matches, QVariantList *values) const;
    QString column(const QString &table, const QString &column) const;
    QString column(const FieldRef &f) const { return column(f.table, f.column); }
    QString operand(const FormulaNode &node, QVariantList *values) const;
    QString compare(const FormulaNode &node, QVariantList *values) const;
    Schema::Kind kindOf(const FormulaNode &field) const;
    std::optional<QString> textWithNumberColumn(const FormulaNode &left, const QString &op, const FormulaNode &right,
                                                QVariantList *values) const;
    QString dateCompare(const QString &columnSql, QString op, const QDate &date, QVariantList *values) const;
    QString dateDiffCompare(const FormulaNode &diff, QString op, double n, QVariantList *values) const;
    QString inRange(const FormulaNode &node, QVariantList *values) const;
    QDate constantDate(const FormulaNode &node) const;

    const ReportDefinition &m_def;
    const Schema &m_schema;
    QDate m_today;
    bool m_containsIndexUsed = true;
};

} // namespace vonu::report
