#pragma once

#include "reportdocument.h"

#include <QFont>
#include <QList>

class QPagedPaintDevice;
class QPainter;

namespace vonu::report {

// Lays a report document out on pages (A4, the document's orientation) and paints it: page
// header, column captions, body rows, page footer with page numbers. Cells that do not fit
// their column are cut at the column's edge.
class ReportRenderer
{
public:
    explicit ReportRenderer(const ReportDocument &document);

    // Paints every page on `device` (a QPrinter or QPdfWriter whose page layout was set with
    // setUpDevice). Returns the number of pages.
    int paint(QPagedPaintDevice &device) const;
    // Sets A4 and the document's orientation, with 10 mm margins.
    void setUpDevice(QPagedPaintDevice &device) const;
    // Writes the document to a PDF file; throws Failure when the file cannot be written.
    int writePdf(const QString &path) const;

private:
    struct Page
    {
        qsizetype first = 0; // body rows [first, end)
        qsizetype end = 0;
    };
    QFont font(const QPaintDevice &device, int pointSize, bool bold) const;
    QList<Page> paginate(const QPaintDevice &device, double bodyHeight) const;
    double rowHeight(const QPaintDevice &device, const ReportDocument::Row &row) const;
    double lineHeight(const QPaintDevice &device, const TextLine &line) const;

    const ReportDocument &m_doc;
};

} // namespace vonu::report
