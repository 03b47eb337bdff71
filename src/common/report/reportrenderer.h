#pragma once

#include "reportdocument.h"

#include <QFont>
#include <QList>
#include <QRectF>

class QFontMetricsF;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace vonu::report {

// Lays a report document out on pages (the document's paper, orientation and margins) and
// paints them: page header, column captions, body rows, page footer with page numbers. Rows are
// one line each, and a column's text stays inside its column (FittedCell). A report of record
// blocks prints each record's block (wrapped lines, barcodes, rules) down the page, a page per
// record, or in the cells of a label grid.
class ReportRenderer
{
public:
    explicit ReportRenderer(const ReportDocument &document);

    // Sets the document's paper, orientation and margins.
    void setUpDevice(QPagedPaintDevice &device) const;
    // The page in millimetres as the document is oriented, margins included.
    QSizeF pageSizeMm() const;
    // Paints every page on `device` (set up with setUpDevice). Returns the number of pages.
    // Throws Failure when the device cannot be painted on (a printer not ready).
    int paint(QPagedPaintDevice &device) const;
    // Writes the document to a PDF file, making its folder when the folder that holds it exists.
    // The file is written whole beside its target and put in place only when whole (WholeFile).
    // Throws Failure, in Thai, naming the folder when it is not there, or the file and why when it
    // cannot be written; the file that was there stays as it was.
    int writePdf(const QString &path) const;
    // The document as PDF, for the print system. Throws Failure when it cannot be drawn.
    QByteArray pdf() const;

    // Page by page (the preview draws only the page it shows): the pages for a device of that
    // resolution and printable size in device pixels, then one page on a painter.
    struct Page
    {
        qsizetype first = 0; // body rows [first, end)
        qsizetype end = 0;
    };
    QList<Page> paginate(const QPaintDevice &metrics, QSizeF size) const;
    void paintPage(QPainter &painter, const QPaintDevice &metrics, QSizeF size, const QList<Page> &pages, int index) const;

    // A line that keeps its parts whole, laid out at `width`: the parts that fit side by side
    // on each printed line; a part wider than `width` alone on its line, made smaller to fit or,
    // beyond the smallest size allowed, wrapped.
    struct KeptLine
    {
        QString text;
        double scale = 1; // of the line's font size
        bool wrapped = false;
        double height = 0;
    };
    QList<KeptLine> keptLines(const QPaintDevice &metrics, double width, const TextLine &line) const;

    // A caption or a cell of a line of columns as printed on a page `width` wide: inside its
    // column with a gap to the next, whole when it fits; else made smaller, down to seven tenths
    // of its size, and beyond that cut at its end with "…".
    struct FittedCell
    {
        QString text;     // as printed
        double scale = 1; // of the font's size
        QRectF column;    // the column's room, less the gap on either side
        double left = 0;  // where the text starts
        double width = 0; // the text's width as printed
    };
    // The column captions (bold), a detail row's cells, or a total row's (bold).
    QList<FittedCell> fittedCaptions(const QPaintDevice &metrics, double width) const;
    QList<FittedCell> fittedCells(const QPaintDevice &metrics, double width, const ReportDocument::Row &row) const;

private:
    // `cannotBegin`: the message when the device cannot be painted on.
    int paint(QPagedPaintDevice &device, const QString &cannotBegin) const;
    QFont font(int pointSize, bool bold) const;
    double lineHeight(const QPaintDevice &metrics, const TextLine &line) const;
    QStringList captions() const;
    // Each column's room across `width`, less the gap on either side.
    QList<QRectF> columnRooms(const QPaintDevice &metrics, double width) const;
    // `fm`: of `base` on `metrics`, made once by the caller (a page has many rows).
    QList<FittedCell> fitted(const QPaintDevice &metrics, const QFont &base, const QFontMetricsF &fm,
                             const QList<QRectF> &rooms, const QStringList &texts) const;
    double detailHeight(const QPaintDevice &metrics) const;
    double bodyHeight(const QPaintDevice &metrics, QSizeF size) const;
    // Record blocks: the height a block takes at `width`, painting one into `area`, and the
    // cell of the i-th label of a page.
    double blockHeight(const QPaintDevice &metrics, double width, const ReportDocument::Row &row) const;
    // A text wrapped at `width`: at least one line high.
    double wrappedHeight(const QPaintDevice &metrics, double width, const TextLine &line) const;
    // A line of cells across `width`: as high as its tallest cell.
    double cellsHeight(const QPaintDevice &metrics, double width, const ReportDocument::Element &cells) const;
    void paintBlock(QPainter &painter, const QPaintDevice &metrics, const QRectF &area, const ReportDocument::Row &row) const;
    QRectF labelCell(const QPaintDevice &metrics, QSizeF size, int i) const;
    double blockGap(const QPaintDevice &metrics) const;

    const ReportDocument &m_doc;
};

} // namespace vonu::report
