/*
 * Turns a report definition and its sorted rows into a ReportDocument. Builder resolves every
 * column and group field to a row index once. build then walks the rows, closing and opening group
 * levels as grouping values change and appending a table row or a block for each row. It adds
 * every row to the grand totals and each open group's totals. Text goes through fill and fillPart,
 * which substitute placeholders and drop optional parts whose fields are blank.
 */
#include "documentbuilder.h"

#include "formulaevaluator.h"
#include "formulavalues.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/thaitext.h"

#include <QRegularExpression>
#include <QSet>

namespace vonu::report {

QList<QStringList> ReportDocument::detailRows() const
{
    QList<QStringList> out;
    for (const Row &r : body)
        if (r.kind == Row::Kind::Detail)
            out.append(r.cells);
    return out;
}

// Gives one list per Block row. Each Line or Barcode element adds its filled text and each Cells
// element its cells joined by " | "; elements of other kinds add nothing.
QList<QStringList> ReportDocument::blockTexts() const
{
    QList<QStringList> out;
    for (const Row &r : body) {
        if (r.kind != Row::Kind::Block)
            continue;
        QStringList texts;
        for (const Element &e : r.elements) {
            if (e.kind == RecordElement::Kind::Line || e.kind == RecordElement::Kind::Barcode)
                texts.append(e.line.text);
            if (e.kind == RecordElement::Kind::Cells) {
                QStringList cells;
                for (const TextLine &cell : e.cells)
                    cells.append(cell.text);
                texts.append(cells.join(u" | "_qs));
            }
        }
        out.append(texts);
    }
    return out;
}

namespace {

// Puts a comma before each run of three digits counted from the right. "1234567" gets commas
// before indexes 1 and 4, giving "1,234,567"; "123" gets none.
QString grouped(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}

QString moneyText(double v)
{
    // Rounds to two places first, then splits off any minus sign so only the integer digits are
    // grouped: -1234.5 becomes "-1234.50" and then "-1,234.50".
    const QString text = QString::number(RoundHalfEven(v, 2), 'f', 2);
    const bool negative = text.startsWith(u'-');
    const QString body = negative ? text.mid(1) : text;
    const qsizetype point = body.indexOf(u'.');
    return (negative ? u"-"_qs : QString()) + grouped(body.left(point)) + body.mid(point);
}

// A contract's calculation mode charges on the principal still owed (modes "2" and "3").
bool reducingBalance(const QVariant &mode)
{
    const QString m = mode.toString().trimmed();
    return m == u"2" || m == u"3";
}

} // namespace

QString formatValue(const QVariant &value, Format format)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (format) {
    case Format::Text:
        return value.toString();
    case Format::Date:
    case Format::DateTime: {
        const QString stored = value.toString();
        const QDate d = ParseStoredDate(stored);
        if (!d.isValid())
            return stored;
        if (format == Format::Date)
            return ShortDate(d);
        const QDateTime dt = ParseStoredDateTime(stored);
        return dt.isValid() ? ShortDate(d) + u' ' + dt.time().toString(u"HH:mm:ss"_qs) : ShortDate(d);
    }
    case Format::Number:
        return NumberText(value.toDouble());
    case Format::Money:
        return moneyText(value.toDouble());
    case Format::Integer:
        // Truncates toward zero through the double: 12.9 prints 12 and -12.9 prints -12.
        return QString::number(qint64(value.toDouble()));
    case Format::Words:
        return BahtText(value.toString());
    case Format::ThaiDate: {
        const QDate d = ParseStoredDate(value.toString());
        return d.isValid() ? ThaiDate(d).trimmed() : value.toString();
    }
    case Format::RateUnit:
        return reducingBalance(value) ? QStringLiteral("% ของเงินต้นคงเหลือ") : QStringLiteral("บาท");
    case Format::RateBase:
        return reducingBalance(value) ? QStringLiteral("ของเงินต้นคงเหลือ") : QStringLiteral("ของต้นเงินกู้");
    }
    return value.toString();
}

namespace {

// Fills one document from one definition: the constructor resolves indexes and build is the single
// entry. The definition and formula values are held by reference and must outlive the builder.
class Builder
{
public:
    Builder(const ReportDefinition &def, const QHash<QString, QString> &formulas, QDate printDate)
        : m_def(def), m_formulas(formulas), m_date(printDate), m_fields(def.fields())
    {
        // Each column's field, total-per field and days-to date are resolved once. A field not in
        // the list resolves to -1, and row.value(-1) gives an invalid value that formats as empty.
        for (const ColumnSpec &c : def.columns) {
            m_columnIndex.append(indexOf(c.field));
            m_totalPerIndex.append(c.totalPer ? indexOf(*c.totalPer) : -1);
            // The days-to date is the named formula's trimmed value read as a stored date; when it
            // does not parse, that column's cells have no value.
            m_daysTo.append(c.daysTo.isEmpty() ? QDate() : ParseStoredDate(formulas.value(c.daysTo).trimmed()));
        }
        for (const GroupSpec &g : def.groups)
            m_groupIndex.append(indexOf(g.by));
    }

    ReportDocument build(const QList<QVariantList> &rows)
    {
        ReportDocument doc;
        doc.title = m_def.title;
        doc.landscape = m_def.landscape;
        doc.fontFamily = m_def.fontFamily;
        doc.pointSize = m_def.pointSize;
        doc.recordCount = int(rows.size());
        doc.pagePerBlock = m_def.record.pagePerRecord;
        doc.boxedBlocks = m_def.record.box;
        doc.blockIndent = m_def.record.indent;
        doc.labels = m_def.labels;
        doc.paper = m_def.paper;
        doc.margin = m_def.margin;
        // Captions are filled without a row, so {@name}, {PrintDate} and {Count} (the record
        // count) change, while a field placeholder stays as written.
        for (const ColumnSpec &c : m_def.columns)
            doc.columns.append({fill(c.caption, nullptr, doc.recordCount).text, c.width, c.align});
        // Page lines are filled once here, leaving {PageNumber} and {PageCount} for the layout; a
        // line holding only empty optional parts is dropped.
        for (const TextLine &l : m_def.pageHeader)
            if (const std::optional<TextLine> line = filledLine(l, nullptr, doc.recordCount))
                doc.pageHeader.append(*line);
        for (const TextLine &l : m_def.pageFooter)
            if (const std::optional<TextLine> line = filledLine(l, nullptr, doc.recordCount))
                doc.pageFooter.append(*line);
        for (const TextLine &l : m_def.reportHeader)
            text(doc, filledLine(l, nullptr, doc.recordCount));

        const int levels = int(m_def.groups.size());
        QList<Totals> open(levels);
        Totals grand = newTotals();
        const QVariantList *previous = nullptr;
        for (const QVariantList &row : rows) {
            // changed is the outermost level whose value differs from the previous row, or levels
            // when none does; the first row has no previous, so all levels open. With groups by A
            // then B, a new B under the same A gives 1.
            int changed = levels;
            for (int g = 0; g < levels; ++g) {
                if (!previous || !sameValue(previous->value(m_groupIndex[g]), row.value(m_groupIndex[g]))) {
                    changed = g;
                    break;
                }
            }
            // Levels close innermost first, so a group's totals and footer print before its
            // parent's.
            if (previous)
                for (int g = levels - 1; g >= changed; --g)
                    closeGroup(doc, g, open[g]);
            for (int g = changed; g < levels; ++g) {
                open[g] = newTotals();
                open[g].first = row;
                // The header's {Count} is the group's count, known only when the group closes.
                const QList<TextLine> &header = m_def.groups[g].header;
                // A header line skipped by its condition, or dropped as all-empty optional parts,
                // records nothing. Printed lines record their body index and line so closeGroup
                // can refill them.
                for (int h = 0; h < header.size(); ++h)
                    if (prints(header[h].onlyIf, row) && text(doc, filledLine(header[h], &row, 0)))
                        open[g].headerRows.append({doc.body.size() - 1, h});
            }
            doc.body.append(m_def.record.elements.isEmpty() ? detailRow(row) : blockRow(row, doc.recordCount));
            // Every row adds to the grand totals and to each level's totals; all levels are open
            // at this point.
            for (Totals *t : allOf(open, grand))
                add(*t, row);
            previous = &row;
        }
        // With no rows nothing opened, so nothing closes, but the grand total row still prints
        // when any column is totalled.
        if (previous)
            for (int g = levels - 1; g >= 0; --g)
                closeGroup(doc, g, open[g]);
        totalRow(doc, grand);
        for (const TextLine &l : m_def.reportFooter)
            text(doc, filledLine(l, nullptr, doc.recordCount));
        return doc;
    }

private:
    struct Totals
    {
        int count = 0;
        QList<double> sums;
        QList<QSet<QString>> counted; // per column totalled "per" a field: the values already in
        QVariantList first;
        QList<std::pair<qsizetype, int>> headerRows; // the body row of each header line printed, and the line
    };

    Totals newTotals() const
    {
        Totals t;
        t.sums = QList<double>(m_def.columns.size(), 0.0);
        t.counted = QList<QSet<QString>>(m_def.columns.size());
        return t;
    }

    void add(Totals &t, const QVariantList &row) const
    {
        ++t.count;
        for (int c = 0; c < m_def.columns.size(); ++c) {
            if (!m_def.columns[c].total)
                continue;
            // A column totalled per a field adds only the first row with each value of that field:
            // values A, A, B add the first A row and the B row. Text that is not a number adds 0.
            if (m_totalPerIndex[c] >= 0) {
                const QString key = row.value(m_totalPerIndex[c]).toString();
                if (t.counted[c].contains(key))
                    continue;
                t.counted[c].insert(key);
            }
            t.sums[c] += cellValue(row, c).toDouble();
        }
    }

    // A column's value in a row: the stored value, or the days it counts to its formula's date.
    QVariant cellValue(const QVariantList &row, int c) const
    {
        const QVariant stored = row.value(m_columnIndex[c]);
        if (m_def.columns[c].daysTo.isEmpty())
            return stored;
        // An unparsable or null stored date, or an invalid target date, gives no value, which
        // prints empty and totals 0. A stored date three days before the target gives 3.
        const QDate from = stored.isNull() ? QDate() : ParseStoredDate(stored.toString());
        if (!from.isValid() || !m_daysTo[c].isValid())
            return {};
        return from.daysTo(m_daysTo[c]);
    }

    static QList<Totals *> allOf(QList<Totals> &open, Totals &grand)
    {
        QList<Totals *> out{&grand};
        for (Totals &t : open)
            out.append(&t);
        return out;
    }

    int indexOf(const FieldRef &f) const
    {
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].sameAs(f))
                return i;
        return -1;
    }

    // Goes through cellValue, so days-to columns print day counts in their column's format.
    ReportDocument::Row detailRow(const QVariantList &row) const
    {
        ReportDocument::Row detail;
        detail.kind = ReportDocument::Row::Kind::Detail;
        for (int c = 0; c < m_def.columns.size(); ++c)
            detail.cells.append(formatValue(cellValue(row, c), m_def.columns[c].format));
        return detail;
    }

    // Elements whose condition fails are skipped. Each kept element's cells and line are filled
    // from the row, and count fills {Count}.
    ReportDocument::Row blockRow(const QVariantList &row, int count) const
    {
        ReportDocument::Row block;
        block.kind = ReportDocument::Row::Kind::Block;
        for (const RecordElement &e : m_def.record.elements) {
            if (!prints(e.onlyIf, row))
                continue;
            ReportDocument::Element element{e.kind, e.line, e.size, e.humanReadable};
            bool partLeftOut = false;
            bool blank = true;
            for (const TextLine &cell : e.cells) {
                const Filled f = fill(cell.text, &row, count);
                element.cells.append(cell);
                element.cells.last().text = f.text;
                // For cells, the element counts as left out only when some cell dropped an
                // optional part and every cell came out blank.
                partLeftOut = partLeftOut || f.partLeftOut;
                blank = blank && f.text.trimmed().isEmpty();
            }
            // A Line or Barcode element is judged by its line alone; these assignments replace
            // what the cell loop set.
            if (e.kind == RecordElement::Kind::Line || e.kind == RecordElement::Kind::Barcode) {
                const Filled f = fill(e.line.text, &row, count);
                element.line.text = f.text;
                partLeftOut = f.partLeftOut;
                blank = f.text.trimmed().isEmpty();
            }
            if (partLeftOut && blank)
                continue; // a line or a line of cells that held only empty parts
            element.cellWidths = e.cellWidths;
            block.elements.append(element);
        }
        return block;
    }

    // Whether a record element prints for this row: its formula reads "True", or its condition
    // holds for the row (an unknown one does not); "unless" turns either round.
    bool prints(const PrintCondition &c, const QVariantList &row) const
    {
        if (!c.isSet())
            return true;
        // A named formula uses its precomputed value. Otherwise the test looks up fields in this
        // row through indexOf, so an unknown field reads as unknown and the test does not hold.
        const bool holds = !c.formula.isEmpty()
            ? FormulaValues::isTrue(m_formulas.value(c.formula))
            : FormulaEvaluator(m_date, [&](const QString &table, const QString &column) {
                  return row.value(indexOf({table, column}));
              }).holds(*c.test);
        // With unless set, the result is inverted: a test that holds prints nothing, and a test
        // that fails or is unknown prints.
        return holds != c.unless;
    }

    struct Filled
    {
        QString text;
        bool partLeftOut = false; // an optional part whose fields were all empty was left out
    };

    // A text as it prints: {@name}, {PrintDate}, {Count} and, with a row, {Table.Column} and
    // {Table.Column:format} filled in; {PageNumber} and {PageCount} are left for the page layout.
    // A part in square brackets that names a field or formula is optional: it prints without
    // its brackets when one of them holds more than blanks, and not at all otherwise. Brackets
    // around text without one print as they are.
    Filled fill(const QString &text, const QVariantList *row, int count) const
    {
        // Brackets do not nest: each '[' pairs with the next ']', so in "[a [b] c]" the part is "a
        // [b" and " c]" follows as plain text.
        Filled out;
        qsizetype at = 0;
        while (at < text.size()) {
            const qsizetype open = text.indexOf(u'[', at);
            const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open + 1);
            if (close < 0) {
                out.text += fillPart(QStringView(text).mid(at), row, count, nullptr);
                break;
            }
            out.text += fillPart(QStringView(text).mid(at, open - at), row, count, nullptr);
            PartValues values;
            const QString inner = fillPart(QStringView(text).mid(open + 1, close - open - 1), row, count, &values);
            // E.g. "A[, {T.C}]" gives "A, x" when T.C is x, and gives "A" with partLeftOut set
            // when T.C is blank.
            if (!values.named)
                out.text += u'[' + inner + u']';
            else if (values.any)
                out.text += inner;
            else
                out.partLeftOut = true;
            at = close + 1;
        }
        return out;
    }

    // A header or footer line filled in; nothing when it held only optional parts, all empty.
    std::optional<TextLine> filledLine(const TextLine &l, const QVariantList *row, int count) const
    {
        const Filled f = fill(l.text, row, count);
        if (f.partLeftOut && f.text.trimmed().isEmpty())
            return std::nullopt;
        TextLine out = l;
        out.text = f.text;
        return out;
    }

    struct PartValues
    {
        bool named = false; // the part names a field or formula
        bool any = false;   // and one of them holds more than blanks
    };

    // Values are appended as they are and not scanned again, so a value holding braces prints
    // literally; values is null outside brackets.
    QString fillPart(QStringView text, const QVariantList *row, int count, PartValues *values) const
    {
        static const QRegularExpression placeholder(QStringLiteral("\\{([^}]*)\\}"));
        static const QRegularExpression field(QStringLiteral("^(\\w+)\\.(\\w+)(?::(\\w+))?$"));
        const QString whole = text.toString();
        if (!whole.contains(u'{'))
            return whole;
        QString out;
        qsizetype last = 0;
        for (auto it = placeholder.globalMatch(whole); it.hasNext();) {
            const auto m = it.next();
            out += QStringView(whole).mid(last, m.capturedStart() - last);
            last = m.capturedEnd();
            const QString inside = m.captured(1);
            std::optional<QString> value;
            // Formula names are matched in lower case, so {@Total} and {@total} read the same
            // value. An unknown name gives empty text yet still marks the part as named.
            if (inside.startsWith(u'@')) {
                value = m_formulas.value(inside.mid(1).toLower());
            } else if (inside == u"PrintDate") {
                out += ShortDate(m_date);
            } else if (inside == u"Count") {
                out += QString::number(count);
            } else if (const auto f = field.match(inside); row && f.hasMatch()) {
                value = formatValue(row->value(indexOf({f.captured(1), f.captured(2)})), formatOf(f));
            } else {
                out += m.captured(0);
            }
            if (value) {
                out += *value;
                if (values) {
                    values->named = true;
                    values->any = values->any || !value->trimmed().isEmpty();
                }
            }
        }
        out += QStringView(whole).mid(last);
        return out;
    }

    // A field's format: the one named after its colon, else that of a column showing the field.
    Format formatOf(const QRegularExpressionMatch &field) const
    {
        // A format name that formatNamed does not know falls back to Text. Without a name, the
        // first column showing the field lends its format.
        if (field.hasCaptured(3))
            return formatNamed(field.captured(3)).value_or(Format::Text);
        const FieldRef f{field.captured(1), field.captured(2)};
        for (const ColumnSpec &c : m_def.columns)
            if (c.field.sameAs(f))
                return c.format;
        return Format::Text;
    }

    // Values compare as text, with null kept apart: null and "" start different groups, while 1
    // and "1" share one.
    static bool sameValue(const QVariant &a, const QVariant &b)
    {
        return a.isNull() == b.isNull() && a.toString() == b.toString();
    }

    static bool text(ReportDocument &doc, const std::optional<TextLine> &line)
    {
        if (!line)
            return false;
        ReportDocument::Row r;
        r.kind = ReportDocument::Row::Kind::Text;
        r.line = *line;
        doc.body.append(r);
        return true;
    }

    // Adds a Total row only when some column is totalled. Other columns get empty cells, and each
    // sum prints in its column's format: 1234.5 as Money gives "1,234.50".
    void totalRow(ReportDocument &doc, const Totals &t) const
    {
        bool any = false;
        ReportDocument::Row r;
        r.kind = ReportDocument::Row::Kind::Total;
        for (int c = 0; c < m_def.columns.size(); ++c) {
            any = any || m_def.columns[c].total;
            r.cells.append(m_def.columns[c].total ? formatValue(t.sums[c], m_def.columns[c].format) : QString());
        }
        if (any)
            doc.body.append(r);
    }

    // Rewrites the group's printed header lines, then appends its totals and footer. Footer
    // conditions and fields are read from the group's first row.
    void closeGroup(ReportDocument &doc, int g, const Totals &t) const
    {
        const GroupSpec &group = m_def.groups[g];
        // Header lines are refilled with the final count: a 4-row group's {Count} goes from the 0
        // printed at opening to 4. This uses fill, so the line is never dropped here.
        for (const auto &[bodyRow, line] : t.headerRows)
            doc.body[bodyRow].line.text = fill(group.header[line].text, &t.first, t.count).text;
        totalRow(doc, t);
        for (const TextLine &l : group.footer)
            if (prints(l.onlyIf, t.first))
                text(doc, filledLine(l, &t.first, t.count));
    }

    const ReportDefinition &m_def;
    const QHash<QString, QString> &m_formulas;
    QDate m_date;
    QList<FieldRef> m_fields;
    QList<int> m_columnIndex;
    QList<int> m_totalPerIndex; // per column: the index of its "total per" field, or -1
    QList<QDate> m_daysTo;      // per column: the date its "days to" counts to
    QList<int> m_groupIndex;
};

} // namespace

ReportDocument buildDocument(const ReportDefinition &definition, const QList<QVariantList> &rows,
                             const QHash<QString, QString> &formulaValues, QDate printDate)
{
    return Builder(definition, formulaValues, printDate).build(rows);
}

} // namespace vonu::report
