#include "xlsformats.h"

#include "numberformat.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace vonu {

namespace {

quint32 u16(const QByteArray &b, qsizetype at)
{
    return at >= 0 && at + 2 <= b.size() ? quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 : 0;
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

constexpr quint32 LastSector = 0xFFFFFFFA; // above: free, end of chain, FAT or DIFAT sector

// The streams of a compound file, read through its allocation tables. Every read is bounded by
// what the file's header declares and what its size holds: a table that points in a circle, or
// claims more sectors than the file has, ends where the file does.
class CompoundFile
{
public:
    explicit CompoundFile(const QByteArray &file) : m_file(file)
    {
        const quint32 shift = u16(file, 0x1E);
        if (file.size() < 512 || !file.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") || (shift != 9 && shift != 12))
            return;
        m_sector = qsizetype(1) << shift;
        const quint32 sectors = quint32(std::max<qsizetype>(0, file.size() / m_sector - 1));
        // The FAT's own sectors, as many as the header counts: 109 in the header, the rest in a
        // chain of DIFAT sectors.
        const quint32 fatCount = std::min(u32(file, 0x2C), sectors);
        QList<quint32> fatSectors;
        const auto take = [&](quint32 s) {
            if (s < LastSector && quint32(fatSectors.size()) < fatCount)
                fatSectors.append(s);
        };
        for (int i = 0; i < 109; ++i)
            take(u32(file, 0x4C + 4 * i));
        QSet<quint32> difatSeen;
        quint32 difat = u32(file, 0x44);
        for (quint32 left = std::min(u32(file, 0x48), sectors); difat < LastSector && left > 0; --left) {
            const QByteArray d = sector(difat);
            if (d.isEmpty() || quint32(fatSectors.size()) >= fatCount || difatSeen.contains(difat))
                break;
            difatSeen.insert(difat);
            for (qsizetype at = 0; at + 4 < d.size(); at += 4)
                take(u32(d, at));
            difat = u32(d, d.size() - 4);
        }
        for (const quint32 s : fatSectors) {
            const QByteArray d = sector(s);
            for (qsizetype at = 0; at + 4 <= d.size(); at += 4)
                m_fat.append(u32(d, at));
        }
        m_directory = chain(u32(file, 0x30), m_fat, [this](quint32 s) { return sector(s); });
        m_miniCutoff = u32(file, 0x38);
        const QByteArray miniFat = chain(u32(file, 0x3C), m_fat, [this](quint32 s) { return sector(s); });
        for (qsizetype at = 0; at + 4 <= miniFat.size(); at += 4)
            m_miniFat.append(u32(miniFat, at));
        m_miniStream = chain(u32(m_directory, 0x74), m_fat, [this](quint32 s) { return sector(s); });
    }

    // The stream of that name in any storage, or empty.
    QByteArray stream(const QString &name) const
    {
        for (qsizetype entry = 0; entry + 128 <= m_directory.size(); entry += 128) {
            const int bytes = int(u16(m_directory, entry + 0x40));
            if (bytes < 2 || bytes > 64 || quint8(m_directory[entry + 0x42]) != 2)
                continue;
            QString entryName;
            for (int i = 0; i + 1 < bytes / 2; ++i)
                entryName += QChar(char16_t(u16(m_directory, entry + 2 * i)));
            if (entryName.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const quint32 start = u32(m_directory, entry + 0x74);
            const quint32 size = u32(m_directory, entry + 0x78);
            const QByteArray data = size < m_miniCutoff
                                        ? chain(start, m_miniFat, [this](quint32 s) { return m_miniStream.mid(qsizetype(s) * 64, 64); })
                                        : chain(start, m_fat, [this](quint32 s) { return sector(s); });
            return data.left(size);
        }
        return {};
    }

private:
    QByteArray sector(quint32 s) const
    {
        const qsizetype at = (qsizetype(s) + 1) * m_sector;
        return at + m_sector <= m_file.size() ? m_file.mid(at, m_sector) : QByteArray();
    }

    // The sectors of a chain, each at most once: a chain that comes back to a sector ends there.
    template<typename Read>
    static QByteArray chain(quint32 start, const QList<quint32> &table, Read read)
    {
        QByteArray out;
        QSet<quint32> seen;
        for (quint32 s = start; s < LastSector && !seen.contains(s);) {
            seen.insert(s);
            const QByteArray part = read(s);
            if (part.isEmpty())
                break;
            out += part;
            s = s < quint32(table.size()) ? table.at(s) : LastSector;
        }
        return out;
    }

    const QByteArray &m_file;
    qsizetype m_sector = 512;
    quint32 m_miniCutoff = 4096;
    QList<quint32> m_fat;
    QList<quint32> m_miniFat;
    QByteArray m_directory;
    QByteArray m_miniStream;
};

// A BIFF8 XLUnicodeString: its character count, a flags byte (bit 0: two bytes a character).
QString unicodeString(const QByteArray &d, qsizetype at)
{
    const qsizetype count = u16(d, at);
    const bool wide = at + 2 < d.size() && (quint8(d.at(at + 2)) & 1) != 0;
    if (!wide)
        return QString::fromLatin1(d.mid(at + 3, count));
    QString text;
    for (qsizetype i = 0; i < count && at + 3 + 2 * i + 2 <= d.size(); ++i)
        text += QChar(char16_t(u16(d, at + 3 + 2 * i)));
    return text;
}

enum Record : quint32 {
    Eof = 0x000A,
    Formula = 0x0006,
    BoundSheet = 0x0085,
    MulRk = 0x00BD,
    Xf = 0x00E0,
    Number = 0x0203,
    Rk = 0x027E,
    Format = 0x041E,
};

} // namespace

QHash<quint32, QString> XlsNumberFormats(const QByteArray &file)
{
    QHash<quint32, QString> cells;
    const CompoundFile compound(file);
    const QByteArray book = compound.stream(QStringLiteral("Workbook"));
    QHash<quint32, QString> codes;
    QList<QString> styles; // the format code of each XF, by index
    qsizetype sheetAt = -1;
    qsizetype at = 0;
    // The globals: the formats, the cell styles and where the first worksheet begins.
    while (at + 4 <= book.size()) {
        const quint32 id = u16(book, at);
        const QByteArray d = book.mid(at + 4, u16(book, at + 2));
        at += 4 + d.size();
        if (id == Eof)
            break;
        if (id == Format)
            codes.insert(u16(d, 0), unicodeString(d, 2));
        else if (id == Xf) {
            const quint32 format = u16(d, 2);
            styles.append(codes.contains(format) ? codes.value(format) : NumberFormat::builtIn(int(format)));
        } else if (id == BoundSheet && sheetAt < 0 && d.size() > 5 && quint8(d[5]) == 0)
            sheetAt = u32(d, 0);
    }
    if (sheetAt < 0)
        return cells;
    const auto note = [&](quint32 row, quint32 column, quint32 xf) {
        const QString code = styles.value(xf);
        if (!NumberFormat::isGeneral(code))
            cells.insert(XlsCellKey(row, column), code);
    };
    for (at = sheetAt; at + 4 <= book.size();) {
        const quint32 id = u16(book, at);
        const QByteArray d = book.mid(at + 4, u16(book, at + 2));
        at += 4 + d.size();
        if (id == Eof)
            break;
        if (id == Number || id == Rk || id == Formula)
            note(u16(d, 0), u16(d, 2), u16(d, 4));
        else if (id == MulRk)
            for (qsizetype k = 0; 4 + 6 * k + 6 <= d.size() - 2; ++k)
                note(u16(d, 0), u16(d, 2) + quint32(k), u16(d, 4 + 6 * k));
    }
    return cells;
}

} // namespace vonu
