#pragma once

#include "reportdefinition.h"

#include <QList>
#include <QStringList>

namespace vonu::report {

// A report's content as plain data, before it is laid out on pages: every text as it will be
// printed (tests read Thai text here, not from the PDF). Page header and footer lines keep
// {PageNumber} and {PageCount}, which only the page layout knows.
struct ReportDocument
{
    struct Column
    {
        QString caption;
        double width = 10;
        Align align = Align::Left;
    };
    // One element of a record block, its fields filled in.
    struct Element
    {
        RecordElement::Kind kind = RecordElement::Kind::Line;
        TextLine line = {}; // Line: the text; Barcode: the data
        double size = 0;    // as RecordElement::size
        bool humanReadable = false;
        QList<TextLine> cells = {};    // Cells: each cell's text
        QList<double> cellWidths = {}; // Cells: relative widths
    };
    struct Row
    {
        enum class Kind { Text, Detail, Total, Block };
        Kind kind = Kind::Detail;
        QStringList cells;            // Detail and Total: one text per column
        TextLine line = {};           // Text: a group or report header or footer line
        QList<Element> elements = {}; // Block: one record
    };

    QString title;
    bool landscape = false;
    QString fontFamily;
    int pointSize = 9;
    QList<Column> columns; // empty for a report of record blocks
    bool pagePerBlock = false;
    bool boxedBlocks = false;
    double blockIndent = 0; // mm
    LabelGrid labels;
    Paper paper = Paper::A4;
    double margin = 10; // mm
    QList<TextLine> pageHeader;
    QList<TextLine> pageFooter;
    QList<Row> body;
    int recordCount = 0;

    // The detail rows' cells, in order (tests).
    QList<QStringList> detailRows() const;
    // The texts of each record block's lines and barcodes, in order, a line of cells as its
    // texts joined by " | " (tests).
    QList<QStringList> blockTexts() const;
};

} // namespace vonu::report
