/*
 * Picks the reader by the file's first eight bytes: the ZIP signature of an .xlsx or the
 * compound-file signature of an .xls. Anything else, a file shorter than four bytes included,
 * throws Failure.
 */
#include "workbookreader.h"

#include "xlsreader.h"
#include "xlsxreader.h"

#include "common/failure.h"

#include <QDir>
#include <QFile>

namespace vonu {

SheetGrid ReadWorkbookSheet(const QString &path, int rows, int columns, RowsLeftOut *leftOut)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("เปิดไฟล์ ") + QDir::toNativeSeparators(path) + QStringLiteral(" ไม่ได้: ")
                      + file.errorString());
    const QByteArray head = file.read(8);
    // The file is closed before the chosen reader opens the same path again.
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return ReadXlsxSheet(path, rows, columns, leftOut);
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return ReadXlsSheet(path, rows, columns, leftOut);
    throw Failure(QStringLiteral("ไฟล์ ") + QDir::toNativeSeparators(path)
                  + QStringLiteral(" ไม่ใช่ไฟล์ Excel (.xlsx หรือ .xls) เลือกไฟล์ Excel แล้วนำเข้าอีกครั้ง"));
}

} // namespace vonu
