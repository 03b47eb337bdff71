/*
 * Writes a one-sheet customer card workbook through XlsxFile and libxlsxwriter. It first gives
 * each cell a look (fill colour, whole-number format) from the Fills table, the alternating
 * receipt rows and the whole-number ranges, and a text from the fixed labels and the customer's
 * values; one format is made per distinct look and shared by the cells that have it. Every cell of
 * the 39 by 10 grid is written, a value the book refuses is blanked and reported, the receipt
 * table is merged, the spouse note becomes a cell comment, and column widths, spacer rows and page
 * setup follow before saving.
 */
#include "customercardsheet.h"

#include "xlsxfile.h"

#include <QHash>

#include <xlsxwriter.h>

namespace vonu {

namespace {

constexpr double FontSize = 14;
// Every cell named in the tables below must lie in A1:J39, since the per-cell arrays have these
// bounds.
constexpr int Rows = 39;
constexpr int Columns = 10; // A to J

struct Label
{
    const char *cell;
    const char16_t *text;
};

constexpr Label Labels[] = {
    {"F1", u"สัญญาเลขที่"},
    {"F2", u"ลงวันที่"},
    {"A3", u"ชื่อผู้เช่าซื้อ (1)"},
    {"A4", u"ที่อยู่"},
    {"A5", u"อาชีพ"},
    {"A6", u"บัตรประจำตัวประชาชน, ใบสำคัญประจำตัวอื่นใดเลขที่"},
    {"A8", u"ชื่อผู้ค้ำ (1)"},
    {"E8", u"ชื่อคู่สมรส"},
    {"H8", u"อาชีพ"},
    {"A9", u"ที่อยู่"},
    {"H9", u"โทร"},
    {"A10", u"ภูมิลำเนา"},
    {"H10", u"อาชีพ"},
    {"A11", u"บัตรประจำตัวประชาชน, ใบสำคัญประจำตัวอื่นใดเลขที่"},
    {"H11", u"อายุ"},
    {"A13", u"ชื่อผู้ค้ำ (2)"},
    {"E13", u"ชื่อคู่สมรส"},
    {"H13", u"อาชีพ"},
    {"A14", u"ที่อยู่"},
    {"H14", u"โทร"},
    {"A15", u"ภูมิลำเนา"},
    {"H15", u"อาชีพ"},
    {"A16", u"บัตรประจำตัวประชาชน, ใบสำคัญประจำตัวอื่นใดเลขที่"},
    {"H16", u"อายุ"},
    {"A18", u"สินค้าแบบ"},
    {"F18", u"เบอร์สินค้า"},
    {"A19", u"วันที่เช่าซื้อ"},
    {"F19", u"ราคา"},
    {"A20", u"ค่าเช่ารายเดือน"},
    {"F20", u"SP"},
    {"A21", u"วันนัดชำระ"},
    {"F21", u"ผู้ขาย"},
    {"A23", u"วันที่"},
    {"B23", u"ใบเสร็จเลขที่"},
    {"D23", u"จำนวนเงิน"},
    {"F23", u"เงินคงเหลือ"},
    {"H23", u"ออกใบเสร็จโดย"},
};

// The customer's values on the card, with what each holds as a value left out is named.
struct ValueCell
{
    const char *cell;
    const char16_t *caption;
    // A pointer to member picks the CustomerCardValues field for the cell; `values.*v.value` reads
    // it.
    QString CustomerCardValues::*value;
};

const ValueCell ValueCells[] = {
    {"B3", u"ชื่อผู้เช่าซื้อ (1)", &CustomerCardValues::hirer},
    {"B4", u"ที่อยู่", &CustomerCardValues::address},
    {"B5", u"อาชีพ", &CustomerCardValues::occupation},
    {"F6", u"เลขที่บัตรประจำตัวประชาชน", &CustomerCardValues::citizenId},
    {"G3", u"คู่สมรส", &CustomerCardValues::spouse},
    {"G5", u"อาชีพคู่สมรส", &CustomerCardValues::spouseJob},
};

// The spouse note goes into the comment of the spouse's cell.
constexpr ValueCell SpouseComment = {"G3", u"บันทึกคู่สมรส", &CustomerCardValues::spouseComment};

struct Fill
{
    int colour;
    const char *ranges;
};

// The writing fields: the hirer (rows 3-6), the guarantors (8-11, 13-16), the goods (18-21).
constexpr Fill Fills[] = {
    {6, "G1:J1 B3:E3 G3:J3 B5:E5 G5:J5 B8:D8 F8:G8 I8:J8 B10:G10 I10:J10 B13:D13 F13:G13 I13:J13 B15:G15 I15:J15"},
    {36, "G2:J2 B4:J4 E6:J6 B9:G9 I9:J9 E11:G11 I11:J11 B14:G14 I14:J14 E16:G16 I16:J16"},
    {40, "B18:E18 G18:J18 B20:E20 G20:J20"},
    {44, "B19:E19 G19:J19 B21:E21 G21:J21"},
    {38, "A23:J23"},
};

// Cells kept as whole numbers.
constexpr const char *WholeNumberRanges = "E6:G6 E11:G11 E16:G16";

struct Cell
{
    int row = 0;
    int column = 0;
};

// Both parts are zero-based, e.g. "B3" gives row 2, column 1.
Cell cellOf(const char *name)
{
    const lxw_row_t row = lxw_name_to_row(name);
    const lxw_col_t column = lxw_name_to_col(name);
    return {int(row), int(column)};
}

// Calls `each` for every cell of the blank-separated ranges ("B3:E3 G3:J3").
template<typename F>
void forEachCell(const char *ranges, F each)
{
    for (const QByteArray &range : QByteArray(ranges).split(' ')) {
        const QList<QByteArray> ends = range.split(':');
        const Cell first = cellOf(ends.at(0).constData());
        // A range without a colon is one cell; "G1:J1" gives row 0, columns 6 to 9.
        const Cell last = cellOf(ends.value(1, ends.at(0)).constData());
        for (int r = first.row; r <= last.row; ++r)
            for (int c = first.column; c <= last.column; ++c)
                each(r, c);
    }
}

// The look of one cell: its fill colour (0: none) and whether it shows a whole number.
struct Look
{
    int colour = 0;
    bool wholeNumber = false;
    bool operator==(const Look &) const = default;
};

// Colour and flag fold into one number, e.g. colour 6 gives 12 without and 13 with the
// whole-number flag, so distinct looks with non-negative colours hash apart.
size_t qHash(const Look &look, size_t seed = 0)
{
    return ::qHash(look.colour * 2 + int(look.wholeNumber), seed);
}

} // namespace

QList<CustomerSheet::CellLeftOut> WriteCustomerCardWorkbook(const QString &path, const CustomerCardValues &values)
{
    QList<CustomerSheet::CellLeftOut> leftOut;
    XlsxFile book(path);
    lxw_worksheet *sheet = book.sheet();

    // Zero-initialised: no fill and no number format unless a table below sets one.
    Look looks[Rows][Columns] = {};
    for (const Fill &f : Fills)
        forEachCell(f.ranges, [&](int r, int c) { looks[r][c].colour = f.colour; });
    // The receipt rows, grey 25% and 40% by turns.
    for (int r = 23; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            looks[r][c].colour = (r + 1) % 2 == 0 ? 15 : 48;
    forEachCell(WholeNumberRanges, [&](int r, int c) { looks[r][c].wholeNumber = true; });

    QHash<Look, lxw_format *> formats;
    // formatOf creates a format only for a look not seen before; QHash::value gives null for a
    // missing look, which sends it to the creating branch.
    const auto formatOf = [&](int r, int c) {
        const Look look = looks[r][c];
        if (lxw_format *f = formats.value(look))
            return f;
        lxw_format *f = book.format(FontSize);
        if (look.colour) {
            format_set_bg_color(f, XlsxFile::paletteColour(look.colour));
            format_set_pattern(f, LXW_PATTERN_SOLID);
        }
        if (look.wholeNumber)
            format_set_num_format(f, "0");
        formats.insert(look, f);
        return f;
    };

    // valueAt marks the cells holding customer values, so a refused value can be named by its cell
    // and caption.
    QString texts[Rows][Columns];
    const ValueCell *valueAt[Rows][Columns] = {};
    for (const Label &l : Labels) {
        const Cell at = cellOf(l.cell);
        texts[at.row][at.column] = QString::fromUtf16(l.text);
    }
    for (const ValueCell &v : ValueCells) {
        const Cell at = cellOf(v.cell);
        texts[at.row][at.column] = values.*v.value;
        valueAt[at.row][at.column] = &v;
    }
    const auto leaveOut = [&](const QString &place, const ValueCell &v) {
        leftOut.append({values.code, place, QString::fromUtf16(v.caption)});
    };

    // Every cell of the card is written, blank or not, so each carries its fill and font; a value
    // too long for its cell leaves it blank.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            // Only a non-empty text that the book writes skips the blank; an empty cell, or one
            // whose text was refused, is written blank with the same format so it keeps its fill.
            if (!texts[r][c].isEmpty() && book.text(r, c, texts[r][c], formatOf(r, c)))
                continue;
            if (!texts[r][c].isEmpty())
                leaveOut(QStringLiteral("ช่อง ") + QString::fromLatin1(valueAt[r][c]->cell), *valueAt[r][c]);
            worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), formatOf(r, c));
        }
    // The receipt table: B:C, D:E, F:G and H:J merged in rows 23 to 39.
    for (int r = 22; r < Rows; ++r)
        for (const auto &[first, last] : {std::pair{1, 2}, std::pair{3, 4}, std::pair{5, 6}, std::pair{7, 9}})
            worksheet_merge_range(sheet, lxw_row_t(r), lxw_col_t(first), lxw_row_t(r), lxw_col_t(last),
                                  texts[r][first].toUtf8().constData(), formatOf(r, first));

    const Cell spouse = cellOf(SpouseComment.cell);
    // A refused note is reported with the place "หมายเหตุของช่อง G3".
    if (!book.comment(spouse.row, spouse.column, values.*SpouseComment.value))
        leaveOut(QStringLiteral("หมายเหตุของช่อง ") + QString::fromLatin1(SpouseComment.cell), SpouseComment);

    // Only columns A, B, D, F and J get widths; the rest keep the default.
    for (const auto &[column, width] :
         {std::pair{0, 12.33}, std::pair{1, 11.0}, std::pair{3, 10.0}, std::pair{5, 13.5}, std::pair{9, 14.0}})
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
    // Thin spacer rows.
    for (const auto &[row, height] : {std::pair{7, 9.0}, std::pair{12, 7.5}, std::pair{17, 8.25}, std::pair{22, 8.25}})
        worksheet_set_row(sheet, lxw_row_t(row - 1), height, nullptr);
    worksheet_gridlines(sheet, LXW_HIDE_ALL_GRIDLINES);

    // Page: margins in points (libxlsxwriter takes inches), one page wide and tall.
    constexpr double Point = 1.0 / 72;
    worksheet_print_area(sheet, 0, 0, Rows - 1, Columns - 1);
    // Left and top margins are 40 points (about 0.56 inch), right and bottom 1 point, in
    // libxlsxwriter's left, right, top, bottom order.
    worksheet_set_margins(sheet, 40 * Point, 1 * Point, 40 * Point, 1 * Point);
    lxw_header_footer_options margin = {};
    margin.margin = 0.5 * Point;
    // Empty header and footer text, set only to bring their margins to half a point.
    worksheet_set_header_opt(sheet, "", &margin);
    worksheet_set_footer_opt(sheet, "", &margin);
    worksheet_fit_to_pages(sheet, 1, 1);
    // The sheet opens with G1 selected, the cell beside the contract number label in F1.
    const Cell selected = cellOf("G1");
    worksheet_set_selection(sheet, lxw_row_t(selected.row), lxw_col_t(selected.column), lxw_row_t(selected.row),
                            lxw_col_t(selected.column));
    // Saved only after every write and setting; the list of values left out is returned to the
    // caller.
    book.save();
    return leftOut;
}

} // namespace vonu
