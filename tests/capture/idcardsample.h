#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// The bytes of a small picture file in `format` ("PNG", "JPG"), as a card's photo.
inline QByteArray samplePhotoBytes(const char *format, QSize size = QSize(60, 75))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// `text` as a card stores it (TIS-620): ASCII as it is, the Thai letters U+0E01-U+0E5B as 0xA1-0xFB.
inline QByteArray tis620Bytes(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes.append(c.unicode() >= 0x0E01 ? char(c.unicode() - 0x0E01 + 0xA1) : char(c.unicode()));
    return bytes;
}

// A card record as the card library gives it, with the fields a test changes.
inline QString sampleCardRecord(const QString &citizenId = QStringLiteral("3100600123455"), bool bangkok = false,
                                const QString &birthDate = QStringLiteral("25300105"))
{
    QStringList f(26);
    f[0] = citizenId;
    f[1] = QStringLiteral("นาย");
    f[2] = QStringLiteral("สมชาย");
    f[4] = QStringLiteral("ใจดี");
    f[5] = QStringLiteral("Mr.");
    f[6] = QStringLiteral("Somchai");
    f[8] = QStringLiteral("Jaidee");
    f[9] = birthDate;
    f[10] = QStringLiteral("1");
    f[12] = QStringLiteral("อำเภอเมืองเชียงใหม่");
    f[14] = QStringLiteral("25600101");
    f[15] = QStringLiteral("25691231");
    f[17] = QStringLiteral("99/1");
    f[18] = QStringLiteral("หมู่ที่ 4");
    f[19] = QStringLiteral("ซอย");
    f[20] = QStringLiteral("สุขใจ");
    f[21] = QStringLiteral("ถนนห้วยแก้ว");
    if (bangkok) {
        f[22] = QStringLiteral("แขวงสีลม");
        f[23] = QStringLiteral("เขตบางรัก");
        f[24] = QStringLiteral("กรุงเทพมหานคร");
    } else {
        f[22] = QStringLiteral("ตำบลสุเทพ");
        f[23] = QStringLiteral("อำเภอเมืองเชียงใหม่");
        f[24] = QStringLiteral("จังหวัดเชียงใหม่");
    }
    f[25] = QStringLiteral("01234567890123");
    return f.join(u'#');
}
