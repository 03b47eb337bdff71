#include "documentbuilder.h"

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
    const QString text = QString::number(RoundHalfEven(v, 2), 'f', 2);
    const bool negative = text.startsWith(u'-');
    const QString body = negative ? text.mid(1) : text;
    const qsizetype point = body.indexOf(u'.');
    return (negative ? u"-"_qs : QString()) + grouped(body.left(point)) + body.mid(point);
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
        return QString::number(qint64(value.toDouble()));
    case Format::Words:
        return BahtText(value.toString());
    case Format::ThaiDate: {
        const QDate d = ParseStoredDate(value.toString());
        return d.isValid() ? ThaiDate(d).trimmed() : value.toString();
    }
    case Format::RateUnit: {
        const QString mode = value.toString().trimmed();
        return mode == u"2" || mode == u"3" ? QStringLiteral("% ของเงินต้นคงเหลือ") : QStringLiteral("บาท");
    }
    }
    return value.toString();
}

QString fillLine(const QString &text, const QHash<QString, QString> &formulaValues, QDate printDate, int count)
{
    if (!text.contains(u'{'))
        return text;
    static const QRegularExpression placeholder(QStringLiteral("\\{([^}]*)\\}"));
    QString out;
    qsizetype last = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString inside = m.captured(1);
        if (inside.startsWith(u'@'))
            out += formulaValues.value(inside.mid(1).toLower());
        else if (inside == u"PrintDate")
            out += ShortDate(printDate);
        else if (inside == u"Count")
            out += QString::number(count);
        else
            out += m.captured(0);
    }
    out += QStringView(text).mid(last);
    return out;
}

namespace {

class Builder
{
public:
    Builder(const ReportDefinition &def, const QHash<QString, QString> &formulas, QDate printDate)
        : m_def(def), m_formulas(formulas), m_date(printDate), m_fields(def.fields())
    {
        for (const ColumnSpec &c : def.columns) {
            m_columnIndex.append(indexOf(c.field));
            m_totalPerIndex.append(c.totalPer ? indexOf(*c.totalPer) : -1);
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
        for (const ColumnSpec &c : m_def.columns)
            doc.columns.append({fillLine(c.caption, m_formulas, m_date, doc.recordCount), c.width, c.align});
        for (const TextLine &l : m_def.pageHeader)
            doc.pageHeader.append(filled(l, doc.recordCount));
        for (const TextLine &l : m_def.pageFooter)
            doc.pageFooter.append(filled(l, doc.recordCount));
        for (const TextLine &l : m_def.reportHeader)
            text(doc, filled(l, doc.recordCount));

        const int levels = int(m_def.groups.size());
        QList<Totals> open(levels);
        Totals grand = newTotals();
        const QVariantList *previous = nullptr;
        for (const QVariantList &row : rows) {
            int changed = levels;
            for (int g = 0; g < levels; ++g) {
                if (!previous || !sameValue(previous->value(m_groupIndex[g]), row.value(m_groupIndex[g]))) {
                    changed = g;
                    break;
                }
            }
            if (previous)
                for (int g = levels - 1; g >= changed; --g)
                    closeGroup(doc, g, open[g]);
            for (int g = changed; g < levels; ++g) {
                open[g] = newTotals();
                open[g].first = row;
                for (const TextLine &l : m_def.groups[g].header)
                    text(doc, groupLine(l, row, 0));
                // The header's {Count} is the group's count, known only when the group closes.
                open[g].headerRows.clear();
                for (qsizetype i = doc.body.size() - m_def.groups[g].header.size(); i < doc.body.size(); ++i)
                    open[g].headerRows.append(i);
            }
            doc.body.append(m_def.record.elements.isEmpty() ? detailRow(row) : blockRow(row, doc.recordCount));
            for (Totals *t : allOf(open, grand))
                add(*t, row);
            previous = &row;
        }
        if (previous)
            for (int g = levels - 1; g >= 0; --g)
                closeGroup(doc, g, open[g]);
        totalRow(doc, grand);
        for (const TextLine &l : m_def.reportFooter)
            text(doc, filled(l, doc.recordCount));
        return doc;
    }

private:
    struct Totals
    {
        int count = 0;
        QList<double> sums;
        QList<QSet<QString>> counted; // per column totalled "per" a field: the values already in
        QVariantList first;
        QList<qsizetype> headerRows;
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

    ReportDocument::Row detailRow(const QVariantList &row) const
    {
        ReportDocument::Row detail;
        detail.kind = ReportDocument::Row::Kind::Detail;
        for (int c = 0; c < m_def.columns.size(); ++c)
            detail.cells.append(formatValue(cellValue(row, c), m_def.columns[c].format));
        return detail;
    }

    ReportDocument::Row blockRow(const QVariantList &row, int count) const
    {
        ReportDocument::Row block;
        block.kind = ReportDocument::Row::Kind::Block;
        for (const RecordElement &e : m_def.record.elements) {
            if (!e.onlyIf.isEmpty() && !FormulaValues::isTrue(m_formulas.value(e.onlyIf)))
                continue;
            ReportDocument::Element element{e.kind, withFields(filled(e.line, count), row), e.size, e.humanReadable};
            for (const TextLine &cell : e.cells)
                element.cells.append(withFields(filled(cell, count), row));
            element.cellWidths = e.cellWidths;
            block.elements.append(element);
        }
        return block;
    }

    // Puts the row's values into the {Table.Column} and {Table.Column:format} placeholders of a
    // line already filled by fillLine. Without a format a field shows as its column would.
    TextLine withFields(TextLine line, const QVariantList &row) const
    {
        static const QRegularExpression field(QStringLiteral("\\{(\\w+)\\.(\\w+)(?::(\\w+))?\\}"));
        if (!line.text.contains(u'{'))
            return line;
        QString out;
        qsizetype last = 0;
        for (auto it = field.globalMatch(line.text); it.hasNext();) {
            const auto m = it.next();
            out += QStringView(line.text).mid(last, m.capturedStart() - last);
            last = m.capturedEnd();
            const FieldRef f{m.captured(1), m.captured(2)};
            Format format = Format::Text;
            for (const ColumnSpec &c : m_def.columns)
                if (c.field.sameAs(f))
                    format = c.format;
            if (m.hasCaptured(3))
                format = formatNamed(m.captured(3)).value_or(Format::Text);
            out += formatValue(row.value(indexOf(f)), format);
        }
        out += QStringView(line.text).mid(last);
        line.text = out;
        return line;
    }

    static bool sameValue(const QVariant &a, const QVariant &b)
    {
        return a.isNull() == b.isNull() && a.toString() == b.toString();
    }

    TextLine filled(const TextLine &l, int count) const
    {
        TextLine out = l;
        out.text = fillLine(l.text, m_formulas, m_date, count);
        return out;
    }

    TextLine groupLine(const TextLine &l, const QVariantList &row, int count) const { return withFields(filled(l, count), row); }

    static void text(ReportDocument &doc, const TextLine &line)
    {
        ReportDocument::Row r;
        r.kind = ReportDocument::Row::Kind::Text;
        r.line = line;
        doc.body.append(r);
    }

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

    void closeGroup(ReportDocument &doc, int g, const Totals &t) const
    {
        const GroupSpec &group = m_def.groups[g];
        for (int i = 0; i < t.headerRows.size(); ++i)
            doc.body[t.headerRows[i]].line = groupLine(group.header[i], t.first, t.count);
        totalRow(doc, t);
        for (const TextLine &l : group.footer)
            text(doc, groupLine(l, t.first, t.count));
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
