#pragma once

#include <QString>

#include <cstdint>
#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace vonu {

class WholeFile;

// A new .xlsx workbook with one sheet, written whole to a temporary file beside `path` and then
// renamed over it (WholeFile), so a reader never sees half a workbook and a failed write leaves
// the old file and says why.
// Cells are only ever strings, numbers, dates and blanks (never formulas).
class XlsxFile
{
public:
    explicit XlsxFile(const QString &path);
    ~XlsxFile();
    XlsxFile(const XlsxFile &) = delete;
    XlsxFile &operator=(const XlsxFile &) = delete;

    lxw_worksheet *sheet() const { return m_sheet; }
    // A new cell format in the sheet's font (AngsanaUPC at `fontSize` points).
    lxw_format *format(double fontSize);

    // A text cell, and a cell's comment: false, and nothing written, for a text longer than a cell
    // holds (CustomerSheet::fitsInACell), which the caller names. Throw Failure when the cell
    // cannot be written.
    bool text(int row, int column, const QString &value, lxw_format *format);
    bool comment(int row, int column, const QString &value);
    // Throws Failure when the cell cannot be written.
    void number(int row, int column, double value, lxw_format *format);

    // Writes the workbook and puts it in place. Throws Failure with the reason.
    void save();

    // Palette colours of the sheets, as RGB.
    static std::uint32_t paletteColour(int index);

private:
    std::unique_ptr<WholeFile> m_file; // the workbook's file, put in place by save()
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
};

} // namespace vonu
