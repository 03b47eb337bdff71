#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace vonu {

// The text the card library hands over: UTF-16LE, two bytes a character.
QByteArray Utf16LeBytes(const QString &text);

// Text stored on the card in TIS-620: ASCII as it is, 0xA1-0xFB the Thai letters U+0E01-U+0E5B;
// other bytes (unassigned in TIS-620) are dropped. Blanks and zero bytes at both ends are cut.
QString FromTis620(const QByteArray &bytes);

// What the card holds, each as read (TIS-620) from its file on the card.
struct CardFiles
{
    QByteArray citizenId;   // 13 digits
    QByteArray thaiName;    // title#first#middle#last
    QByteArray englishName; // title#first#middle#last
    QByteArray birthDate;   // YYYYMMDD, Buddhist era
    QByteArray sex;         // "1" male, "2" female
    QByteArray issuer;      // place of issue
    QByteArray issueDate;   // YYYYMMDD, Buddhist era
    QByteArray expiryDate;  // YYYYMMDD, Buddhist era
    QByteArray address;     // house#village#lane#lane#road#sub-district#district#province
    QByteArray requestNo;   // 14 digits
};

// The card holder's record as the library gives it: 26 fields joined by "#" in this order:
// citizen ID; Thai title, first name, middle name, surname; English title, first name, middle
// name, surname; birth date; sex; (empty); place of issue; (empty); issue date; expiry date;
// (empty); house number, village, lane (two parts), road, sub-district, district, province; the
// 14-digit number.
QString CardRecord(const CardFiles &files);

} // namespace vonu
