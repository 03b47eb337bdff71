#include "reportrenderer.h"

#include "common/failure.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace vonu::report {

namespace {

int flagsOf(Align a)
{
    const int h = a == Align::Right ? Qt::AlignRight : a == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    return h | Qt::AlignVCenter | Qt::TextSingleLine;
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

} // namespace

ReportRenderer::ReportRenderer(const ReportDocument &document) : m_doc(document) {}

QFont ReportRenderer::font(const QPaintDevice &device, int pointSize, bool bold) const
{
    QFont f(m_doc.fontFamily.isEmpty() ? QStringLiteral("Loma") : m_doc.fontFamily);
    f.setPointSizeF(pointSize > 0 ? pointSize : m_doc.pointSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferDefault);
    Q_UNUSED(device);
    return f;
}

double ReportRenderer::lineHeight(const QPaintDevice &device, const TextLine &line) const
{
    return QFontMetricsF(font(device, line.pointSize, line.bold), &device).height() * 1.25;
}

double ReportRenderer::rowHeight(const QPaintDevice &device, const ReportDocument::Row &row) const
{
    if (row.kind == ReportDocument::Row::Kind::Text)
        return lineHeight(device, row.line);
    return QFontMetricsF(font(device, 0, false), &device).height() * 1.25;
}

QList<ReportRenderer::Page> ReportRenderer::paginate(const QPaintDevice &device, double bodyHeight) const
{
    QList<Page> pages;
    const double detail = rowHeight(device, ReportDocument::Row{});
    Page page;
    double used = 0;
    for (qsizetype i = 0; i < m_doc.body.size(); ++i) {
        const auto &row = m_doc.body[i];
        const double h = row.kind == ReportDocument::Row::Kind::Text ? rowHeight(device, row) : detail;
        if (used + h > bodyHeight && i > page.first) {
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
    const double width = device.width();
    const double height = device.height();

    double headerHeight = 0;
    for (const TextLine &l : m_doc.pageHeader)
        headerHeight += lineHeight(device, l);
    const QFont bodyFont = font(device, 0, false);
    const QFont boldFont = font(device, 0, true);
    const double detail = QFontMetricsF(bodyFont, &device).height() * 1.25;
    const double captionHeight = detail * 1.2;
    double footerHeight = 0;
    for (const TextLine &l : m_doc.pageFooter)
        footerHeight += lineHeight(device, l);
    const double bodyHeight = height - headerHeight - captionHeight - footerHeight - detail * 0.5;

    double totalWidth = 0;
    for (const auto &c : m_doc.columns)
        totalWidth += c.width;
    QList<double> left, widths;
    double x = 0;
    for (const auto &c : m_doc.columns) {
        left.append(x);
        widths.append(width * c.width / totalWidth);
        x += widths.last();
    }
    const double pad = detail * 0.15;

    const QList<Page> pages = paginate(device, bodyHeight);
    const int pageCount = int(pages.size());
    const QPen thin(Qt::black, qMax(1.0, device.logicalDpiX() / 150.0));
    for (int n = 0; n < pageCount; ++n) {
        if (n > 0)
            device.newPage();
        double y = 0;
        for (const TextLine &l : m_doc.pageHeader) {
            const double h = lineHeight(device, l);
            p.setFont(font(device, l.pointSize, l.bold));
            p.drawText(QRectF(0, y, width, h), flagsOf(l.align), withPages(l.text, n + 1, pageCount));
            y += h;
        }
        p.setFont(boldFont);
        p.setPen(thin);
        for (int c = 0; c < m_doc.columns.size(); ++c)
            p.drawText(QRectF(left[c] + pad, y, widths[c] - 2 * pad, captionHeight), flagsOf(m_doc.columns[c].align),
                       m_doc.columns[c].caption);
        y += captionHeight;
        p.drawLine(QPointF(0, y), QPointF(width, y));

        for (qsizetype i = pages[n].first; i < pages[n].end; ++i) {
            const auto &row = m_doc.body[i];
            if (row.kind == ReportDocument::Row::Kind::Text) {
                const double h = lineHeight(device, row.line);
                p.setFont(font(device, row.line.pointSize, row.line.bold));
                p.drawText(QRectF(pad, y, width - 2 * pad, h), flagsOf(row.line.align), row.line.text);
                y += h;
                continue;
            }
            const bool total = row.kind == ReportDocument::Row::Kind::Total;
            p.setFont(total ? boldFont : bodyFont);
            for (int c = 0; c < row.cells.size() && c < left.size(); ++c)
                if (!row.cells[c].isEmpty())
                    p.drawText(QRectF(left[c] + pad, y, widths[c] - 2 * pad, detail), flagsOf(m_doc.columns[c].align),
                               row.cells[c]);
            if (total)
                p.drawLine(QPointF(0, y), QPointF(width, y));
            y += detail;
        }

        double fy = height - footerHeight;
        for (const TextLine &l : m_doc.pageFooter) {
            const double h = lineHeight(device, l);
            p.setFont(font(device, l.pointSize, l.bold));
            p.drawText(QRectF(0, fy, width, h), flagsOf(l.align), withPages(l.text, n + 1, pageCount));
            fy += h;
        }
    }
    p.end();
    return pageCount;
}

int ReportRenderer::writePdf(const QString &path) const
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(m_doc.title);
    writer.setCreator(QStringLiteral("Vonu"));
    setUpDevice(writer);
    const int pages = paint(writer);
    return pages;
}

} // namespace vonu::report
