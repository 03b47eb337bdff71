#pragma once

#include "formula.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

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
// in its plain form; baht with thousands separators and two decimals; a whole number; an amount
// in Thai words (BahtText), for fields in text only; a date written out in Thai (" 15 พฤศจิกายน
// 2557", ThaiDate), for fields in text only; the unit a contract states its per-instalment
// interest and fee in, read from its calculation mode (Policy.interes_cal), for fields in text
// only: "% ของเงินต้นคงเหลือ" for the reducing-balance modes "2" and "3", else "บาท"; and the
// base its rates are a percent of, read from the same mode: "ของเงินต้นคงเหลือ" for modes "2" and
// "3", else "ของต้นเงินกู้".
enum class Format { Text, Date, DateTime, Number, Money, Integer, Words, ThaiDate, RateUnit, RateBase };

// When a record element or group line prints ("when =" / "unless =" above it in its section): a
// formula (lower case) whose value must read "True", or a condition on the row; `unless` turns
// either round. Unset: always.
struct PrintCondition
{
    QString formula = {};
    std::shared_ptr<const FormulaNode> test = {};
    bool unless = false;
    bool isSet() const { return !formula.isEmpty() || test; }
};

// One line of text in a header or footer. The text may hold {@formula}, {PageNumber},
// {PageCount}, {PrintDate}, {Count} and, in group lines, {Table.Column} of the group's first row.
struct TextLine
{
    QString text;
    Align align = Align::Left;
    bool bold = false;
    int pointSize = 0; // 0: the report's size
    // A record line that breaks only between its parts (a run of two or more blanks parts them),
    // never inside one; a part wider than the block is made smaller to fit, or wrapped.
    bool keepParts = false;
    PrintCondition onlyIf = {}; // group lines
};

struct ColumnSpec
{
    QString caption; // may hold {@formula}
    FieldRef field;
    double width = 10; // relative to the other columns
    Align align = Align::Left;
    Format format = Format::Text;
    bool total = false; // summed on group and report total rows
    // "total per Table.Column": each value of that field adds the column once, from its first
    // row in the report's order (an amount owed per contract on a list of its instalments).
    std::optional<FieldRef> totalPer;
    // "days to @name": the whole days from the column's date to the date the formula field
    // `name` holds (yyyy-mm-dd), shown as an integer; nothing when either date is missing.
    QString daysTo;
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

// One element of a record block (a [record] section): a paragraph line that wraps, a barcode, a
// horizontal rule, empty space, or a line of side-by-side cells.
struct RecordElement
{
    enum class Kind { Line, Barcode, Rule, Space, Cells };
    Kind kind = Kind::Line;
    TextLine line;                 // Line: the text; Barcode: the data (fields allowed) and its alignment
    double size = 0;               // Barcode: height in mm; Rule: thickness in points; Space: height in mm
    bool humanReadable = false;    // Barcode: the data printed under the bars
    QList<TextLine> cells = {};    // Cells: each cell's text, alignment and style
    QList<double> cellWidths = {}; // Cells: each cell's width, relative to the others
    PrintCondition onlyIf = {};
};

// How each row is printed when the report has a [record] section.
struct RecordSpec
{
    QList<RecordElement> elements;
    bool pagePerRecord = false; // every record starts a new page
    bool box = false;           // a frame around each record
    double indent = 0;          // mm between the block's left edge and its elements
};

// Record blocks laid out as labels: `across` × `down` equal cells a page, `gap` mm between them.
struct LabelGrid
{
    int across = 0; // 0: no grid
    int down = 0;
    double gap = 0;
};

// Paper sizes a definition may ask for.
enum class Paper { A4, A5, EnvelopeDL, EnvelopeC5, Letter };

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
    // "where = condition": the rows the report is about, whatever the window selects (joined to
    // its formulas by AND).
    std::shared_ptr<const FormulaNode> where;
    QList<OrderSpec> order;
    bool landscape = false;
    QString fontFamily = QStringLiteral("Loma");
    int pointSize = 9;
    QList<FormulaField> formulas;
    QList<TextLine> pageHeader;
    QList<TextLine> reportHeader;
    QList<GroupSpec> groups;
    QList<ColumnSpec> columns; // empty when the report prints records as blocks
    RecordSpec record;
    LabelGrid labels;
    Paper paper = Paper::A4;
    double margin = 10; // mm on every side
    QList<TextLine> reportFooter;
    QList<TextLine> pageFooter;

    // The tables the report reads: `from`, then each joined table.
    QStringList tables() const;
    // Every column the report reads, each once: the columns, then the group and order fields,
    // then the fields that group lines, record elements and their conditions name.
    QList<FieldRef> fields() const;
    const FormulaField *formula(const QString &name) const;
};

// Reads a definition file's text; throws ReportError naming the file and line of a fault.
ReportDefinition parseReportDefinition(const QString &text, const QString &fileName);

// The {Table.Column} and {Table.Column:format} fields named in a line of text.
QList<FieldRef> fieldsInText(const QString &text);

// The format a field placeholder asks for ("{Policy.Amount:money}"): text, date, datetime,
// number, money, integer, words (an amount in Thai words), thaidate, rateunit or ratebase. Nothing
// for an unknown name.
std::optional<Format> formatNamed(const QString &name);

} // namespace vonu::report
