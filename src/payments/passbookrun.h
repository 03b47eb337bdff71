#pragma once

#include "payments/cardrow.h"

#include <QList>
#include <QString>

#include <span>

namespace vonu {

// A passbook run: the lines of the instalments not printed yet, each field at its character
// column, on the pages and lines where the passbook has room for them.
struct PassbookField
{
    int column = 1; // character position, from 1
    QString text;
};

struct PassbookLine
{
    int page = 0; // from 0, the passbook's first page
    int line = 1; // line of the page, from 1
    qint64 cardId = 0;
    QList<PassbookField> fields;
};

struct PassbookRun
{
    QList<PassbookLine> lines; // in the order they are printed, page by page
};

inline constexpr int PassbookFirstLine = 15;

// Printing starts on line 15 of a page that holds `linesPerPage` lines. In pay_no order, a row
// whose point_config is "0" (posted, not yet printed) takes a line of its own; every other row
// moves one line on, so rows printed before leave their lines empty. Lines past the page's last go
// on to the next page from its line 15, as the passbook's next page takes them, so a row keeps
// its page and line from run to run.
// A field stands at its column, with at least one blank after the field before it: where that
// one reaches further (a three-digit instalment number, a long receipt number, a large amount),
// the field moves right just far enough, and the fields after it keep their columns where they
// have room.
PassbookRun PassbookLayout(std::span<const CardRow> rows, int linesPerPage);

} // namespace vonu
