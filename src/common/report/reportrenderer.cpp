#include "reportrenderer.h"

#include "common/failure.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vonu::report {

namespace {

int flagsOf(Align a)
{
    const int h = a == Align::Right ? Qt::AlignRight : a == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    return h | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
}

QString withPages(const QString &text, int page, int pages)
{
    if (!text.contains(u'{'))
        return text;
    QString out = text;
    out.replace(u"{PageNumber}"_qs, QString::number(page));
    out.replace(u"{PageCount}"_qs, QString::number(pages));
    return out;
}

constexpr double LineSpacing = 1.1;

// The PDF writer allocates and frees large buffers for every page. With glibc's defaults each
// goes to mmap and back, and the heap is trimmed after it (a page fault for every 4 KB touched again), which makes a long report half
// again as slow. Keeping blocks below 64 MB on the heap, and up to 64 MB of free heap, avoids that; it is set once, for the
// whole process.
void keepLargeBuffersOnTheHeap()
{
#if defined(__GLIBC__)
    static const bool once = [] { return mallopt(M_MMAP_THRESHOLD, 64 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 64 << 20) == 1; }();
    Q_UNUSED(once);
#endif
}

} // namespace

ReportRenderer::ReportRenderer(const ReportDocument &document) : m_doc(document) {}

QFont ReportRenderer::font(int pointSize, bool bold) const
{
    QFont f(m_doc.fontFamily.isEmpty() ? QStringLiteral("Loma") : m_doc.fontFamily);
    f.setPointSizeF(pointSize > 0 ? pointSize : m_doc.pointSize);
    f.setBold(bold);
    return f;
}

double ReportRenderer::lineHeight(const QPaintDevice &metrics, const TextLine &line) const
{
    return QFontMetricsF(font(line.pointSize, line.bold), &metrics).height() * LineSpacing;
}

double ReportRenderer::detailHeight(const QPaintDevice &metrics) const
{
    return QFontMetricsF(font(0, false), &metrics).height() * LineSpacing;
}

double ReportRenderer::bodyHeight(const QPaintDevice &metrics, QSizeF size) const
{
    double fixed = detailHeight(metrics) * 1.7; // column captions and the gap above the footer
    for (const TextLine &l : m_doc.pageHeader)
        fixed += lineHeight(metrics, l);
    for (const TextLine &l : m_doc.pageFooter)
        fixed += lineHeight(metrics, l);
    return size.height() - fixed;
}

QList<ReportRenderer::Page> ReportRenderer::paginate(const QPaintDevice &metrics, QSizeF size) const
{
    const double available = bodyHeight(metrics, size);
    const double detail = detailHeight(metrics);
    QList<Page> pages;
    Page page;
    double used = 0;
    for (qsizetype i = 0; i < m_doc.body.size(); ++i) {
        const auto &row = m_doc.body[i];
        const double h = row.kind == ReportDocument::Row::Kind::Text ? lineHeight(metrics, row.line) : detail;
        if (used + h > available && i > page.first) {
            page.end = i;
            pages.append(page);
            page.first = i;
            used = 0;
        }
        used += h;
    }
    page.end = m_doc.body.size();
    pages.append(page); // an empty report still has its one page
    return pages;
}

void ReportRenderer::paintPage(QPainter &p, const QPaintDevice &metrics, QSizeF size, const QList<Page> &pages, int index) const
{
    const double width = size.width();
    const double detail = detailHeight(metrics);
    const double pad = detail * 0.15;
    const int pageCount = int(pages.size());
    const QFont bodyFont = font(0, false);
    const QFont boldFont = font(0, true);

    double totalWidth = 0;
    for (const auto &c : m_doc.columns)
        totalWidth += c.width;
    QList<QRectF> cells; // x and width of each column, less the padding
    double x = 0;
    for (const auto &c : m_doc.columns) {
        const double w = width * c.width / totalWidth;
        cells.append(QRectF(x + pad, 0, w - 2 * pad, detail));
        x += w;
    }

    p.setPen(QPen(Qt::black, qMax(1.0, metrics.logicalDpiX() / 150.0)));
    double y = 0;
    for (const TextLine &l : m_doc.pageHeader) {
        const double h = lineHeight(metrics, l);
        p.setFont(font(l.pointSize, l.bold));
        p.drawText(QRectF(0, y, width, h), flagsOf(l.align), withPages(l.text, index + 1, pageCount));
        y += h;
    }
    p.setFont(boldFont);
    for (int c = 0; c < m_doc.columns.size(); ++c)
        p.drawText(cells[c].translated(0, y), flagsOf(m_doc.columns[c].align), m_doc.columns[c].caption);
    y += detail * 1.2;
    p.drawLine(QPointF(0, y), QPointF(width, y));

    // Cells are drawn from their baseline: cheaper than laying each one out in a rectangle.
    const QFontMetricsF bodyMetrics(bodyFont, &metrics);
    const QFontMetricsF boldMetrics(boldFont, &metrics);
    const Page &page = pages.at(index);
    for (qsizetype i = page.first; i < page.end; ++i) {
        const auto &row = m_doc.body[i];
        if (row.kind == ReportDocument::Row::Kind::Text) {
            const double h = lineHeight(metrics, row.line);
            p.setFont(font(row.line.pointSize, row.line.bold));
            p.drawText(QRectF(pad, y, width - 2 * pad, h), flagsOf(row.line.align), row.line.text);
            y += h;
            continue;
        }
        const bool total = row.kind == ReportDocument::Row::Kind::Total;
        const QFontMetricsF &fm = total ? boldMetrics : bodyMetrics;
        p.setFont(total ? boldFont : bodyFont);
        const double baseline = y + (detail - fm.height()) / 2 + fm.ascent();
        for (int c = 0; c < row.cells.size() && c < cells.size(); ++c) {
            const QString &text = row.cells[c];
            if (text.isEmpty())
                continue;
            double left = cells[c].left();
            const Align align = m_doc.columns[c].align;
            if (align != Align::Left) {
                const double room = cells[c].width() - fm.horizontalAdvance(text);
                left += align == Align::Right ? room : room / 2;
            }
            p.drawText(QPointF(left, baseline), text);
        }
        if (total)
            p.drawLine(QPointF(0, y), QPointF(width, y));
        y += detail;
    }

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

void ReportRenderer::setUpDevice(QPagedPaintDevice &device) const
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     m_doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

int ReportRenderer::paint(QPagedPaintDevice &device) const
{
    QPainter p;
    if (!p.begin(&device))
        throw Failure(QStringLiteral("Cannot start printing the report"));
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
    keepLargeBuffersOnTheHeap();
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(m_doc.title);
    writer.setCreator(QStringLiteral("Vonu"));
    setUpDevice(writer);
    return paint(writer);
}

} // namespace vonu::report
