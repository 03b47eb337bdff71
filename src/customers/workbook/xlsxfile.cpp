/*
 * Wraps libxlsxwriter to build a one-sheet workbook in a WholeFile staging file and put it over
 * the target only once it is complete. The constructor opens the workbook on the staging path.
 * Callers then add formats and write cells through text, comment and number. save closes the
 * workbook, which is when libxlsxwriter writes the file out, and commits it after checking that
 * the file ends as a zip does. Each library error becomes a Failure carrying a message.
 */
#include "xlsxfile.h"

#include "customers/customersheet.h"

#include "common/failure.h"
#include "common/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <cerrno>

namespace vonu {

namespace {

// Appends the library's own text for the error code to the caller's message.
[[noreturn]] void fail(const QString &what, lxw_error error)
{
    throw Failure(what + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(error)));
}

} // namespace

XlsxFile::XlsxFile(const QString &path) : m_file(std::make_unique<WholeFile>(path))
{
    const QString staging = m_file->stagingPath();
    if (staging.isEmpty())
        throw Failure(m_file->errorString());
    // The book is built on the staging path, never on the target, so nothing replaces the target
    // before commit.
    m_book = workbook_new(QFile::encodeName(staging).constData());
    m_sheet = m_book ? workbook_add_worksheet(m_book, nullptr) : nullptr;
    if (!m_sheet) {
        // Closes the half-made book before throwing, because the destructor does not run for an
        // object whose constructor throws.
        if (m_book)
            workbook_close(std::exchange(m_book, nullptr));
        throw Failure(QStringLiteral("สร้างไฟล์ Excel ไม่ได้"));
    }
}

XlsxFile::~XlsxFile()
{
    // Without a save the book is still closed here, but the staging file is then never committed
    // over the target.
    if (m_book)
        workbook_close(m_book);
}

lxw_format *XlsxFile::format(double fontSize)
{
    // Each call adds one more format to the workbook, so callers keep and reuse the pointer rather
    // than asking for one per cell.
    lxw_format *f = workbook_add_format(m_book);
    format_set_font_name(f, "AngsanaUPC");
    format_set_font_size(f, fontSize);
    return f;
}

bool XlsxFile::text(int row, int column, const QString &value, lxw_format *format)
{
    if (!CustomerSheet::fitsInACell(value))
        return false;
    if (const lxw_error e =
            worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), value.toUtf8().constData(), format))
        fail(QStringLiteral("เขียนข้อความลงเซลล์ไม่ได้"), e);
    return true;
}

bool XlsxFile::comment(int row, int column, const QString &value)
{
    if (!CustomerSheet::fitsInACell(value))
        return false;
    if (const lxw_error e = worksheet_write_comment(m_sheet, lxw_row_t(row), lxw_col_t(column), value.toUtf8().constData()))
        fail(QStringLiteral("เขียนหมายเหตุของเซลล์ไม่ได้"), e);
    return true;
}

void XlsxFile::number(int row, int column, double value, lxw_format *format)
{
    if (const lxw_error e = worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format))
        fail(QStringLiteral("เขียนตัวเลขลงเซลล์ไม่ได้"), e);
}

void XlsxFile::save()
{
    // m_book is taken first so that the destructor never closes this book a second time, whether
    // the close works or throws.
    lxw_workbook *book = std::exchange(m_book, nullptr);
    // errno is cleared so that after a failed close it holds only what that close left, which
    // failureText turns into the reason given.
    errno = 0;
    if (const lxw_error e = workbook_close(book)) {
        // The library's own words ("Zip generic error ZIP_ERRNO") say nothing to a clerk: a
        // failed write of the file is said as every other one.
        if (e == LXW_ERROR_ZIP_FILE_OPERATION || e == LXW_ERROR_ZIP_FILE_ADD || e == LXW_ERROR_ZIP_CLOSE
            || e == LXW_ERROR_CREATING_XLSX_FILE)
            throw Failure(WholeFile::failureText(m_file->target(), errno));
        fail(QStringLiteral("เขียนไฟล์ ") + QDir::toNativeSeparators(m_file->target()) + QStringLiteral(" ไม่ได้"), e);
    }
    // A workbook is whole when it ends with the zip's closing record.
    if (!m_file->commit([](const QString &written) {
            QFile file(written);
            // The zip's closing record is at least 22 bytes. A file with no trailing zip comment
            // has its signature exactly 22 bytes from the end, so a short or cut-off file fails
            // the commit.
            return file.open(QIODevice::ReadOnly) && file.size() >= 22 && file.seek(file.size() - 22)
                && file.read(4) == QByteArray("PK\x05\x06", 4);
        }))
        throw Failure(m_file->errorString());
}

std::uint32_t XlsxFile::paletteColour(int index)
{
    // Indexes not listed give white.
    switch (index) {
    case 6:
        return 0xFFFF00; // yellow
    case 15:
        return 0xC0C0C0; // grey 25%
    case 35:
        return 0xCCFFCC; // light green
    case 36:
        return 0xFFFF99; // light yellow
    case 38:
        return 0xFF99CC; // rose
    case 40:
        return 0xFFCC99; // tan
    case 44:
        return 0xFFCC00; // gold
    case 48:
        return 0x969696; // grey 40%
    default:
        return 0xFFFFFF;
    }
}

} // namespace vonu
