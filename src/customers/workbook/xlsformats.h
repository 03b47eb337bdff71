#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace vonu {

// The number formats of the number cells of the first worksheet of a legacy .xls workbook (BIFF8
// in a compound file), which freexl does not give: the format code by cell, keyed by
// XlsCellKey(row, column), for each number cell whose format is not General. Empty when the file
// holds no such stream or is not one this reads (its numbers then show as General).
QHash<quint32, QString> XlsNumberFormats(const QByteArray &file);

inline quint32 XlsCellKey(unsigned row, unsigned column)
{
    return (quint32(row) << 16) | quint32(column & 0xFFFF);
}

} // namespace vonu
