#include "customerlistsheet.h"

#include "xlsxfile.h"

#include "customers/customersheet.h"

#include <xlsxwriter.h>

namespace vonu {

namespace {

constexpr double FontSize = 12;
// Day, Thai month name, Buddhist-era year.
constexpr const char *ThaiDateFormat = "[$-107041E]d mmmm yyyy;@";

struct Width
{
    int column; // 0 = A
    double characters;
};
// E (18) and V (17) are set with their date format below.
constexpr Width Widths[] = {{2, 30}, {6, 15}, {7, 18}, {14, 13}, {43, 37}, {44, 37}, {45, 50}};

} // namespace

QList<CustomerSheet::CellLeftOut> WriteCustomerListWorkbook(const QString &path, const QList<CustomerRow> &rows)
{
    QList<CustomerSheet::CellLeftOut> leftOut;
    using namespace CustomerSheet;
    XlsxFile book(path);
    lxw_worksheet *sheet = book.sheet();

    lxw_format *plain = book.format(FontSize);
    lxw_format *date = book.format(FontSize);
    format_set_num_format(date, ThaiDateFormat);
    for (const Width &w : Widths)
        worksheet_set_column(sheet, lxw_col_t(w.column), lxw_col_t(w.column), w.characters, nullptr);
    // Whole columns E and V (the dates) carry the Thai date format.
    for (const int column : {4, 21})
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), column == 4 ? 18 : 17, date);

    // The header: grey, the number columns (F, U) yellow, the date columns (E, V) light green.
    const auto fill = [&](int colour) {
        lxw_format *f = book.format(FontSize);
        format_set_bg_color(f, XlsxFile::paletteColour(colour));
        format_set_pattern(f, LXW_PATTERN_SOLID);
        return f;
    };
    lxw_format *grey = fill(15);
    lxw_format *yellow = fill(6);
    lxw_format *green = fill(35);
    const QStringList &captions = headerCaptions();
    for (int c = 0; c < ColumnCount; ++c) {
        lxw_format *f = (c == 5 || c == 20) ? yellow : (c == 4 || c == 21) ? green : grey;
        book.text(0, c, captions.at(c), f);
    }

    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList &values = rows.at(r).values();
        for (int column = 1; column <= ColumnCount; ++column) {
            const QVariant cell = cellValue(column, values.value(column));
            const int sheetRow = r + 1;
            const int sheetColumn = column - 1;
            if (cell.isNull())
                continue;
            if (cell.typeId() == QMetaType::Double) {
                book.number(sheetRow, sheetColumn, cell.toDouble(), plain);
            } else if (cell.typeId() == QMetaType::QDate && cell.toDate().year() >= 1900) {
                const QDate d = cell.toDate();
                lxw_datetime when = {d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, lxw_row_t(sheetRow), lxw_col_t(sheetColumn), &when, date);
            } else {
                // A date before 1900 has no Excel serial: it goes as its stored text.
                const QString text = cell.typeId() == QMetaType::QDate ? cell.toDate().toString(Qt::ISODate) : cell.toString();
                if (!book.text(sheetRow, sheetColumn, text, plain))
                    leftOut.append({rows.at(r).text(u"C_code"), QStringLiteral("คอลัมน์ ") + columnName(sheetColumn),
                                    captions.at(sheetColumn)});
            }
        }
    }
    book.save();
    return leftOut;
}

} // namespace vonu
