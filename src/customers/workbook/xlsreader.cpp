/*
 * Reads the first worksheet of a legacy .xls workbook through freexl into a SheetGrid, within the
 * caller's row and column limits. The whole file is also read a second time by XlsNumberFormats.
 * Its per-cell format codes, looked up by XlsCellKey, decide whether a number cell becomes a plain
 * double or a ShownNumber. Rows past the row limit are only scanned, to count those holding a
 * value into leftOut. The freexl handle lives in an XlsHandle, so each way out of ReadXlsSheet,
 * including each throw, runs its destructor.
 */
#include "xlsreader.h"

#include "numberformat.h"
#include "xlsformats.h"

#include "common/failure.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <freexl.h>

namespace vonu {

namespace {

// Closes the handle whether the open worked or not, as freexl asks.
struct XlsHandle
{
    const void *handle = nullptr;
    ~XlsHandle() { freexl_close(handle); }
};

// A number under its cell's format: as the sheet shows it unless that format is General.
QVariant numberOf(double value, const QString &format)
{
    if (NumberFormat::isGeneral(format))
        return value;
    return QVariant::fromValue(ShownNumber{value, NumberFormat::shown(value, format)});
}

// Turns one freexl cell into a grid value. Integers and doubles go through numberOf, and text and
// times stay text. A date or date-time becomes a QDate read from its first ten characters as an
// ISO date, and the text is kept when those do not parse. Blank and other cell types give a null
// QVariant, which is what the left-out scan below treats as empty.
QVariant valueOf(const FreeXL_CellValue &cell, const QString &format)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return numberOf(double(cell.value.int_value), format);
    case FREEXL_CELL_DOUBLE:
        return numberOf(cell.value.double_value, format);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: {
        const QString text = QString::fromUtf8(cell.value.text_value);
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(text);
    }
    default:
        return {};
    }
}

} // namespace

SheetGrid ReadXlsSheet(const QString &path, int rows, int columns, RowsLeftOut *leftOut)
{
    const QString shown = QDir::toNativeSeparators(path);
    XlsHandle xls;
    if (freexl_open(QFile::encodeName(path).constData(), &xls.handle) != FREEXL_OK)
        throw Failure(QStringLiteral("อ่านไฟล์ Excel ") + shown + QStringLiteral(" ไม่ได้ (ไฟล์เสียหรือไม่ใช่ไฟล์ .xls)"));
    unsigned int password = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        throw Failure(QStringLiteral("ไฟล์ Excel ") + shown + QStringLiteral(" มีรหัสผ่าน ยกเลิกรหัสผ่านแล้วนำเข้าอีกครั้ง"));
    unsigned int lastRow = 0;
    unsigned short lastColumn = 0;
    if (freexl_select_active_worksheet(xls.handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(xls.handle, &lastRow, &lastColumn) != FREEXL_OK)
        throw Failure(QStringLiteral("อ่านแผ่นงานแรกของไฟล์ ") + shown + QStringLiteral(" ไม่ได้"));
    QHash<quint32, QString> formats;
    // When the file cannot be opened again here, formats stays empty and every number reads as
    // General; the freexl open above has already succeeded by this point.
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        formats = XlsNumberFormats(file.readAll());
    SheetGrid grid;
    // Both limits clamp to what freexl reports: with lastRow 99 and rows 50, rows 0..49 are read
    // and rows 50..99 are left for the count below. Each row list is still `columns` long, so
    // columns past the sheet stay null.
    const int rowCount = int(std::min<unsigned int>(lastRow + 1, unsigned(rows)));
    const int columnCount = std::min(int(lastColumn) + 1, columns);
    for (int r = 0; r < rowCount; ++r) {
        QVariantList row(columns);
        for (int c = 0; c < columnCount; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(xls.handle, unsigned(r), static_cast<unsigned short>(c), &cell) == FREEXL_OK)
                row[c] = valueOf(cell, formats.value(XlsCellKey(unsigned(r), unsigned(c))));
        }
        grid.append(std::move(row));
    }
    // Counts each further row once, at its first non-empty cell among the read columns, and
    // records the first such row 1-based. With no leftOut the loop does not run, and an empty
    // format is passed because only emptiness matters here.
    for (unsigned r = unsigned(rowCount); leftOut && r <= lastRow; ++r)
        for (int c = 0; c < columnCount; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(xls.handle, r, static_cast<unsigned short>(c), &cell) == FREEXL_OK
                && !valueOf(cell, {}).toString().isEmpty()) {
                if (leftOut->count++ == 0)
                    leftOut->first = int(r) + 1;
                break;
            }
        }
    return grid;
}

} // namespace vonu
