/*
 * Converts Customer rows to and from a sheet laid out like the export. kindOf classifies each
 * table column as text, number or date by its name. cellValue turns stored values into cells for
 * export, storedValue turns cells back into stored values, and unreadableCell says why a non-blank
 * cell gave nothing. importRows checks row 1 against headerCaptions and then passes each data row
 * through storedValue and unreadableCell. Table column j is sheet column j - 1 counted from 0, so
 * sheet column c is always handled as table column c + 1. CustomerCard and MailAddressList build
 * the card's values and the mail To list.
 */
#include "customersheet.h"

#include "customerrow.h"
#include "customersave.h"
#include "derivedcolumns.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/failure.h"

namespace vonu {

namespace CustomerSheet {

const QStringList &headerCaptions()
{
    // The order matters: importRows compares row 1 with these captions cell by cell, and entry i
    // belongs to table column i + 1.
    static const QStringList captions = {
        u"รหัสลูกค้า"_qs,   u"คำนำหน้าชื่อ"_qs,    u"ชื่อ สกุล"_qs,      u"ชื่อ เล่น"_qs,       u"วันเกิด"_qs,     u"อายุ"_qs,
        u"เลขที่บัตร"_qs,   u"ที่อยู่เลขที่"_qs,      u"หมู่บ้าน/อาคาร"_qs, u"ซอย"_qs,          u"ถนน"_qs,       u"ตำบล"_qs,
        u"อำเภอ"_qs,     u"จังหวัด"_qs,        u"มือถือ"_qs,        u"เบอร์บ้าน"_qs,      u"FAX"_qs,       u"USER1"_qs,
        u"USER2"_qs,     u"USER3"_qs,        u"USER4"_qs,       u"USER5"_qs,        u"Email"_qs,     u"Note"_qs,
        u"ที่อยู่รูปภาพ1"_qs, u"ที่อยู่รูปภาพ2"_qs,    u"ที่อยู่รูปภาพ3"_qs,   u"ที่อยู่ไฟล์ Excel"_qs, u"ชื่อภาพ1"_qs,    u"ชื่อภาพ2"_qs,
        u"ชื่อภาพ3"_qs,    u"ชื่อ ไฟล์ Excel"_qs, u"No use"_qs,      u"No use"_qs,       u"กลุ่มลูกค้า"_qs,   u"เพศ"_qs,
        u"การศึกษา"_qs,   u"สถานะลูกค้า"_qs,    u"คู่สมรส"_qs,       u"อาชีพคู่สมรส"_qs,    u"บันทึกคู่สมรส"_qs, u"สำรอง1"_qs,
        u"สำรอง2"_qs,    u"Address3"_qs,     u"Address1"_qs,    u"Address2"_qs,     u"รหัสไปรษณีย์"_qs, u"เดือนเกิด"_qs,
        u"แต้มสะสม"_qs,
    };
    return captions;
}

bool fitsInACell(const QString &text)
{
    // Counted as the workbook counts them: characters, not UTF-16 units.
    return text.size() <= MaxCellCharacters || text.toUcs4().size() <= MaxCellCharacters;
}

CellKind kindOf(int tableColumn)
{
    // tableColumn must be a valid index into CustomerRow::columns().
    const QString &name = CustomerRow::columns().at(tableColumn);
    for (const char *date : {"birthday", "user5"})
        if (name == QLatin1StringView(date))
            return CellKind::Date;
    for (const char *number : {"C_age", "user4", "C_income", "C_point"})
        if (name == QLatin1StringView(number))
            return CellKind::Number;
    return CellKind::Text;
}

namespace {

// A date written as text: as typed into the window (Buddhist-era years included), or its
// date-time form.
QDate dateOfText(const QString &text)
{
    const QString t = text.trimmed();
    const QDate typed = ParseTypedDate(t);
    // The retry on the first blank-separated word reads a date-time text such as "15/11/2530
    // 00:00:00" by its date part.
    return typed.isValid() ? typed : ParseTypedDate(t.section(u' ', 0, 0));
}

// What is said of a text cell that dateOfText does not read: a day its month lacks, or the form.
QString whyNotADate(const QString &text)
{
    const QString t = text.trimmed();
    // Tries the same two texts as dateOfText, so the message describes what was actually read.
    std::optional<QString> missingDay = MissingDayText(t);
    if (!missingDay)
        missingDay = MissingDayText(t.section(u' ', 0, 0));
    return missingDay.value_or(DateTextRefusalSuffix);
}

} // namespace

QVariant cellValue(int tableColumn, const QVariant &stored)
{
    // Null and an empty string both give an empty cell.
    if (stored.isNull())
        return {};
    const QString text = stored.toString();
    if (text.isEmpty())
        return {};
    switch (kindOf(tableColumn)) {
    case CellKind::Number: {
        double value = 0;
        // A stored number that does not parse is exported as its text, so it is not lost.
        if (ParseNumber(text, &value))
            return value;
        return text;
    }
    case CellKind::Date: {
        const QDate d = ParseStoredDate(text);
        // A stored date text that ParseStoredDate cannot read is exported as text.
        return d.isValid() ? QVariant(d) : QVariant(text);
    }
    case CellKind::Text:
        break;
    }
    return text;
}

std::optional<QVariant> storedValue(int tableColumn, const QVariant &cell)
{
    if (cell.isNull())
        return std::nullopt;
    if (cell.typeId() == qMetaTypeId<ShownNumber>()) {
        const ShownNumber n = cell.value<ShownNumber>();
        // A number its format shows as nothing (";;;") is an empty cell, as the sheet shows it.
        if (n.text.isEmpty())
            return std::nullopt;
        if (kindOf(tableColumn) == CellKind::Text)
            return n.text;
        return storedValue(tableColumn, n.value);
    }
    const bool isNumber = cell.typeId() == QMetaType::Double;
    const bool isDate = cell.typeId() == QMetaType::QDate;
    // Only an empty string is dropped here; a string of blanks reaches the switch, and a text
    // column stores it as it is.
    if (!isNumber && !isDate && cell.toString().isEmpty())
        return std::nullopt;
    switch (kindOf(tableColumn)) {
    case CellKind::Text:
        if (isNumber)
            return NumberText(cell.toDouble());
        if (isDate)
            return IsStorableDate(cell.toDate()) ? std::optional<QVariant>(IsoDate(cell.toDate())) : std::nullopt;
        return cell.toString();
    case CellKind::Number:
        if (isNumber)
            return cell.toDouble();
        // A date cell gives a number column nothing.
        if (isDate)
            return std::nullopt;
        if (const std::optional<double> n = StorableNumber(cell.toString()))
            return *n;
        return std::nullopt;
    case CellKind::Date: {
        // A plain number in a date column is not taken as a date, so it gives an invalid date and
        // nothing is stored.
        const QDate d = isDate ? cell.toDate() : isNumber ? QDate() : dateOfText(cell.toString());
        if (!d.isValid() || !IsStorableDate(d))
            return std::nullopt;
        return IsoDate(d);
    }
    }
    return std::nullopt;
}

namespace {

// A cell as the sheet shows it.
QString shownText(const QVariant &cell)
{
    if (cell.typeId() == qMetaTypeId<ShownNumber>())
        return cell.value<ShownNumber>().text;
    if (cell.typeId() == QMetaType::Double)
        return NumberText(cell.toDouble());
    if (cell.typeId() == QMetaType::QDate)
        return ShortDate(cell.toDate());
    return cell.toString();
}

} // namespace

QString unreadableCell(int tableColumn, const QVariant &cell)
{
    const QString shown = shownText(cell);
    // Blanks alone are an empty cell to a date or a number column, and a text column keeps them.
    if (cell.isNull() || shown.trimmed().isEmpty() || storedValue(tableColumn, cell))
        return {};
    QString why;
    switch (kindOf(tableColumn)) {
    case CellKind::Date: {
        const bool isText = cell.typeId() == QMetaType::QString;
        const QDate d = cell.typeId() == QMetaType::QDate ? cell.toDate() : isText ? dateOfText(shown) : QDate();
        // The reason is chosen in this order: a date outside the storable years gets the range
        // message, text gets the missing-day message or the form, and anything else (a number)
        // gets the form.
        why = d.isValid() ? u' ' + DateRangeRefusal().message : isText ? whyNotADate(shown) : DateTextRefusalSuffix;
        break;
    }
    case CellKind::Number:
        why = QStringLiteral(" ต้องเป็นตัวเลข");
        break;
    case CellKind::Text: // only a date outside the storable years
        why = u' ' + DateRangeRefusal().message;
        break;
    }
    // tableColumn - 1 turns the table column back into a sheet column; table column 5 names "E"
    // and caption 4.
    return QStringLiteral("คอลัมน์ ") + columnName(tableColumn - 1) + QStringLiteral(" (") + headerCaptions().at(tableColumn - 1)
           + QStringLiteral(") \"") + shown + u'"' + why;
}

QString ImportRow::code() const
{
    // Index 1 is column A, the code; when it is absent the code is an empty string.
    return values.value(1).value_or(QVariant()).toString();
}

bool ImportRow::lacksCode() const
{
    return !values.value(1).has_value();
}

QString columnName(int column)
{
    QString name;
    // Letters are counted from 1 rather than 0; for column 27, n = 28 gives 'B' and then n = 1
    // gives 'A', so the name is "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

QList<ImportRow> importRows(const SheetGrid &grid)
{
    const auto cellAt = [&grid](int row, int column) -> QVariant {
        // Cells past a short row or past the grid's last row read as empty.
        return row < grid.size() && column < grid.at(row).size() ? grid.at(row).at(column) : QVariant();
    };
    // A sheet laid out otherwise would put its values into other columns.
    const QStringList &captions = headerCaptions();
    // Only the first 49 header cells are checked; any caption after AW is ignored.
    for (int c = 0; c < ColumnCount; ++c) {
        const QString found = cellAt(0, c).toString();
        if (found == captions.at(c))
            continue;
        throw Failure(QStringLiteral("แถวหัวตาราง (แถว 1) ไม่ใช่แบบที่โปรแกรมส่งออก: คอลัมน์ ") + columnName(c)
                      + QStringLiteral(" ต้องเป็น \"") + captions.at(c) + QStringLiteral("\" แต่ในไฟล์เป็น ")
                      + (found.isEmpty() ? QStringLiteral("ช่องว่าง") : QString(u'"' + found + u'"'))
                      + QStringLiteral("\nไม่ได้นำเข้าข้อมูลใด จัดคอลัมน์ให้ตรงกับไฟล์ที่ส่งออก (All2Excel) แล้วนำเข้าอีกครั้ง"));
    }
    const auto isEmpty = [](const QVariant &v) {
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    // Rows past ReadRows are never read, even when the grid holds more.
    const int rows = int(std::min<qsizetype>(grid.size(), ReadRows));
    // The last row whose column B holds something ends the customers.
    int last = 0;
    // Starts at 1 to skip the header; when no row has column B filled, last stays 0 and no row is
    // read.
    for (int r = 1; r < rows; ++r)
        if (!isEmpty(cellAt(r, 1)))
            last = r;
    const int bangkokFlag = CustomerRow::indexOf(u"city_call");
    // Sized ColumnCount + 1 so that table columns 1 to 49 index it directly.
    QList<bool> derived(ColumnCount + 1);
    for (const QString &name : DerivedCustomerColumns())
        derived[CustomerRow::indexOf(name)] = true;
    QList<ImportRow> out;
    for (int r = 1; r <= last; ++r) {
        ImportRow row;
        // Grid row r is sheet row r + 1, so the first customer is sheet row 2.
        row.sheetRow = r + 1;
        row.values.resize(ColumnCount + 1);
        bool any = false;
        for (int c = 0; c < ColumnCount; ++c) {
            // The Bangkok flag is left as nothing, since it is recomputed from the province.
            if (c + 1 != bangkokFlag)
                row.values[c + 1] = storedValue(c + 1, cellAt(r, c));
            // Derived columns get no unreadable message, because what is stored for them is
            // composed again anyway.
            if (!derived.at(c + 1))
                if (QString why = unreadableCell(c + 1, cellAt(r, c)); !why.isEmpty())
                    row.unreadable.append(std::move(why));
            // A row counts only if some cell holds a non-empty value; fully empty rows before
            // `last` are skipped.
            any = any || !isEmpty(cellAt(r, c));
        }
        if (any)
            out.append(std::move(row));
    }
    return out;
}

} // namespace CustomerSheet

CustomerCardValues CustomerCard(const CustomerCardBoxes &b)
{
    // Position and workplace are appended only when given, so user1 "ครู" and user3 "โรงเรียน"
    // give "ครู ที่ทำงาน โรงเรียน".
    QString occupation = b.user1;
    if (!b.user2.isEmpty())
        occupation += QStringLiteral(" ตำแหน่ง ") + b.user2;
    if (!b.user3.isEmpty())
        occupation += QStringLiteral(" ที่ทำงาน ") + b.user3;
    // The spouse comment gets its line feed even when the note is empty.
    return {.hirer = b.prefix + b.name,
            .address = b.address,
            .occupation = occupation,
            .citizenId = b.citizenId,
            .spouse = b.spouse,
            .spouseComment = b.spouseNote + u'\n',
            .spouseJob = b.spouseJob,
            .code = b.code};
}

QString MailAddressList(const QStringList &emails)
{
    QString to;
    // Each non-empty address gets its own leading ";", so {"a", "", "b"} gives ";a;b".
    for (const QString &e : emails)
        if (!e.isEmpty())
            to += u';' + e;
    return to;
}

} // namespace vonu
