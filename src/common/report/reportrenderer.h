#pragma once

#include "reportdocument.h"

#include <QFont>
#include <QList>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace vonu::report {

// Lays a report document out on pages (A4, the document's orientation, 10 mm margins) and
// paints them: page header, column captions, body rows, page footer with page numbers. Text
// that does not fit its column runs on; rows are one line each.
class ReportRenderer
{
public:
    explicit ReportRenderer(const ReportDocument &document);

    // Sets A4 and the document's orientation, with 10 mm margins.
    void setUpDevice(QPagedPaintDevice &device) const;
    // Paints every page on `device` (set up with setUpDevice). Returns the number of pages.
    int paint(QPagedPaintDevice &device) const;
    // Writes the document to a PDF file; throws Failure when the file cannot be written.
    int writePdf(const QString &path) const;

    // Page by page (the preview draws only the page it shows): the pages for a device of that
    // resolution and printable size in device pixels, then one page on a painter.
    struct Page
    {
        qsizetype first = 0; // body rows [first, end)
        qsizetype end = 0;
    };
    QList<Page> paginate(const QPaintDevice &metrics, QSizeF size) const;
    void paintPage(QPainter &painter, const QPaintDevice &metrics, QSizeF size, const QList<Page> &pages, int index) const;

private:
    QFont font(int pointSize, bool bold) const;
    double lineHeight(const QPaintDevice &metrics, const TextLine &line) const;
    double detailHeight(const QPaintDevice &metrics) const;
    double bodyHeight(const QPaintDevice &metrics, QSizeF size) const;

    const ReportDocument &m_doc;
};

} // namespace vonu::report
