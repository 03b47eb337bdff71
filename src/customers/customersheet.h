#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace vonu {

// A number cell whose number format is not General: its value and the text the sheet shows for
// it ("0812345678" for 812345678 under "0000000000").
struct ShownNumber
{
    double value = 0;
    QString text;
    bool operator==(const ShownNumber &) const = default;
};

// A sheet read as values: rows of cells, each a null QVariant (empty), a QString, a double (under
// the General format), a ShownNumber or a QDate. Row 0 is the sheet's first row, column 0 its
// column A.
using SheetGrid = QList<QVariantList>;

// The rows below the range a reader was asked for that hold something: how many, and the sheet
// row (1 = the first) of the first of them; counted, not read.
struct RowsLeftOut
{
    int count = 0;
    int first = 0;
};

// The customer list as a sheet ("All2Excel" writes it, the import reads it back): row 1 the
// header, then one customer per row; sheet column j (A = 1) holds table column j of Customer, so
// ID is never written and the 49 columns run from A (C_code) to AW (C_point).
namespace CustomerSheet {

inline constexpr int ColumnCount = 49;
// What one import reads: A1:AZ4000. Row 1 is the header, so at most 3999 customers.
inline constexpr int ReadRows = 4000;
inline constexpr int ReadColumns = 52;

// The captions of A1 to AW1, in order.
const QStringList &headerCaptions();

// The most characters a workbook cell, or a cell's comment, holds; the exports leave out a longer
// text.
inline constexpr int MaxCellCharacters = 32767;
bool fitsInACell(const QString &text);

// A text an export left out: the customer's code, where it belongs ("คอลัมน์ X" of the list,
// "ช่อง B5" of the card) and what it holds ("Note", "อาชีพ").
struct CellLeftOut
{
    QString code;
    QString place;
    QString caption;
    bool operator==(const CellLeftOut &) const = default;
};

// How a table column is written to and read from a cell.
enum class CellKind { Text, Number, Date };
CellKind kindOf(int tableColumn);

// A stored value as its cell holds it: text as it is, a number as a double, a date as a QDate (a
// stored text that is not a date or not a number stays text); null for an empty field.
QVariant cellValue(int tableColumn, const QVariant &stored);

// The value to store from a cell, or nothing when the cell leaves the column as it is (an empty
// cell, a text the column cannot hold: a number column given "abc", a date column given "soon").
// Text columns take a number as the sheet shows it: a General number as its shortest text
// (1 → "1"), a ShownNumber as its text; number columns take its value. A number its format
// shows as nothing is an empty cell.
std::optional<QVariant> storedValue(int tableColumn, const QVariant &cell);

// Why a cell that shows something gives its column nothing: `caption`'s column cannot read it
// (a date column given "15-11-2530", "๑๕/๑๑/๒๕๓๐", "29/02/2532" or a plain number; a number
// column given "abc"; a date outside the storable years). Names the cell by its column and caption
// and quotes it as the sheet shows it; empty when the cell is empty or readable.
QString unreadableCell(int tableColumn, const QVariant &cell);

// One customer row of an import: its sheet row (2 for the first customer) and the values to
// store by table column (1 to 49; index 0 unused), nothing where a cell leaves a column alone.
// `unreadable` names each cell of the row that shows something its column cannot read
// (unreadableCell), the derived columns apart, which are never taken from the sheet.
struct ImportRow
{
    int sheetRow = 0;
    QList<std::optional<QVariant>> values;
    QStringList unreadable = {};
    QString code() const;
    // True when the row has a value in some column but no code.
    bool lacksCode() const;
};

// The customer rows of a sheet: rows 2 to 4000, cut after the last row whose column B (the
// prefix) holds something; rows with nothing at all are left out. Column AX and beyond are never
// stored, nor the Bangkok flag (AH), which follows the province. Throws Failure naming the first
// column whose caption in row 1 is not the export's (headerCaptions): such a sheet is not read.
QList<ImportRow> importRows(const SheetGrid &grid);

// The sheet's name of a column: 0 is "A", 25 "Z", 26 "AA".
QString columnName(int column);

} // namespace CustomerSheet

// The customer card ("One2Excel"): the values taken from the customer window's boxes as they show.
struct CustomerCardBoxes
{
    QString code = {};       // T(8)
    QString prefix = {};     // Combo3
    QString name = {};       // T(9)
    QString address = {};    // Full_address1 (Text22)
    QString user1 = {};      // T(4)
    QString user2 = {};      // T(1)
    QString user3 = {};      // T(6)
    QString citizenId = {};  // T(23)
    QString spouse = {};     // T(24)
    QString spouseJob = {};  // T(25)
    QString spouseNote = {}; // Text6
};

struct CustomerCardValues
{
    QString hirer;         // B3: prefix and name, no blank between
    QString address;       // B4
    QString occupation;    // B5
    QString citizenId;     // F6, always text (leading zeros kept)
    QString spouse;        // G3
    QString spouseComment; // G3's comment: the note and a line feed
    QString spouseJob;     // G5
    QString code;          // not on the card: names a text left out
};

CustomerCardValues CustomerCard(const CustomerCardBoxes &boxes);

// The address list "All" puts into the To box: ";" before each address that is not empty, so
// it starts with ";" when there is one; nothing is trimmed or checked, a repeat stays.
QString MailAddressList(const QStringList &emails);

} // namespace vonu

Q_DECLARE_METATYPE(vonu::ShownNumber)
