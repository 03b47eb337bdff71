/*
 * Reads an .xlsx workbook, a zip of XML parts, through libzip and QXmlStreamReader into a
 * SheetGrid. ReadXlsxSheet first finds the active sheet's part and date system from the workbook
 * part and its relationships. It then loads the shared strings and the cell styles. Finally it
 * streams the sheet's XML once, turning each <c> element into a string, date, double or
 * ShownNumber at its grid position. ZipArchive holds the open archive and bounds every part it
 * unpacks, and a malformed part ends in its damaged() Failure.
 */
#include "xlsxreader.h"

#include "numberformat.h"

#include "common/failure.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>

namespace vonu {

namespace {

// No part of a customer workbook comes near this; a larger one is refused, not unpacked.
constexpr zip_uint64_t MaxPartSize = 256u * 1024 * 1024;
// read() uses this bound on how much a part may claim per byte it occupies. With the extra 1024
// bytes of slack, a part taking 1000 bytes may claim up to 1,033,024.
constexpr zip_uint64_t MaxDeflateRatio = 1032;

class ZipArchive
{
public:
    // Opens the archive read-only; m_shown keeps the path in the platform's separators for every
    // message this archive throws.
    explicit ZipArchive(const QString &path) : m_shown(QDir::toNativeSeparators(path))
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!m_zip)
            throw Failure(QStringLiteral("อ่านไฟล์ Excel ") + m_shown + QStringLiteral(" ไม่ได้ (ไฟล์เสียหรือไม่ใช่ไฟล์ .xlsx)"));
    }
    // zip_discard closes the archive without writing anything back.
    ~ZipArchive() { zip_discard(m_zip); }
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // Lets callers check for optional parts first, since read() throws on a name it cannot find.
    bool has(const QString &name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }

    QByteArray read(const QString &name) const
    {
        const QByteArray entry = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        // A part whose size libzip does not know is refused, since the buffer below is sized from
        // that figure.
        if (zip_stat(m_zip, entry.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            throw damaged();
        if (st.size > MaxPartSize)
            throw Failure(QStringLiteral("ไฟล์ Excel ") + m_shown + QStringLiteral(" ใหญ่เกินกว่าจะนำเข้าได้"));
        // Deflate packs at most 1032 bytes into one: a part that claims more than that of what it
        // takes up in the file is damaged, and no room is made for it.
        if ((st.valid & ZIP_STAT_COMP_SIZE) && (st.valid & ZIP_STAT_COMP_METHOD)
            && (st.comp_method == ZIP_CM_DEFLATE || st.comp_method == ZIP_CM_STORE)
            && st.size > st.comp_size * MaxDeflateRatio + 1024)
            throw damaged();
        zip_file_t *file = zip_fopen(m_zip, entry.constData(), 0);
        if (!file)
            throw damaged();
        // The buffer is exactly the claimed size. A read that returns fewer bytes counts as damage
        // rather than as a short result.
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(file, data.data(), st.size);
        zip_fclose(file);
        if (got < 0 || zip_uint64_t(got) != st.size)
            throw damaged();
        return data;
    }

    Failure damaged() const { return Failure(QStringLiteral("ไฟล์ Excel ") + m_shown + QStringLiteral(" เสียหาย อ่านข้อมูลไม่ได้")); }

private:
    QString m_shown;
    zip_t *m_zip = nullptr;
};

// "AB12" → column 27 (0-based), row 11 (0-based); false when it is not a cell reference.
bool parseReference(QStringView ref, int *row, int *column)
{
    // Letters fold in base 26 with A as 1. For "AB12", A gives 1, then B gives 1*26+2 = 28, and
    // the digits give row 12; both are then made 0-based. Only ASCII capitals count, and the 20000
    // cap stops a long run of letters before c can overflow.
    int c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isUpper() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].unicode() - 'A' + 1);
        if (c > 20000)
            return false;
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // A reference with no letters, no valid number after them, or row 0 is refused.
    if (i == 0 || !ok || r < 1)
        return false;
    *row = r - 1;
    *column = c - 1;
    return true;
}

QDate dateOfSerial(double serial, bool from1904)
{
    // A non-finite, negative or too-large serial gives an invalid date, and the caller then keeps
    // the number.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465)
        return {};
    // Only whole days count; the fraction, which is the time of day, is dropped.
    const qint64 days = qint64(std::floor(serial));
    // In the 1904 system serial 0 is 1 January 1904. In the 1900 system, serial 59 counts 59 days
    // from 31 December 1899 and serial 61 counts 61 days from 30 December 1899, so both sides of
    // the missing day come out right.
    if (from1904)
        return QDate(1904, 1, 1).addDays(days);
    // Serial 60 is the 29 February 1900 that never was; earlier serials count from 31 Dec 1899.
    return days < 61 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
}

// The text of a shared or inline string: its <t> runs, phonetic runs left out.
QString stringItem(QXmlStreamReader &xml, QStringView end)
{
    // phonetic counts the open <rPh> elements, so their <t> runs are skipped even when nested.
    // readElementText consumes each <t> up to its end tag. The loop stops at the end tag named
    // `end`, leaving the reader just past the item.
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

QStringList sharedStrings(const ZipArchive &zip)
{
    // The list's order is the index a t="s" cell carries. A workbook without this part gives an
    // empty list, and any such cell then fails as damaged.
    QStringList strings;
    if (!zip.has(QStringLiteral("xl/sharedStrings.xml")))
        return strings;
    QXmlStreamReader xml(zip.read(QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            strings.append(stringItem(xml, u"si"));
    }
    if (xml.hasError())
        throw zip.damaged();
    return strings;
}

// The number format of each cell style (index of cellXfs).
struct CellStyle
{
    bool date = false;
    QString code; // empty for General
};

QList<CellStyle> cellStyles(const ZipArchive &zip)
{
    QList<CellStyle> styles;
    if (!zip.has(QStringLiteral("xl/styles.xml")))
        return styles;
    QXmlStreamReader xml(zip.read(QStringLiteral("xl/styles.xml")));
    // Custom format codes, keyed by numFmtId. Each xf looks up its code as soon as it is read, so
    // the numFmt elements must come before cellXfs in the part.
    QHash<int, QString> codes;
    // Only xf elements inside cellXfs are counted, so a cell's s attribute indexes this list
    // directly; the xf elements of cellStyleXfs are skipped.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt")
                codes.insert(xml.attributes().value(QLatin1StringView("numFmtId")).toInt(),
                             xml.attributes().value(QLatin1StringView("formatCode")).toString());
            else if (xml.name() == u"cellXfs")
                inCellXfs = true;
            else if (inCellXfs && xml.name() == u"xf") {
                const int id = xml.attributes().value(QLatin1StringView("numFmtId")).toInt();
                // An id with no custom code takes the built-in code for that id. Whether the style
                // shows a date is judged from the id and the code together.
                const QString code = codes.contains(id) ? codes.value(id) : NumberFormat::builtIn(id);
                styles.append({NumberFormat::isDate(id, code), code});
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    if (xml.hasError())
        throw zip.damaged();
    return styles;
}

struct SheetPart
{
    QString path;
    bool from1904 = false;
};

// The part of the sheet that is active when the workbook opens.
SheetPart activeSheet(const ZipArchive &zip)
{
    SheetPart part;
    // active is the 0-based tab shown on opening, and 0 when no workbookView gives one.
    int active = 0;
    QStringList ids;
    {
        QXmlStreamReader xml(zip.read(QStringLiteral("xl/workbook.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            // Sheet ids are matched on the attribute's local name "id", so any namespace prefix on
            // it is accepted. A workbook that lists no sheet is damaged.
            if (xml.name() == u"workbookPr")
                part.from1904 =
                    a.value(QLatin1StringView("date1904")) == u"1" || a.value(QLatin1StringView("date1904")) == u"true";
            else if (xml.name() == u"workbookView")
                active = a.value(QLatin1StringView("activeTab")).toInt();
            else if (xml.name() == u"sheet")
                for (const QXmlStreamAttribute &attribute : a)
                    if (attribute.name() == u"id")
                        ids.append(attribute.value().toString());
        }
        if (xml.hasError() || ids.isEmpty())
            throw zip.damaged();
    }
    // A tab number past the listed sheets falls back to the first sheet.
    const QString wanted = ids.value(active, ids.first());
    QXmlStreamReader rels(zip.read(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == u"Relationship"
            && rels.attributes().value(QLatin1StringView("Id")) == wanted) {
            const QString target = rels.attributes().value(QLatin1StringView("Target")).toString();
            // An absolute target drops its leading slash, and a relative one is taken from the xl
            // folder, so "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml". When several
            // relationships share the id, the last one wins.
            part.path = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    // No matching relationship, or a target the archive lacks, both fail as damage.
    if (part.path.isEmpty() || !zip.has(part.path))
        throw zip.damaged();
    return part;
}

} // namespace

SheetGrid ReadXlsxSheet(const QString &path, int rows, int columns, RowsLeftOut *leftOut)
{
    const ZipArchive zip(path);
    const SheetPart sheet = activeSheet(zip);
    const QStringList strings = sharedStrings(zip);
    const QList<CellStyle> styles = cellStyles(zip);

    SheetGrid grid;
    QXmlStreamReader xml(zip.read(sheet.path));
    // row and column hold the previous position, so rows and cells without an r attribute take the
    // next one along; row -1 means no row has been seen yet.
    int row = -1;
    int column = -1;
    int lastLeftOut = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const int r = xml.attributes().value(QLatin1StringView("r")).toInt();
            // A row's r is 1-based. Without it the row follows the previous one, so a first
            // unnumbered row is row 0.
            row = r > 0 ? r - 1 : row + 1;
            column = -1;
            // With nothing to count, the first row past the limit ends the read, which relies on
            // rows arriving in ascending order.
            if (row >= rows && !leftOut)
                break;
            continue;
        }
        if (xml.name() != u"c")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        int r = row;
        int c = column + 1;
        // A cell's own reference sets both its row and its column, overriding the running ones.
        // Without one, the cell follows the previous cell in its row. A reference that does not
        // parse makes the whole part damaged.
        if (a.hasAttribute(QLatin1StringView("r")) && !parseReference(a.value(QLatin1StringView("r")), &r, &c))
            throw zip.damaged();
        column = c;
        const QString type = a.value(QLatin1StringView("t")).toString();
        // A missing s reads as style 0. An index past the list gives a default CellStyle, which is
        // not a date and has an empty code.
        const CellStyle style = styles.value(a.value(QLatin1StringView("s")).toInt());
        // The cell's own children: <v> (a formula's last result: empty when it was never
        // calculated), <is> (inline string), <f> (the formula itself, not used).
        QString raw;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"c")
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"v")
                raw = xml.readElementText();
            else if (xml.name() == u"is")
                raw = stringItem(xml, u"is");
        }
        // Cells with no saved value, cells met before any row, and cells right of the column limit
        // are dropped before their type is read. They neither fill the grid nor count as left out.
        if (raw.isEmpty() || r < 0 || c >= columns)
            continue;
        if (r >= rows) {
            // lastLeftOut makes a row count only once, however many of its cells hold a value.
            // first is stored 1-based, so row index 60 gives 61.
            if (leftOut && r != lastLeftOut) {
                lastLeftOut = r;
                if (leftOut->count++ == 0)
                    leftOut->first = r + 1;
            }
            continue;
        }
        QVariant value;
        if (type == u"s") {
            bool ok = false;
            const int index = raw.toInt(&ok);
            if (!ok || index < 0 || index >= strings.size())
                throw zip.damaged();
            value = strings.at(index);
        } else if (type == u"inlineStr" || type == u"str" || type == u"e") {
            value = raw;
        } else if (type == u"b") {
            value = raw == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else {
            bool ok = false;
            const double number = raw.toDouble(&ok);
            if (!ok)
                throw zip.damaged();
            // A date style whose serial gives no valid date falls through to the number handling
            // below.
            const QDate d = style.date ? dateOfSerial(number, sheet.from1904) : QDate();
            if (d.isValid())
                value = d;
            else if (NumberFormat::isGeneral(style.code))
                value = number;
            else
                value = QVariant::fromValue(ShownNumber{number, NumberFormat::shown(number, style.code)});
        }
        // The grid grows with blank rows of `columns` cells so that a grid index equals a sheet
        // row. No row past the last stored value is ever added.
        while (grid.size() <= r)
            grid.append(QVariantList(columns));
        grid[r][c] = value;
    }
    if (xml.hasError())
        throw zip.damaged();
    return grid;
}

} // namespace vonu
