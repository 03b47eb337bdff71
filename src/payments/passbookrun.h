#pragma once

#include "payments/cardrow.h"

#include <QList>
#include <QString>

#include <span>

namespace vonu {

// A passbook page: the lines of the instalments not printed yet, each field at its character
// column, on the lines where the passbook has room for them.
struct PassbookField
{
    int column = 1; // character position, from 1
    QString text;
};

struct PassbookLine
{
    int line = 1; // line of the page, from 1
    qint64 cardId = 0;
    QList<PassbookField> fields;
};

struct PassbookPage
{
    QList<PassbookLine> lines;
};

// Printing starts on line 15. In pay_no order, a row whose point_config is "0" (posted, not yet
// printed) takes a line of its own; every other row moves one line on, so rows printed before
// leave their lines empty. A field stands at its column, or right after the field before it when
// that one reaches further, so no text is printed over another.
PassbookPage PassbookLayout(std::span<const CardRow> rows);

inline constexpr int PassbookFirstLine = 15;

} // namespace vonu
