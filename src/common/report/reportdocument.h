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
    struct Row
    {
        enum class Kind { Text, Detail, Total };
        Kind kind = Kind::Detail;
        QStringList cells; // Detail and Total: one text per column
        TextLine line = {}; // Text: a group or report header or footer line
    };

    QString title;
    bool landscape = false;
    QString fontFamily;
    int pointSize = 9;
    QList<Column> columns;
    QList<TextLine> pageHeader;
    QList<TextLine> pageFooter;
    QList<Row> body;
    int recordCount = 0;

    // The detail rows' cells, in order (tests).
    QList<QStringList> detailRows() const;
};

} // namespace vonu::report
