#pragma once

#include <QList>
#include <QString>

namespace vonu::report {

// A column of a table as a report definition names it ("Policy.Amount"); matched without
// regard to case against the database's own names.
struct FieldRef
{
    QString table;
    QString column;
    QString text() const { return table + u'.' + column; }
    bool sameAs(const FieldRef &other) const
    {
        return table.compare(other.table, Qt::CaseInsensitive) == 0 && column.compare(other.column, Qt::CaseInsensitive) == 0;
    }
};

enum class Align { Left, Center, Right };

// How a stored value is shown: as stored; a date in the short form; a date and time; a number
// in its plain form; baht with thousands separators and two decimals; a whole number.
enum class Format { Text, Date, DateTime, Number, Money, Integer };

// One line of text in a header or footer. The text may hold {@formula}, {PageNumber},
// {PageCount}, {PrintDate}, {Count} and, in group lines, {Table.Column} of the group's first row.
struct TextLine
{
    QString text;
    Align align = Align::Left;
    bool bold = false;
    int pointSize = 0; // 0: the report's size
};

struct ColumnSpec
{
    QString caption;
    FieldRef field;
    double width = 10; // relative to the other columns
    Align align = Align::Left;
    Format format = Format::Text;
    bool total = false; // summed on group and report total rows
};

struct GroupSpec
{
    FieldRef by;
    QList<TextLine> header;
    QList<TextLine> footer;
};

struct JoinSpec
{
    QString table;
    FieldRef left;
    FieldRef right;
};

struct OrderSpec
{
    FieldRef field;
    bool descending = false;
};

struct FormulaField
{
    QString name;
    QString defaultValue;
};

// A report as its definition file describes it (format: docs/reports.md).
struct ReportDefinition
{
    enum class Source { Loan, Customers, Archive };

    QString title;
    Source source = Source::Loan;
    QString from;
    QList<JoinSpec> joins;
    QList<OrderSpec> order;
    bool landscape = false;
    QString fontFamily = QStringLiteral("Loma");
    int pointSize = 9;
    QList<FormulaField> formulas;
    QList<TextLine> pageHeader;
    QList<TextLine> reportHeader;
    QList<GroupSpec> groups;
    QList<ColumnSpec> columns;
    QList<TextLine> reportFooter;
    QList<TextLine> pageFooter;

    // The tables the report reads: `from`, then each joined table.
    QStringList tables() const;
    // Every column the report reads, each once: the columns, then the group and order fields,
    // then the fields that group lines name.
    QList<FieldRef> fields() const;
    const FormulaField *formula(const QString &name) const;
};

// Reads a definition file's text; throws ReportError naming the file and line of a fault.
ReportDefinition parseReportDefinition(const QString &text, const QString &fileName);

// The {Table.Column} fields named in a line of text.
QList<FieldRef> fieldsInText(const QString &text);

} // namespace vonu::report
