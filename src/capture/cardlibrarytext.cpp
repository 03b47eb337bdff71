/*
 * Converts card text between forms: TIS-620 areas from the card into QString, QString into
 * UTF-16LE bytes, and the ten card areas into the 26-field record.
 */
#include "cardlibrarytext.h"

#include <QStringList>

namespace vonu {

QByteArray Utf16LeBytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        // Low byte first, so U+0E01 becomes 0x01 0x0E.
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString FromTis620(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const uchar u = uchar(b);
        if (u < 0x80)
            text.append(QChar(u));
        else if (u >= 0xA1 && u <= 0xFB)
            text.append(QChar(char16_t(0x0E01 + (u - 0xA1))));
    }
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == QChar(0); };
    // Only spaces and zeros are cut, and only at the two ends; blanks inside the text stay.
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

namespace {

// The parts of a "#"-joined card file, each cut of its blanks, padded to `count` parts.
QStringList parts(const QByteArray &bytes, int count)
{
    QStringList list = FromTis620(bytes).split(u'#');
    for (QString &p : list)
        p = p.trimmed();
    // Short lists are padded and long ones cut, so a name always gives exactly 4 fields and the
    // address 8.
    while (list.size() < count)
        list.append(QString());
    return list.mid(0, count);
}

} // namespace

QString CardRecord(const CardFiles &files)
{
    QStringList fields;
    fields << FromTis620(files.citizenId);
    fields << parts(files.thaiName, 4);
    fields << parts(files.englishName, 4);
    fields << FromTis620(files.birthDate) << FromTis620(files.sex) << QString();
    fields << FromTis620(files.issuer) << QString();
    fields << FromTis620(files.issueDate) << FromTis620(files.expiryDate) << QString();
    fields << parts(files.address, 8);
    fields << FromTis620(files.requestNo);
    // The field positions are fixed: 1 + 4 + 4 + 3 + 2 + 3 + 8 + 1 = 26 fields, whatever the areas
    // hold.
    return fields.join(u'#');
}

} // namespace vonu
