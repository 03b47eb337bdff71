/*
 * Parses a report file's text into a ReportDefinition, and lists the tables and Table.Column
 * fields a definition reads. A Reader walks the text one line at a time: a bracketed line switches
 * the current section, and any other line is split at its first '=' into a lowercased key and a
 * value, which that section's handler checks and stores. Every error throws ReportError with the
 * file name and the line number. Across lines the Reader keeps the section, the when/unless
 * condition that applies to the group lines and record elements that follow, and the formula names
 * used in placeholders. Those names and the rules that span the whole file are checked in
 * finish(), after the last line.
 */
#include "reportdefinition.h"

#include "formulaerror.h"
#include "formulaparser.h"

#include <QRegularExpression>

namespace vonu::report {

namespace {

// The {Table.Column} fields a condition names.
void addConditionFields(const FormulaNode *node, QList<FieldRef> &out)
{
    // A print condition without a test (none, or when = @formula) passes a null tree here.
    if (!node)
        return;
    // Fields are gathered depth-first through every argument, duplicates included; fields() drops
    // the repeats.
    if (node->kind == FormulaNode::Kind::Field)
        out.append({node->table, node->column});
    for (const auto &arg : node->args)
        addConditionFields(arg.get(), out);
}

} // namespace

// The 'from' table comes first, then each joined table in file order, spelled as the file writes
// them.
QStringList ReportDefinition::tables() const
{
    QStringList out{from};
    for (const JoinSpec &j : joins)
        out.append(j.table);
    return out;
}

// Each field appears once, at its first place, in this order: columns (each followed by its 'total
// per' field), groups (the 'by' field, then the fields named in header and footer lines and their
// conditions), order fields, then record elements.
QList<FieldRef> ReportDefinition::fields() const
{
    QList<FieldRef> out;
    const auto add = [&out](const FieldRef &f) {
        for (const FieldRef &have : out)
            if (have.sameAs(f))
                return;
        out.append(f);
    };
    for (const ColumnSpec &c : columns) {
        add(c.field);
        if (c.totalPer)
            add(*c.totalPer);
    }
    for (const GroupSpec &g : groups) {
        add(g.by);
        // The header lines of a group are read before its footer lines.
        for (const QList<TextLine> *lines : {&g.header, &g.footer})
            for (const TextLine &l : *lines) {
                QList<FieldRef> named = fieldsInText(l.text);
                // A line's own when/unless test may name fields that its text does not show, so
                // they are listed too.
                addConditionFields(l.onlyIf.test.get(), named);
                for (const FieldRef &f : named)
                    add(f);
            }
    }
    for (const OrderSpec &o : order)
        add(o.field);
    for (const RecordElement &e : record.elements) {
        QList<FieldRef> named = fieldsInText(e.line.text);
        addConditionFields(e.onlyIf.test.get(), named);
        for (const FieldRef &f : named)
            add(f);
        for (const TextLine &cell : e.cells)
            for (const FieldRef &f : fieldsInText(cell.text))
                add(f);
    }
    return out;
}

// Names match without regard to case, and the first match wins. The pointer points into `formulas`
// and stays valid only while that list is unchanged.
const FormulaField *ReportDefinition::formula(const QString &name) const
{
    for (const FormulaField &f : formulas)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The position in this list becomes the Format value, so the order must follow Format's
// enumerators: "money" is at index 4 and gives Format(4). Lookup ignores case.
std::optional<Format> formatNamed(const QString &name)
{
    static const QStringList names = {u"text"_qs,  u"date"_qs,    u"datetime"_qs, u"number"_qs,
                                      u"money"_qs, u"integer"_qs, u"words"_qs,    u"thaidate"_qs,
                                      u"rateunit"_qs, u"ratebase"_qs};
    const qsizetype i = names.indexOf(name.toLower());
    if (i < 0)
        return std::nullopt;
    return Format(i);
}

// This matches {Table.Column} and {Table.Column:format}, and the format is dropped.
// "{Loan.Amount:money} on {Loan.Date}" gives two refs; {PageNumber} and {@name} have no dot, so
// they give none.
QList<FieldRef> fieldsInText(const QString &text)
{
    static const QRegularExpression field(QStringLiteral("\\{(\\w+)\\.(\\w+)(?::\\w+)?\\}"));
    QList<FieldRef> out;
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(1), m.captured(2)});
    }
    return out;
}

namespace {

class Reader
{
public:
    // The file name is used only in error messages.
    Reader(const QString &fileName) : m_file(fileName) {}

    ReportDefinition read(const QString &text)
    {
        // m_line is 1-based and kept in a member so that fail() can cite it. A '\r' left over from
        // CRLF line ends is removed by trimmed().
        const QStringList lines = text.split(u'\n');
        for (m_line = 1; m_line <= lines.size(); ++m_line) {
            const QString line = lines.at(m_line - 1).trimmed();
            // A line is a comment only when '#' is its first character after the indent.
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            // The section name is trimmed and lowercased: "[ Page Header ]" becomes "page header".
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                section(line.mid(1, line.size() - 2).trimmed().toLower());
                continue;
            }
            // Splitting at the first '=' lets values hold '=': "title = A = B" gives key "title"
            // and value "A = B".
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0)
                fail(QStringLiteral("'key = value' expected"));
            // Only the key is lowercased; the value keeps its case.
            entry(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
        }
        // finish() runs only after every line is read, because some checks need the whole file.
        finish();
        return m_def;
    }

private:
    // Marked [[noreturn]], so callers such as field() can end a branch with it and need no return
    // value.
    [[noreturn]] void fail(const QString &what) const
    {
        throw ReportError(QStringLiteral("Report file ") + m_file + QStringLiteral(", line ") + QString::number(m_line)
                          + QStringLiteral(": ") + what);
    }

    // Only [report] may not repeat. Each [group] adds a new GroupSpec, so groups keep file order,
    // and a repeated [columns] appends more columns.
    void section(const QString &name)
    {
        static const QStringList known = {u"report"_qs,        u"formulas"_qs,   u"page header"_qs, u"report header"_qs,
                                          u"group"_qs,         u"columns"_qs,    u"record"_qs,      u"labels"_qs,
                                          u"report footer"_qs, u"page footer"_qs};
        if (!known.contains(name))
            fail(QStringLiteral("Unknown section [") + name + u']');
        if (name == u"report"_qs && m_sawReport)
            fail(QStringLiteral("A second [report] section"));
        m_sawReport = m_sawReport || name == u"report"_qs;
        m_section = name;
        // Resetting the condition stops a when/unless from carrying into the next section.
        m_when = {};
        if (name == u"group"_qs)
            m_def.groups.append(GroupSpec{});
    }

    // The text must be exactly Table.Column in word characters, with surrounding spaces allowed: "
    // Loan.Amount " gives {"Loan", "Amount"}.
    FieldRef field(const QString &text) const
    {
        static const QRegularExpression re(QStringLiteral("^(\\w+)\\.(\\w+)$"));
        const auto m = re.match(text.trimmed());
        if (!m.hasMatch())
            fail(QStringLiteral("Table.Column expected: ") + text);
        return {m.captured(1), m.captured(2)};
    }

    // An empty text is not a name.
    static bool isName(const QString &text)
    {
        static const QRegularExpression re(QStringLiteral("^\\w+$"));
        return re.match(text).hasMatch();
    }

    // The part before the first '|' is a style only when every word in it is a style word. "right
    // bold 14 | Total" gives right-aligned bold 14-point "Total". "A | B" keeps "A | B" as its
    // text, because "a" is not a style word. "| x" has an empty style, so it gives "x" with the
    // defaults.
    TextLine textLine(const QString &value, const PrintCondition &onlyIf = {}) const
    {
        TextLine line;
        line.onlyIf = onlyIf;
        const qsizetype bar = value.indexOf(u'|');
        QString text = value;
        if (bar >= 0) {
            const QStringList words = value.left(bar).simplified().toLower().split(u' ', Qt::SkipEmptyParts);
            bool allStyle = true;
            TextLine styled;
            for (const QString &w : words) {
                bool isNumber = false;
                const int size = w.toInt(&isNumber);
                if (w == u"left"_qs)
                    styled.align = Align::Left;
                else if (w == u"center"_qs)
                    styled.align = Align::Center;
                else if (w == u"right"_qs)
                    styled.align = Align::Right;
                else if (w == u"bold"_qs)
                    styled.bold = true;
                else if (w == u"keep"_qs)
                    styled.keepParts = true;
                else if (isNumber && size > 0 && size < 100)
                    styled.pointSize = size;
                else
                    allStyle = false;
            }
            if (allStyle) {
                styled.onlyIf = onlyIf;
                line = styled;
                text = value.mid(bar + 1).trimmed();
            }
        }
        // This check runs after the style is read, so a 'keep' outside [record] fails even inside
        // a valid prefix.
        if (line.keepParts && m_section != u"record"_qs)
            fail(QStringLiteral("'keep' belongs to a line of a [record]"));
        line.text = text;
        // Placeholders are checked while reading, so the error cites this line.
        checkPlaceholders(text);
        return line;
    }

    // Each {...} must be one of the four fixed words (matched with case), an {@name} (recorded for
    // finish()), or one field with an optional known format. Anything else fails.
    void checkPlaceholders(const QString &text) const
    {
        static const QRegularExpression placeholder(QStringLiteral("\\{([^}]*)\\}"));
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            const QString inside = it.next().captured(1);
            static const QStringList words = {u"PageNumber"_qs, u"PageCount"_qs, u"PrintDate"_qs, u"Count"_qs};
            if (words.contains(inside))
                continue;
            // m_formulaUses is mutable so that this const check can record the name.
            if (inside.startsWith(u'@') && isName(inside.mid(1))) {
                m_formulaUses.append(inside.mid(1));
                continue;
            }
            // The text is wrapped in braces and must give exactly one ref, so `inside` must be
            // exactly Table.Column or Table.Column:word. This also means a column caption, checked
            // while in [columns], can hold {PageNumber} but not a field.
            if (fieldsInText(u'{' + inside + u'}').size() == 1) {
                if (m_section != u"group"_qs && m_section != u"record"_qs)
                    fail(QStringLiteral("A field can be shown only in a group line or a record: {") + inside + u'}');
                // All ten format names are allowed here, including the ones that column formats
                // refuse.
                const qsizetype colon = inside.indexOf(u':');
                if (colon >= 0 && !formatNamed(inside.mid(colon + 1)))
                    fail(QStringLiteral("Unknown format in {") + inside + u'}');
                continue;
            }
            fail(QStringLiteral("Unknown placeholder {") + inside + u'}');
        }
    }

    // On an unknown word this returns Left with *ok false, so callers must check ok.
    static Align align(const QString &text, bool *ok)
    {
        const QString t = text.trimmed().toLower();
        *ok = true;
        if (t == u"left"_qs)
            return Align::Left;
        if (t == u"center"_qs)
            return Align::Center;
        if (t == u"right"_qs)
            return Align::Right;
        *ok = false;
        return Align::Left;
    }

    // The value has five or six '|' parts, for example "Amount | Loan.Amount | 30 | right | money
    // | total per Loan.Branch". The width has no upper bound.
    ColumnSpec column(const QString &value) const
    {
        const QStringList parts = value.split(u'|');
        if (parts.size() < 5 || parts.size() > 6)
            fail(QStringLiteral("column = caption | Table.Column | width | align | format [| total [per Table.Column]]"));
        ColumnSpec c;
        c.caption = parts[0].trimmed();
        checkPlaceholders(c.caption);
        c.field = field(parts[1]);
        bool ok = false;
        c.width = parts[2].trimmed().toDouble(&ok);
        if (!ok || c.width <= 0)
            fail(QStringLiteral("Column width must be a positive number"));
        c.align = align(parts[3], &ok);
        if (!ok)
            fail(QStringLiteral("Alignment must be left, center or right"));
        static const QRegularExpression daysTo(QStringLiteral("^days\\s+to\\s+@(\\w+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        // "days to @name" makes the column an integer, with the formula name kept in daysTo.
        if (const auto m = daysTo.match(parts[4].trimmed()); m.hasMatch()) {
            c.daysTo = m.captured(1);
            c.format = Format::Integer;
        } else {
            const std::optional<Format> f = formatNamed(parts[4].trimmed());
            // Words, thaidate, rateunit and ratebase work only in placeholders, not as column
            // formats.
            if (!f || *f == Format::Words || *f == Format::ThaiDate || *f == Format::RateUnit || *f == Format::RateBase)
                fail(QStringLiteral("Format must be one of text, date, datetime, number, money, integer, days to @formula"));
            c.format = *f;
        }
        if (parts.size() == 6) {
            static const QRegularExpression total(QStringLiteral("^total(?:\\s+per\\s+(\\S+))?$"),
                                                  QRegularExpression::CaseInsensitiveOption);
            const auto m = total.match(parts[5].trimmed());
            if (!m.hasMatch())
                fail(QStringLiteral("The last part of a column can only be 'total' or 'total per Table.Column'"));
            // Only number, money and integer columns may be totalled; a days-to column may not.
            if (!c.daysTo.isEmpty() || c.format == Format::Text || c.format == Format::Date || c.format == Format::DateTime)
                fail(QStringLiteral("Only number columns have totals"));
            c.total = true;
            // The 'per' word is matched loosely as \S+, and field() then checks that it has the
            // Table.Column form.
            if (m.hasCaptured(1))
                c.totalPer = field(m.captured(1));
        }
        return c;
    }

    // A repeated 'by' in a group overwrites the earlier one. Header and footer lines take the
    // group's current when/unless.
    void entry(const QString &key, const QString &value)
    {
        if (m_section.isEmpty())
            fail(QStringLiteral("Entry before the first section"));
        if (m_section == u"report"_qs)
            reportEntry(key, value);
        else if (m_section == u"formulas"_qs) {
            // Formula names are stored as written, but formula() ignores case, so "Due" and "due"
            // count as the same name. The value is stored unparsed.
            if (!isName(key))
                fail(QStringLiteral("A formula name is letters, digits and '_'"));
            if (m_def.formula(key))
                fail(QStringLiteral("Formula named twice: ") + key);
            m_def.formulas.append({key, value});
        } else if (m_section == u"columns"_qs) {
            if (key != u"column"_qs)
                fail(QStringLiteral("Only 'column = ...' belongs in [columns]"));
            m_def.columns.append(column(value));
        } else if (m_section == u"record"_qs) {
            recordEntry(key, value);
        } else if (m_section == u"labels"_qs) {
            labelsEntry(key, value);
        } else if (m_section == u"group"_qs) {
            GroupSpec &g = m_def.groups.last();
            if (key == u"by"_qs)
                g.by = field(value);
            else if (key == u"header"_qs || key == u"footer"_qs)
                (key == u"header"_qs ? g.header : g.footer).append(textLine(value, m_when));
            else if (key == u"when"_qs || key == u"unless"_qs)
                m_when = condition(value.trimmed(), key == u"unless"_qs);
            else
                fail(QStringLiteral("Only by, header, footer, when and unless belong in [group]"));
        } else {
            if (key != u"line"_qs)
                fail(QStringLiteral("Only 'line = ...' belongs in [") + m_section + u']');
            // Only the four header and footer sections reach this branch, and each holds plain
            // lines.
            QList<TextLine> &lines = m_section == u"page header"_qs ? m_def.pageHeader
                : m_section == u"report header"_qs                  ? m_def.reportHeader
                : m_section == u"report footer"_qs                  ? m_def.reportFooter
                                                                    : m_def.pageFooter;
            lines.append(textLine(value));
        }
    }

    // Both bounds are included. The text is trimmed first, so " 20" reads as 20.
    double number(const QString &text, double low, double high, const QString &what) const
    {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (!ok || v < low || v > high)
            fail(what + QStringLiteral(" must be a number from ") + QString::number(low) + QStringLiteral(" to ")
                 + QString::number(high));
        return v;
    }

    // line, barcode, cells, rule and space each add one element under the current when/unless.
    // page, box, indent, when and unless change the record or the reader's state and return before
    // anything is appended.
    void recordEntry(const QString &key, const QString &value)
    {
        RecordSpec &r = m_def.record;
        RecordElement e;
        if (key == u"line"_qs) {
            e.line = textLine(value);
        } else if (key == u"barcode"_qs) {
            const QStringList parts = value.split(u'|');
            // The barcode type word ignores case; only code39 is accepted.
            if (parts.size() < 2 || parts[0].trimmed().toLower() != u"code39"_qs)
                fail(QStringLiteral("barcode = code39 | data [| height mm] [| text] [| left|center|right]"));
            e.kind = RecordElement::Kind::Barcode;
            e.line = textLine(parts[1].trimmed());
            // The height defaults to 12 when no 'height' option is given.
            e.size = 12;
            for (qsizetype i = 2; i < parts.size(); ++i) {
                const QString option = parts[i].trimmed().toLower();
                if (option == u"text"_qs)
                    e.humanReadable = true;
                else if (option == u"left"_qs || option == u"center"_qs || option == u"right"_qs)
                    e.line.align = option == u"left"_qs ? Align::Left : option == u"center"_qs ? Align::Center : Align::Right;
                else if (option.startsWith(u"height"_qs))
                    e.size = number(option.mid(6), 3, 100, QStringLiteral("A barcode's height"));
                else
                    fail(QStringLiteral("A barcode takes 'height mm', 'text' and an alignment: ") + parts[i].trimmed());
            }
        } else if (key == u"cells"_qs) {
            cells(value, e);
        } else if (key == u"rule"_qs) {
            e.kind = RecordElement::Kind::Rule;
            // An empty value gives a 0.5 rule.
            e.size = value.trimmed().isEmpty() ? 0.5 : number(value, 0.1, 10, QStringLiteral("A rule's thickness"));
        } else if (key == u"space"_qs) {
            e.kind = RecordElement::Kind::Space;
            e.size = number(value, 0, 200, QStringLiteral("Space"));
        } else if (key == u"page"_qs) {
            if (value.trimmed().toLower() != u"each"_qs)
                fail(QStringLiteral("page = each"));
            r.pagePerRecord = true;
            return;
        } else if (key == u"box"_qs) {
            r.box = yesNo(value);
            return;
        } else if (key == u"indent"_qs) {
            r.indent = number(value, 0, 200, QStringLiteral("indent"));
            return;
        } else if (key == u"when"_qs || key == u"unless"_qs) {
            m_when = condition(value.trimmed(), key == u"unless"_qs);
            return;
        } else {
            fail(QStringLiteral("Only line, cells, barcode, rule, space, when, page, box and indent belong in [record]"));
        }
        e.onlyIf = m_when;
        r.elements.append(e);
    }

    // when = @formula: the elements that follow print only while the formula's value reads
    // "True"; when = a condition in the formula language: only while it holds for the record's
    // row; unless = either: only while it does not. "when =" with nothing prints them always again.
    PrintCondition condition(const QString &value, bool unless) const
    {
        // An '@' followed by something other than a name falls through to the formula parser.
        PrintCondition c;
        c.unless = unless;
        // An empty 'unless' has nothing to negate, so it fails. An empty 'when' returns the
        // default condition, which prints always.
        if (value.isEmpty()) {
            if (unless)
                fail(QStringLiteral("unless = @formula or a condition"));
            return c;
        }
        if (value.startsWith(u'@') && isName(value.mid(1))) {
            // An @formula in a condition is checked right away, so [formulas] must come earlier in
            // the file than this line. Placeholders, by contrast, are checked only in finish().
            if (!m_def.formula(value.mid(1)))
                fail(QStringLiteral("when = @formula, a formula declared in [formulas]: ") + value);
            c.formula = value.mid(1).toLower();
            return c;
        }
        c.test = parsedCondition(value);
        return c;
    }

    std::shared_ptr<const FormulaNode> parsedCondition(const QString &text) const
    {
        FormulaTree tree;
        // Parser errors are thrown again through fail() so that they carry the file name and line
        // number.
        try {
            tree = FormulaParser::parseCondition(text);
        } catch (const ReportError &e) {
            fail(e.message());
        }
        if (!tree)
            fail(QStringLiteral("A condition expected"));
        // The tree goes into shared ownership, so every copy of the PrintCondition, one per
        // element or line, shares a single tree.
        return std::shared_ptr<const FormulaNode>(std::move(tree));
    }

    // cells = 60 left, 40 right bold | text | text: one layout (width, alignment, style) a text.
    void cells(const QString &value, RecordElement &e) const
    {
        // split() always returns at least one part. "60 left, 40 right bold | Name | Amount" has 2
        // layouts and 3 parts, which passes.
        const QStringList parts = value.split(u'|');
        const QStringList layouts = parts[0].split(u',');
        if (parts.size() < 2 || layouts.size() != parts.size() - 1)
            fail(QStringLiteral("cells = width align, width align ... | text | text ... (one layout a text)"));
        e.kind = RecordElement::Kind::Cells;
        for (qsizetype i = 0; i < layouts.size(); ++i) {
            const QStringList words = layouts[i].simplified().toLower().split(u' ', Qt::SkipEmptyParts);
            bool ok = false;
            const double width = words.value(0).toDouble(&ok);
            if (!ok || width <= 0)
                fail(QStringLiteral("A cell's layout starts with its width, a positive number: ") + layouts[i].trimmed());
            TextLine cell;
            for (qsizetype w = 1; w < words.size(); ++w) {
                const QString &word = words[w];
                // Words like "left" fail toInt, but the alignment branch is tested first. align()
                // then sets ok to true again.
                const int size = word.toInt(&ok);
                if (word == u"left"_qs || word == u"center"_qs || word == u"right"_qs)
                    cell.align = align(word, &ok);
                else if (word == u"bold"_qs)
                    cell.bold = true;
                else if (ok && size > 0 && size < 100)
                    cell.pointSize = size;
                else
                    fail(QStringLiteral("A cell's layout is a width, then left, center or right, bold, a point size: ")
                         + layouts[i].trimmed());
            }
            // Cell texts take no style prefix; their placeholders are still checked. cellWidths
            // stays parallel to cells.
            cell.text = parts[i + 1].trimmed();
            checkPlaceholders(cell.text);
            e.cells.append(cell);
            e.cellWidths.append(width);
        }
    }

    bool yesNo(const QString &value) const
    {
        const QString v = value.trimmed().toLower();
        if (v != u"yes"_qs && v != u"no"_qs)
            fail(QStringLiteral("yes or no expected"));
        return v == u"yes"_qs;
    }

    void labelsEntry(const QString &key, const QString &value)
    {
        LabelGrid &g = m_def.labels;
        // Values are cut to an integer, so "2.7" gives 2 across.
        if (key == u"across"_qs)
            g.across = int(number(value, 1, 10, QStringLiteral("across")));
        else if (key == u"down"_qs)
            g.down = int(number(value, 1, 40, QStringLiteral("down")));
        else if (key == u"gap"_qs)
            g.gap = number(value, 0, 50, QStringLiteral("gap"));
        else
            fail(QStringLiteral("Only across, down and gap belong in [labels]"));
    }

    void reportEntry(const QString &key, const QString &value)
    {
        if (key == u"title"_qs) {
            m_def.title = value;
        } else if (key == u"database"_qs) {
            // The database name ignores case.
            const QString v = value.toLower();
            if (v == u"loan"_qs)
                m_def.source = ReportDefinition::Source::Loan;
            else if (v == u"customers"_qs)
                m_def.source = ReportDefinition::Source::Customers;
            else if (v == u"archive"_qs)
                m_def.source = ReportDefinition::Source::Archive;
            else
                fail(QStringLiteral("database must be loan, customers or archive"));
        } else if (key == u"from"_qs) {
            if (!isName(value))
                fail(QStringLiteral("from names one table"));
            m_def.from = value;
        } else if (key == u"join"_qs) {
            // "Branch on Loan.BranchId = Branch.Id" gives the table Branch and the two fields in
            // the order they are written.
            static const QRegularExpression re(QStringLiteral("^(\\w+)\\s+on\\s+(\\w+\\.\\w+)\\s*=\\s*(\\w+\\.\\w+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
            const auto m = re.match(value);
            if (!m.hasMatch())
                fail(QStringLiteral("join = Table on Table.Column = Table.Column"));
            m_def.joins.append({m.captured(1), field(m.captured(2)), field(m.captured(3))});
        } else if (key == u"where"_qs) {
            // The condition is parsed here, so a syntax error cites the 'where' line.
            m_def.where = parsedCondition(value);
        } else if (key == u"order"_qs) {
            // Each 'order' entry appends to the list. "Loan.Date desc, Loan.Id" gives two specs.
            for (const QString &part : value.split(u',')) {
                // An empty part, such as after a trailing comma, yields one empty word, which
                // field() rejects.
                QStringList words = part.simplified().split(u' ');
                OrderSpec o;
                if (words.size() == 2 && words[1].compare(u"desc"_qs, Qt::CaseInsensitive) == 0)
                    o.descending = true;
                else if (words.size() != 1)
                    fail(QStringLiteral("order = Table.Column [desc], ..."));
                o.field = field(words[0]);
                m_def.order.append(o);
            }
        } else if (key == u"orientation"_qs) {
            if (value.compare(u"landscape"_qs, Qt::CaseInsensitive) == 0)
                m_def.landscape = true;
            else if (value.compare(u"portrait"_qs, Qt::CaseInsensitive) == 0)
                m_def.landscape = false;
            else
                fail(QStringLiteral("orientation must be portrait or landscape"));
        } else if (key == u"paper"_qs) {
            static const QStringList papers = {u"a4"_qs, u"a5"_qs, u"dl"_qs, u"c5"_qs, u"letter"_qs};
            const qsizetype p = papers.indexOf(value.trimmed().toLower());
            if (p < 0)
                fail(QStringLiteral("paper must be a4, a5, dl, c5 or letter"));
            // The list position is the Paper value, so the order must follow Paper's enumerators.
            m_def.paper = Paper(p);
        } else if (key == u"margin"_qs) {
            m_def.margin = number(value, 0, 50, QStringLiteral("margin"));
        } else if (key == u"font"_qs) {
            m_def.fontFamily = value;
        } else if (key == u"size"_qs) {
            bool ok = false;
            m_def.pointSize = value.toInt(&ok);
            if (!ok || m_def.pointSize < 4 || m_def.pointSize > 72)
                fail(QStringLiteral("size must be a point size from 4 to 72"));
        } else {
            fail(QStringLiteral("Unknown entry in [report]: ") + key);
        }
    }

    // There is no line number here, because these checks are about the file as a whole.
    [[noreturn]] void failAtEnd(const QString &what) const
    {
        throw ReportError(QStringLiteral("Report file ") + m_file + QStringLiteral(": ") + what);
    }

    void finish()
    {
        if (!m_sawReport || m_def.from.isEmpty())
            failAtEnd(QStringLiteral("[report] with 'from' is missing"));
        // A report needs exactly one layout: having both [columns] and record elements fails, and
        // so does having neither.
        if (m_def.columns.isEmpty() == m_def.record.elements.isEmpty())
            failAtEnd(QStringLiteral("A report has either [columns] or a [record] with elements"));
        // Setting only one of across or down (above zero) fails.
        if ((m_def.labels.across > 0) != (m_def.labels.down > 0))
            failAtEnd(QStringLiteral("[labels] needs both across and down"));
        if (m_def.labels.across > 0 && m_def.record.elements.isEmpty())
            failAtEnd(QStringLiteral("[labels] lays out a [record]"));
        for (const GroupSpec &g : m_def.groups)
            if (g.by.table.isEmpty())
                failAtEnd(QStringLiteral("A [group] without 'by'"));
        // Placeholder formulas are checked only here, so [formulas] may come after the lines that
        // use them.
        for (const QString &name : m_formulaUses)
            if (!m_def.formula(name))
                failAtEnd(QStringLiteral("Formula not declared in [formulas]: ") + name);
    }

    QString m_file;
    int m_line = 0;
    QString m_section;
    PrintCondition m_when; // what the record elements now read print under
    bool m_sawReport = false;
    ReportDefinition m_def;
    mutable QStringList m_formulaUses;
};

} // namespace

// A new Reader is made for each call, so no state carries over between files. Any error arrives as
// ReportError.
ReportDefinition parseReportDefinition(const QString &text, const QString &fileName)
{
    return Reader(fileName).read(text);
}

} // namespace vonu::report
