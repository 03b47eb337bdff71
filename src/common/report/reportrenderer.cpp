/*
 * Turns a report document into painted pages. paginate walks the body rows and splits them into
 * row ranges that fit the printable height, using the same height helpers (lineHeight,
 * detailHeight, blockHeight) that paintPage later uses to place those rows, so the two must stay
 * in step. paintPage draws the header, the captions, the rows of one range and the footer, and
 * fitted shrinks or cuts each column text to its room. paint runs both over a paged device for
 * printing, and writePdf and pdf set up a 300 dpi PDF writer that paints into a file or into
 * memory. All sizes are device pixels of the device passed as `metrics`, so the layout follows any
 * resolution.
 */
#include "reportrenderer.h"

#include "barcode.h"
#include "pdffile.h"

#include "common/failure.h"
#include "common/wholefile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vonu::report {

namespace {

// Maps the document's alignment to Qt flags for one line, centred vertically and allowed to
// overflow its rectangle unclipped; block painting strips the single-line and vertical-centre bits
// so text wraps from the top instead.
int flagsOf(Align a)
{
    const int h = a == Align::Right ? Qt::AlignRight : a == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    return h | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
}

// Puts the one-based page number and the page count into header and footer texts; the brace check
// spares the two replace passes for the usual text with no placeholder.
QString withPages(const QString &text, int page, int pages)
{
    if (!text.contains(u'{'))
        return text;
    QString out = text;
    out.replace(u"{PageNumber}"_qs, QString::number(page));
    out.replace(u"{PageCount}"_qs, QString::number(pages));
    return out;
}

// Every line height is the font's height times this: a 20-pixel font takes a 22-pixel line.
constexpr double LineSpacing = 1.1;
// The smallest a kept part is made to fit its line, as a share of its size; beyond it, it wraps.
constexpr double MinKeptScale = 0.7;

// The vertical DPI serves both directions; at 300 dpi, 2 mm is 2 × 300 / 25.4 ≈ 23.6 pixels.
double mmToPixels(const QPaintDevice &metrics, double mm)
{
    return mm * metrics.logicalDpiY() / 25.4;
}

// A Paper value not listed in the switch falls back to A4.
QPageSize pageSizeOf(Paper paper)
{
    switch (paper) {
    case Paper::A4:
        return QPageSize(QPageSize::A4);
    case Paper::A5:
        return QPageSize(QPageSize::A5);
    case Paper::EnvelopeDL:
        return QPageSize(QPageSize::EnvelopeDL);
    case Paper::EnvelopeC5:
        return QPageSize(QPageSize::EnvelopeC5);
    case Paper::Letter:
        return QPageSize(QPageSize::Letter);
    }
    return QPageSize(QPageSize::A4);
}

bool isBlock(const ReportDocument::Row &row)
{
    return row.kind == ReportDocument::Row::Kind::Block;
}

// The PDF writer allocates and frees large buffers for every page. With glibc's defaults each
// goes to mmap and back, and the heap is trimmed after it (a page fault for every 4 KB touched again), which makes a long report
// half again as slow. Keeping blocks below 64 MB on the heap, and up to 64 MB of free heap, avoids that; it is set once, for the
// whole process.
void keepLargeBuffersOnTheHeap()
{
#if defined(__GLIBC__)
    // A function-local static, so the lambda runs once per process; the flag only records whether
    // both settings were accepted.
    static const bool once = [] {
        return mallopt(M_MMAP_THRESHOLD, 64 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 64 << 20) == 1;
    }();
    Q_UNUSED(once);
#endif
}

} // namespace

ReportRenderer::ReportRenderer(const ReportDocument &document) : m_doc(document)
{
}

// A size of zero or less means the document's own size, and an empty family a fixed default, so
// every text follows the document's font settings.
QFont ReportRenderer::font(int pointSize, bool bold) const
{
    QFont f(m_doc.fontFamily.isEmpty() ? QStringLiteral("Loma") : m_doc.fontFamily);
    f.setPointSizeF(pointSize > 0 ? pointSize : m_doc.pointSize);
    f.setBold(bold);
    return f;
}

// Measured against the device, so the height is in that device's pixels.
double ReportRenderer::lineHeight(const QPaintDevice &metrics, const TextLine &line) const
{
    return QFontMetricsF(font(line.pointSize, line.bold), &metrics).height() * LineSpacing;
}

double ReportRenderer::detailHeight(const QPaintDevice &metrics) const
{
    return QFontMetricsF(font(0, false), &metrics).height() * LineSpacing;
}

QList<QRectF> ReportRenderer::columnRooms(const QPaintDevice &metrics, double width) const
{
    const double detail = detailHeight(metrics);
    const double pad = detail * 0.15;
    double totalWidth = 0;
    for (const auto &c : m_doc.columns)
        totalWidth += c.width;
    QList<QRectF> rooms;
    double x = 0;
    for (const auto &c : m_doc.columns) {
        const double w = width * c.width / totalWidth;
        rooms.append(QRectF(x + pad, 0, std::max(0.0, w - 2 * pad), detail));
        x += w;
    }
    return rooms;
}

// One cell per room: a text missing from `texts` counts as empty, texts beyond the rooms are
// dropped, and each cell's alignment comes from the document column at the same index.
QList<ReportRenderer::FittedCell> ReportRenderer::fitted(const QPaintDevice &metrics, const QFont &base, const QFontMetricsF &fm,
                                                         const QList<QRectF> &rooms, const QStringList &texts) const
{
    QList<FittedCell> out;
    out.reserve(rooms.size());
    for (qsizetype c = 0; c < rooms.size(); ++c) {
        FittedCell cell{texts.value(c), 1, rooms[c]};
        const double room = cell.column.width();
        // Empty text is zero wide, so it is never shrunk.
        cell.width = cell.text.isEmpty() ? 0 : fm.horizontalAdvance(cell.text);
        if (cell.width > room) {
            // A font made smaller is not always narrower in proportion (glyphs snap to the
            // device's dots): it is made smaller again until the text fits, or cut at the smallest.
            double width = cell.width;
            QFontMetricsF scaled = fm;
            while (width > room && cell.scale > MinKeptScale) {
                // Each pass scales by the ratio of room to current width, a hair under it, floored
                // at MinKeptScale. Text 120 wide in a room of 100 goes from 1 to about 0.8325; if
                // that still measures 101 the next pass gives about 0.823; the loop ends on a fit
                // or at 0.7.
                cell.scale = std::max(MinKeptScale, cell.scale * room / width * 0.999);
                QFont smaller = base;
                smaller.setPointSizeF(base.pointSizeF() * cell.scale);
                scaled = QFontMetricsF(smaller, &metrics);
                width = scaled.horizontalAdvance(cell.text);
            }
            // Still too wide at seven tenths: cut at the end to fit the room, and the width
            // measured again so alignment uses the printed width.
            if (width > room) {
                cell.text = scaled.elidedText(cell.text, Qt::ElideRight, room);
                width = scaled.horizontalAdvance(cell.text);
            }
            cell.width = width;
        }
        cell.left = cell.column.left();
        const Align align = m_doc.columns.at(c).align;
        // Right-aligned text moves by all the spare room, centred by half: text 60 wide in a 94
        // room starts 34 or 17 pixels in.
        if (align != Align::Left) {
            const double spare = room - cell.width;
            cell.left += align == Align::Right ? spare : spare / 2;
        }
        out.append(cell);
    }
    return out;
}

QStringList ReportRenderer::captions() const
{
    QStringList out;
    for (const auto &c : m_doc.columns)
        out.append(c.caption);
    return out;
}

// The same bold font and rooms paintPage draws captions with, so the result matches the printed
// page.
QList<ReportRenderer::FittedCell> ReportRenderer::fittedCaptions(const QPaintDevice &metrics, double width) const
{
    const QFont bold = font(0, true);
    return fitted(metrics, bold, QFontMetricsF(bold, &metrics), columnRooms(metrics, width), captions());
}

// Total rows are bold and the others regular, as paintPage draws them.
QList<ReportRenderer::FittedCell> ReportRenderer::fittedCells(const QPaintDevice &metrics, double width,
                                                              const ReportDocument::Row &row) const
{
    const QFont f = font(0, row.kind == ReportDocument::Row::Kind::Total);
    return fitted(metrics, f, QFontMetricsF(f, &metrics), columnRooms(metrics, width), row.cells);
}

double ReportRenderer::bodyHeight(const QPaintDevice &metrics, QSizeF size) const
{
    // Column captions and the gap above the footer; a report of blocks has no captions.
    double fixed = detailHeight(metrics) * (m_doc.columns.isEmpty() ? 0.5 : 1.7);
    for (const TextLine &l : m_doc.pageHeader)
        fixed += lineHeight(metrics, l);
    for (const TextLine &l : m_doc.pageFooter)
        fixed += lineHeight(metrics, l);
    return size.height() - fixed;
}

// Space after each boxed block so boxes do not touch; paginate counts it with the block and
// paintPage advances by it.
double ReportRenderer::blockGap(const QPaintDevice &metrics) const
{
    return m_doc.boxedBlocks ? mmToPixels(metrics, 2) : 0;
}

QList<ReportRenderer::Page> ReportRenderer::paginate(const QPaintDevice &metrics, QSizeF size) const
{
    QList<Page> pages;
    Page page;
    if (m_doc.labels.across > 0) {
        // Labels: only the record blocks are printed, across × down a page.
        const int perPage = m_doc.labels.across * m_doc.labels.down;
        int onPage = 0;
        for (qsizetype i = 0; i < m_doc.body.size(); ++i) {
            if (!isBlock(m_doc.body[i]))
                continue;
            // A page closes only when another block arrives with the page full: across 2 and down
            // 3 hold six, so the seventh block opens page two at its row index. Rows other than
            // blocks stay inside the ranges; paintPage skips them.
            if (onPage == perPage) {
                page.end = i;
                pages.append(page);
                page.first = i;
                onPage = 0;
            }
            ++onPage;
        }
        page.end = m_doc.body.size();
        pages.append(page);
        return pages;
    }
    const double available = bodyHeight(metrics, size);
    const double detail = detailHeight(metrics);
    double used = 0;
    bool blockOnPage = false;
    for (qsizetype i = 0; i < m_doc.body.size(); ++i) {
        const auto &row = m_doc.body[i];
        // Detail and total rows take one detail line, text rows their own font's line, blocks
        // their laid-out height plus the gap.
        double h = detail;
        if (row.kind == ReportDocument::Row::Kind::Text)
            h = lineHeight(metrics, row.line);
        else if (isBlock(row))
            h = blockHeight(metrics, size.width(), row) + blockGap(metrics);
        // With pagePerBlock, a second block on a page forces a break, so a page holds at most one
        // block.
        const bool newPageForBlock = isBlock(row) && m_doc.pagePerBlock && blockOnPage;
        // A break needs at least one row already on the page, so a row taller than the whole body
        // gets a page of its own instead of leaving an empty page. Available 2800 with 2790 used:
        // a 20-pixel row starts the next page.
        if ((used + h > available || newPageForBlock) && i > page.first) {
            page.end = i;
            pages.append(page);
            page.first = i;
            used = 0;
            blockOnPage = false;
        }
        used += h;
        blockOnPage = blockOnPage || isBlock(row);
    }
    page.end = m_doc.body.size();
    pages.append(page); // an empty report still has its one page
    return pages;
}

// Must add up exactly as paintBlock steps down, element by element, or pages overflow or leave
// gaps; a box adds 1.5 mm inside each edge, the indent applies on the left only.
double ReportRenderer::blockHeight(const QPaintDevice &metrics, double width, const ReportDocument::Row &row) const
{
    const double pad = m_doc.boxedBlocks ? mmToPixels(metrics, 1.5) : 0;
    const double inner = width - 2 * pad - mmToPixels(metrics, m_doc.blockIndent);
    double h = 2 * pad;
    for (const ReportDocument::Element &e : row.elements) {
        switch (e.kind) {
        case RecordElement::Kind::Line:
            h += wrappedHeight(metrics, inner, e.line);
            break;
        case RecordElement::Kind::Cells:
            h += cellsHeight(metrics, inner, e);
            break;
        case RecordElement::Kind::Barcode:
            h += mmToPixels(metrics, e.size) + (e.humanReadable ? lineHeight(metrics, e.line) : 0);
            break;
        case RecordElement::Kind::Rule:
            // Rule thickness is in points, 72 per inch, plus 0.4 of a detail line of air;
            // paintBlock draws the line through the middle of that height.
            h += e.size * metrics.logicalDpiY() / 72.0 + detailHeight(metrics) * 0.4;
            break;
        case RecordElement::Kind::Space:
            h += mmToPixels(metrics, e.size);
            break;
        }
    }
    return h;
}

// Parts are separated by two or more spaces. Consecutive parts are joined with two spaces while
// the joined text fits `width` at the line's font; a part that does not fit starts the next
// printed line.
QList<ReportRenderer::KeptLine> ReportRenderer::keptLines(const QPaintDevice &metrics, double width, const TextLine &line) const
{
    static const QRegularExpression between(QStringLiteral(" {2,}"));
    const QString separator = QStringLiteral("  ");
    const QFont base = font(line.pointSize, line.bold);
    const QFontMetricsF fm(base, &metrics);
    QList<KeptLine> out;
    const auto place = [&](const QString &text) {
        KeptLine kept{text};
        const double natural = fm.horizontalAdvance(text);
        // A part 150 wide in 120 gets scale 0.8 and stays on one line; one 200 wide would need
        // 0.6, is held at 0.7, prints 140 wide and wraps.
        if (natural > width) {
            kept.scale = std::max(MinKeptScale, width / natural);
            kept.wrapped = natural * kept.scale > width;
        }
        QFont f = base;
        f.setPointSizeF(base.pointSizeF() * kept.scale);
        const QFontMetricsF scaled(f, &metrics);
        // A wrapped part is measured at its scaled font in a tall word-wrapping rectangle; any
        // part is at least one scaled line high.
        const double h = kept.wrapped ? scaled.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height() : 0;
        kept.height = std::max(h, scaled.height()) * LineSpacing;
        out.append(kept);
    };
    QString current;
    for (const QString &part : line.text.split(between, Qt::SkipEmptyParts)) {
        const QString joined = current.isEmpty() ? part.trimmed() : current + separator + part.trimmed();
        // The first part of a printed line is always taken, however wide; later ones only when the
        // join fits.
        if (current.isEmpty() || fm.horizontalAdvance(joined) <= width) {
            current = joined;
            continue;
        }
        place(current);
        current = part.trimmed();
    }
    // A text with no parts still gives one empty line, so the element keeps a line's height.
    if (!current.isEmpty() || out.isEmpty())
        place(current);
    return out;
}

double ReportRenderer::wrappedHeight(const QPaintDevice &metrics, double width, const TextLine &line) const
{
    if (line.keepParts) {
        double h = 0;
        for (const KeptLine &kept : keptLines(metrics, width, line))
            h += kept.height;
        return h;
    }
    const QFontMetricsF fm(font(line.pointSize, line.bold), &metrics);
    // An empty text is measured as a space, so it still takes one line.
    const double wrapped =
        fm.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, line.text.isEmpty() ? u" "_qs : line.text).height();
    return std::max(wrapped, fm.height()) * LineSpacing;
}

// Each cell gets a share of `width` by its cellWidths entry; the tallest wrapped cell sets the
// height, so the cells share their top and bottom.
double ReportRenderer::cellsHeight(const QPaintDevice &metrics, double width, const ReportDocument::Element &cells) const
{
    double total = 0;
    for (double w : cells.cellWidths)
        total += w;
    double h = 0;
    for (qsizetype i = 0; i < cells.cells.size(); ++i)
        h = std::max(h, wrappedHeight(metrics, width * cells.cellWidths.value(i) / total, cells.cells[i]));
    return h;
}

// Steps through the elements in the order and by the heights blockHeight counts, so `area` should
// be as high as blockHeight gives at its width.
void ReportRenderer::paintBlock(QPainter &p, const QPaintDevice &metrics, const QRectF &area,
                                const ReportDocument::Row &row) const
{
    const double pad = m_doc.boxedBlocks ? mmToPixels(metrics, 1.5) : 0;
    const double indent = mmToPixels(metrics, m_doc.blockIndent);
    const double left = area.left() + pad + indent;
    const double width = area.width() - 2 * pad - indent;
    double y = area.top() + pad;
    for (const ReportDocument::Element &e : row.elements) {
        switch (e.kind) {
        case RecordElement::Kind::Line: {
            // Without the single-line and vertical-centre bits the text wraps and starts at the
            // top of its rectangle.
            const int flags = flagsOf(e.line.align) & ~(Qt::TextSingleLine | Qt::AlignVCenter);
            if (e.line.keepParts) {
                for (const KeptLine &kept : keptLines(metrics, width, e.line)) {
                    QFont f = font(e.line.pointSize, e.line.bold);
                    f.setPointSizeF(f.pointSizeF() * kept.scale);
                    p.setFont(f);
                    p.drawText(QRectF(left, y, width, kept.height),
                               flags | Qt::AlignTop | (kept.wrapped ? Qt::TextWordWrap : Qt::TextSingleLine), kept.text);
                    y += kept.height;
                }
                break;
            }
            const double h = wrappedHeight(metrics, width, e.line);
            p.setFont(font(e.line.pointSize, e.line.bold));
            p.drawText(QRectF(left, y, width, h), flags | Qt::AlignTop | Qt::TextWordWrap, e.line.text);
            y += h;
            break;
        }
        case RecordElement::Kind::Cells: {
            const double h = cellsHeight(metrics, width, e);
            double total = 0;
            for (double w : e.cellWidths)
                total += w;
            double x = left;
            for (qsizetype i = 0; i < e.cells.size(); ++i) {
                const TextLine &cell = e.cells[i];
                const double w = width * e.cellWidths.value(i) / total;
                const int flags = flagsOf(cell.align) & ~(Qt::TextSingleLine | Qt::AlignVCenter);
                p.setFont(font(cell.pointSize, cell.bold));
                p.drawText(QRectF(x, y, w, h), flags | Qt::AlignTop | Qt::TextWordWrap, cell.text);
                x += w;
            }
            y += h;
            break;
        }
        case RecordElement::Kind::Barcode: {
            const double h = mmToPixels(metrics, e.size);
            // Bars come in module units across and in shares of the height down, scaled here by
            // the module width and the barcode height.
            const Code39 code = encodeCode39(e.line.text);
            if (code.isValid()) {
                // Modules of a third of a millimetre, narrower when the bars would not fit.
                const double module = std::min(mmToPixels(metrics, 0.33), width / code.width);
                const double barsWidth = code.width * module;
                double x = left;
                if (e.line.align == Align::Center)
                    x += (width - barsWidth) / 2;
                else if (e.line.align == Align::Right)
                    x += width - barsWidth;
                for (const QRectF &bar : code.bars)
                    p.fillRect(QRectF(x + bar.x() * module, y + bar.y() * h, bar.width() * module, bar.height() * h), Qt::black);
            } else {
                // Data that Code 39 cannot carry: the text alone, so the label is not blank.
                p.setFont(font(0, false));
                p.drawText(QRectF(left, y, width, h), flagsOf(e.line.align), e.line.text);
            }
            y += h;
            // The text under the bars takes one line of the line's own font, as blockHeight counts
            // it.
            if (e.humanReadable) {
                const double th = lineHeight(metrics, e.line);
                p.setFont(font(e.line.pointSize, e.line.bold));
                p.drawText(QRectF(left, y, width, th), flagsOf(e.line.align), e.line.text);
                y += th;
            }
            break;
        }
        case RecordElement::Kind::Rule: {
            const double thickness = e.size * metrics.logicalDpiY() / 72.0;
            const double h = thickness + detailHeight(metrics) * 0.4;
            // Saved and restored so the thick pen does not carry into later text or the box
            // outline.
            p.save();
            p.setPen(QPen(Qt::black, thickness));
            p.drawLine(QPointF(left, y + h / 2), QPointF(left + width, y + h / 2));
            p.restore();
            y += h;
            break;
        }
        case RecordElement::Kind::Space:
            y += mmToPixels(metrics, e.size);
            break;
        }
    }
    // The box is drawn after the contents with the painter's current pen, the one paintPage sets.
    if (m_doc.boxedBlocks)
        p.drawRect(area);
}

QRectF ReportRenderer::labelCell(const QPaintDevice &metrics, QSizeF size, int i) const
{
    double top = 0;
    for (const TextLine &l : m_doc.pageHeader)
        top += lineHeight(metrics, l);
    double bottom = 0;
    for (const TextLine &l : m_doc.pageFooter)
        bottom += lineHeight(metrics, l);
    const LabelGrid &g = m_doc.labels;
    const double gap = mmToPixels(metrics, g.gap);
    const double w = (size.width() - (g.across - 1) * gap) / g.across;
    const double h = (size.height() - top - bottom - (g.down - 1) * gap) / g.down;
    const int column = i % g.across;
    const int line = i / g.across;
    return QRectF(column * (w + gap), top + line * (h + gap), w, h);
}

void ReportRenderer::paintPage(QPainter &p, const QPaintDevice &metrics, QSizeF size, const QList<Page> &pages, int index) const
{
    const double width = size.width();
    const double detail = detailHeight(metrics);
    const double pad = detail * 0.15;
    const int pageCount = int(pages.size());
    const QFont bodyFont = font(0, false);
    const QFont boldFont = font(0, true);

    const QList<QRectF> rooms = columnRooms(metrics, width);

    // The pen grows with resolution, never under one pixel: 2 pixels at 300 dpi.
    p.setPen(QPen(Qt::black, qMax(1.0, metrics.logicalDpiX() / 150.0)));
    double y = 0;
    for (const TextLine &l : m_doc.pageHeader) {
        const double h = lineHeight(metrics, l);
        p.setFont(font(l.pointSize, l.bold));
        p.drawText(QRectF(0, y, width, h), flagsOf(l.align), withPages(l.text, index + 1, pageCount));
        y += h;
    }
    // Cells are drawn from their baseline: cheaper than laying each one out in a rectangle.
    const QFontMetricsF bodyMetrics(bodyFont, &metrics);
    const QFontMetricsF boldMetrics(boldFont, &metrics);
    const auto drawCells = [&](const QFont &f, const QFontMetricsF &fm, const QStringList &texts, double top) {
        // Centres the font's height within a detail line, so bold and regular cells share a
        // baseline.
        const double baseline = top + (detail - fm.height()) / 2 + fm.ascent();
        p.setFont(f);
        for (const FittedCell &cell : fitted(metrics, f, fm, rooms, texts)) {
            if (cell.text.isEmpty())
                continue;
            // A shrunk cell is drawn with a smaller copy of the font, and the row's font is set
            // back for the next cell.
            if (cell.scale != 1) {
                QFont smaller = f;
                smaller.setPointSizeF(f.pointSizeF() * cell.scale);
                p.setFont(smaller);
            }
            p.drawText(QPointF(cell.left, baseline), cell.text);
            if (cell.scale != 1)
                p.setFont(f);
        }
    };
    if (!m_doc.columns.isEmpty()) {
        drawCells(boldFont, boldMetrics, captions(), y);
        // The caption line takes 1.2 detail lines with a rule under it, matching what bodyHeight
        // reserves.
        y += detail * 1.2;
        p.drawLine(QPointF(0, y), QPointF(width, y));
    }

    const Page &page = pages.at(index);
    int label = 0;
    for (qsizetype i = page.first; i < page.end; ++i) {
        const auto &row = m_doc.body[i];
        // In label mode, rows other than blocks are skipped and each block fills the next grid
        // cell in turn.
        if (m_doc.labels.across > 0) {
            if (!isBlock(row))
                continue;
            const QRectF cell = labelCell(metrics, size, label++);
            p.save();
            // The clip reaches a little past the cell so an outline on its edge is drawn whole,
            // while an overfull block cannot spill into the next label.
            p.setClipRect(cell.adjusted(-2, -2, 2, 2));
            paintBlock(p, metrics, cell, row);
            p.restore();
            continue;
        }
        if (isBlock(row)) {
            const double h = blockHeight(metrics, width, row);
            paintBlock(p, metrics, QRectF(0, y, width, h), row);
            y += h + blockGap(metrics);
            continue;
        }
        if (row.kind == ReportDocument::Row::Kind::Text) {
            const double h = lineHeight(metrics, row.line);
            p.setFont(font(row.line.pointSize, row.line.bold));
            p.drawText(QRectF(pad, y, width - 2 * pad, h), flagsOf(row.line.align), row.line.text);
            y += h;
            continue;
        }
        const bool total = row.kind == ReportDocument::Row::Kind::Total;
        drawCells(total ? boldFont : bodyFont, total ? boldMetrics : bodyMetrics, row.cells, y);
        // A total row gets a rule along its top.
        if (total)
            p.drawLine(QPointF(0, y), QPointF(width, y));
        y += detail;
    }

    // The footer starts at page height less all its lines, so its last line ends at the bottom
    // however much the body used.
    double fy = size.height();
    for (const TextLine &l : m_doc.pageFooter)
        fy -= lineHeight(metrics, l);
    for (const TextLine &l : m_doc.pageFooter) {
        const double h = lineHeight(metrics, l);
        p.setFont(font(l.pointSize, l.bold));
        p.drawText(QRectF(0, fy, width, h), flagsOf(l.align), withPages(l.text, index + 1, pageCount));
        fy += h;
    }
}

// One margin, in millimetres, on all four sides.
void ReportRenderer::setUpDevice(QPagedPaintDevice &device) const
{
    const double m = m_doc.margin;
    device.setPageLayout(QPageLayout(pageSizeOf(m_doc.paper), m_doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(m, m, m, m), QPageLayout::Millimeter));
}

QSizeF ReportRenderer::pageSizeMm() const
{
    const QSizeF mm = pageSizeOf(m_doc.paper).size(QPageSize::Millimeter);
    // QPageSize gives the portrait size of every paper, envelopes included.
    return m_doc.landscape ? mm.transposed() : mm;
}

int ReportRenderer::paint(QPagedPaintDevice &device) const
{
    // The default message for a device that cannot be painted on.
    return paint(device, QStringLiteral("เริ่มพิมพ์รายงานไม่ได้ ตรวจว่าเครื่องพิมพ์พร้อมใช้งานแล้วพิมพ์อีกครั้ง"));
}

// Lays the pages out at the device's own resolution and size, then paints each, starting a new
// device page before every page but the first. A device that cannot begin throws before anything
// is drawn. Since paginate always gives at least one page, the count is at least 1.
int ReportRenderer::paint(QPagedPaintDevice &device, const QString &cannotBegin) const
{
    QPainter p;
    if (!p.begin(&device))
        throw Failure(cannotBegin);
    const QSizeF size(device.width(), device.height());
    const QList<Page> pages = paginate(device, size);
    for (int n = 0; n < pages.size(); ++n) {
        if (n > 0)
            device.newPage();
        paintPage(p, device, size, pages, n);
    }
    p.end();
    return int(pages.size());
}

int ReportRenderer::writePdf(const QString &path) const
{
    // A folder typed into the save dialog that is not there yet is made when the folder it goes
    // into is; farther away, the user names it wrongly more likely than not.
    const QString folder = QFileInfo(path).absolutePath();
    // The folder must exist, or is made when its parent exists: a new folder inside an existing
    // one is made, two missing levels throw.
    if (!QFileInfo(folder).isDir() && !(QFileInfo(QFileInfo(folder).absolutePath()).isDir() && QDir().mkdir(folder)))
        throw Failure(QStringLiteral("ไม่มีโฟลเดอร์ ") + QDir::toNativeSeparators(folder)
                      + QStringLiteral(" จึงบันทึกไฟล์ PDF ไม่ได้ กรุณาเลือกโฟลเดอร์ที่มีอยู่ แล้วบันทึกอีกครั้ง"));
    // Set before the writer makes its first page buffers.
    keepLargeBuffersOnTheHeap();
    // Written whole beside the file it replaces, and put in place only when whole.
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(file.errorString());
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(m_doc.title);
        writer.setCreator(QStringLiteral("Vonu"));
        setUpDevice(writer);
        pages = paint(writer, QStringLiteral("บันทึกไฟล์ ") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())
                                  + QStringLiteral(" ไม่ได้ กรุณาเลือกที่อื่น แล้วบันทึกอีกครั้ง"));
    }
    // A commit that fails throws the file's error and leaves the earlier file as it was.
    if (!file.commit(isWholePdf))
        throw Failure(file.errorString());
    return pages;
}

// The same setup as writePdf, into memory, with the printer's message on failure and the page
// count dropped; the writer's scope closes before the bytes are taken, so they hold the finished
// PDF.
QByteArray ReportRenderer::pdf() const
{
    keepLargeBuffersOnTheHeap();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(m_doc.title);
        writer.setCreator(QStringLiteral("Vonu"));
        setUpDevice(writer);
        paint(writer);
    }
    return buffer.data();
}

} // namespace vonu::report
