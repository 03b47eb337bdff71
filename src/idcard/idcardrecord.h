#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace vonu {

// One Thai ID card's record as the card library returns it: fields joined by "#", numbered from
// 0. Field 0 is the citizen ID; dates are YYYYMMDD in the Buddhist era. Fields 3, 7, 11, 13 and
// 16 are not used.
class IdCard
{
public:
    static constexpr int FieldCount = 26;
    // Throws Failure for a record of fewer than 26 fields.
    explicit IdCard(const QString &record);

    const QString &field(int index) const { return m_fields.at(index); }
    const QString &citizenId() const { return field(0); }
    // Field 24 is exactly "กรุงเทพมหานคร".
    bool inBangkok() const;
    // The birth date (field 9); invalid when the card does not give a whole date (an unknown day
    // or month is written "00").
    QDate birthDate() const;
    // House number, then village, lanes and road when given, then sub-district, district and
    // province ("ต.", "อ.", "จ." and the name outside Bangkok), joined by blanks.
    QString addressLine() const;

private:
    QStringList m_fields;
};

// A card date as a date; invalid when it is not one (not 8 digits, or a day or month of 00).
QDate CardDate(const QString &field);
// A card date in Thai: " 5 ม.ค. 2530"; in English: " 5 Jan.  1987". A day or month the card
// leaves unknown ("00") is left out; a field that is not 8 digits is shown as it stands. The
// expiry "99999999" of a lifelong card reads "ตลอดชีพ" and "LIFELONG", as the card prints it.
QString CardDateThai(const QString &field);
QString CardDateEnglish(const QString &field);
// "Jan." … "Dec." ("May" without a point). Empty outside 1 … 12.
QString EnglishMonthAbbr(int month);
// A number written into a pattern such as "# #### ##### ## #": its digits fill the "#" places from
// the right (a leading zero is not shown), other characters stay; "#" places without a digit
// show nothing. A field that is not a number is returned as it stands.
QString CardNumberPattern(const QString &field, const QString &pattern);

// What the ID-card window shows of a card, label by label.
struct IdCardTexts
{
    QString nationalId;    // LabelNationalID
    QString thaiName;      // LabelThaiName
    QString englishFirst;  // Label2
    QString englishLast;   // Label3
    QString englishTitle;  // Label4
    QString birthThai;     // Label6
    QString birthEnglish;  // Label8
    QString issueThai;     // Label10
    QString issueEnglish;  // Label11
    QString expiryThai;    // Label12
    QString expiryEnglish; // Label13
    QString address;       // LabelAddress
    QString sex;           // LabelSex
    QString age;           // Label14: empty without a whole birth date
    QString issuePlace;    // LabelIssuePlace
    QString requestNo;     // Label15
    QString barcode;       // Label16: the citizen ID between asterisks
};
IdCardTexts CardTexts(const IdCard &card, const QDate &today);

// The customer columns a card fills, in the order they are written (image1, dt_im1 and the derived
// columns, age and address lines among them, are the store's): C_Prename, C_name, C_Sname,
// birthday (Null without a whole date), Sex, C_address, C_moo, C_Soi, C_Road, C_Tumbol, C_Ampor,
// C_Province, City_call, Spare1.
QList<std::pair<QString, QVariant>> CardCustomerColumns(const IdCard &card);

// The file name of the card holder's picture: first name, "_", surname, then ".jpg" (the first
// picture of that name) or "_<number>.jpg", reduced to one safe name component (no folder
// separators, control characters or leading dots) that a file system takes (nameWithinLimit).
QString CardPictureName(const IdCard &card, int number = 1);

} // namespace vonu
