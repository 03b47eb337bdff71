/*
 * Turns one card record into a field list and derives what the program needs from it: display
 * texts, customer column values and a picture file name. IdCard splits the record on "#" and
 * refuses fewer than 26 parts. The free helpers convert Buddhist-era YYYYMMDD dates and fill
 * numbers into patterns. CardTexts and CardCustomerColumns both read fields through IdCard and
 * share its inBangkok, birthDate and addressLine, so a change to those affects both the panel and
 * the stored customer.
 */
#include "idcardrecord.h"

#include "capture/picturefiles.h"
#include "customers/customersave.h"

#include "common/dates.h"
#include "common/failure.h"
#include "common/thaitext.h"

#include <QRegularExpression>

namespace vonu {

namespace {

// Compared exactly with field 24; a match also decides whether address parts keep their text whole
// or lose a leading prefix.
const QString Bangkok = QStringLiteral("กรุงเทพมหานคร");
// The most characters kept from each address part.
constexpr int PartLength = 200;
// The expiry date of a card that never expires (holders of 70 and over).
const QString LifelongDate = QStringLiteral("99999999");

// A number written with a leading blank in place of a plus sign.
QString signedNumber(int n)
{
    // signedNumber(5) gives " 5" and signedNumber(-3) gives "-3".
    return n >= 0 ? u' ' + QString::number(n) : QString::number(n);
}

struct CardDateParts
{
    int year = 0;
    int month = 0;
    int day = 0;
};

// Only exactly eight ASCII digits pass: "25300105" gives year 2530, month 1, day 5. Month or day
// "00" still passes here, and the callers decide what that means.
std::optional<CardDateParts> cardDateParts(const QString &field)
{
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    if (!eightDigits.match(field).hasMatch())
        return std::nullopt;
    return CardDateParts{field.left(4).toInt(), field.mid(4, 2).toInt(), field.mid(6, 2).toInt()};
}

// Day and month of a card date as written before its year: the parts the card leaves unknown
// are left out.
QString dayAndMonth(const CardDateParts &d, const QString &monthAbbr)
{
    QString text;
    // A day of 0 is left out, as is a month whose abbreviation came back empty: day 5 with "Jan."
    // gives " 5 Jan. ", day 0 with month 0 gives "".
    if (d.day > 0)
        text += signedNumber(d.day) + u' ';
    if (!monthAbbr.isEmpty())
        text += monthAbbr + u' ';
    return text;
}

} // namespace

// The split keeps empty parts, so empty fields still count toward the 26, and a record with more
// parts is accepted.
IdCard::IdCard(const QString &record) : m_fields(record.split(u'#'))
{
    if (m_fields.size() < FieldCount)
        throw Failure(
            QStringLiteral("ข้อมูลจากบัตรไม่ครบ (ได้ %1 ช่อง ต้องมี %2 ช่อง) ลองเสียบบัตรใหม่อีกครั้ง").arg(m_fields.size()).arg(FieldCount));
}

bool IdCard::inBangkok() const
{
    return field(24) == Bangkok;
}

QDate IdCard::birthDate() const
{
    return CardDate(field(9));
}

QString IdCard::addressLine() const
{
    const bool bangkok = inBangkok();
    // Outside Bangkok the first 4, 5 and 7 characters of fields 22, 23 and 24 are dropped and
    // replaced by "ต.", "อ." and "จ.".
    const QString subDistrict = bangkok ? field(22).left(PartLength) : u"ต." + field(22).mid(4, PartLength);
    const QString district = bangkok ? field(23).left(PartLength) : u"อ." + field(23).mid(5, PartLength);
    const QString province = bangkok ? field(24).left(PartLength) : u"จ." + field(24).mid(7, PartLength);
    // The house number always starts the line, even when empty; every later part is added with one
    // blank only when it is not empty.
    QString line = field(17);
    for (const QString &part : {field(18), field(19), field(20), field(21), subDistrict, district, province})
        if (!part.isEmpty())
            line += u' ' + part;
    return line;
}

QDate CardDate(const QString &field)
{
    const std::optional<CardDateParts> d = cardDateParts(field);
    // The Buddhist year minus 543 gives the Gregorian year, so 2530 becomes 1987; a day or month
    // of 0 makes QDate invalid.
    return d ? QDate(d->year - 543, d->month, d->day) : QDate();
}

QString CardDateThai(const QString &field)
{
    if (field == LifelongDate)
        return QStringLiteral("ตลอดชีพ");
    const std::optional<CardDateParts> d = cardDateParts(field);
    if (!d)
        return field;
    // The Thai text keeps the year as the card writes it: "25300105" gives " 5 " + the month
    // abbreviation + " 2530".
    return dayAndMonth(*d, ThaiMonthAbbr(d->month)) + field.left(4);
}

QString CardDateEnglish(const QString &field)
{
    if (field == LifelongDate)
        return QStringLiteral("LIFELONG");
    const std::optional<CardDateParts> d = cardDateParts(field);
    if (!d)
        return field;
    // signedNumber adds a blank before the year, so "25300105" gives " 5 Jan.  1987" with two
    // blanks.
    return dayAndMonth(*d, EnglishMonthAbbr(d->month)) + signedNumber(d->year - 543);
}

QString EnglishMonthAbbr(int month)
{
    static const QStringList names = {QStringLiteral("Jan."), QStringLiteral("Feb."), QStringLiteral("Mar."),
                                      QStringLiteral("Apr."), QStringLiteral("May"),  QStringLiteral("Jun."),
                                      QStringLiteral("Jul."), QStringLiteral("Aug."), QStringLiteral("Sep."),
                                      QStringLiteral("Oct."), QStringLiteral("Nov."), QStringLiteral("Dec.")};
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QString CardNumberPattern(const QString &field, const QString &pattern)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(field).hasMatch())
        return field;
    QString number = field;
    // Leading zeros are stripped down to one digit: "0042" becomes "42" and "0000" becomes "0".
    while (number.size() > 1 && number.startsWith(u'0'))
        number.remove(0, 1);
    if (number == u"0")
        number.clear(); // a number of value 0 writes no digit into the pattern
    QString text = pattern;
    qsizetype next = number.size() - 1;
    // Filling runs from the right. "12" in "####-##" gives "-12", because the unfilled places
    // become markers that are removed afterwards. A number with more digits than "#" places loses
    // its leftmost digits.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text.at(i) != u'#')
            continue;
        text[i] = next >= 0 ? number.at(next--) : QChar(u'\x01');
    }
    text.remove(QChar(u'\x01'));
    return text;
}

IdCardTexts CardTexts(const IdCard &card, const QDate &today)
{
    const QDate birth = card.birthDate();
    // The Thai name joins fields 1, 2 and 4 with one blank and then two blanks. The address is
    // indented by ten blanks, and any sex code other than "1" reads "หญิง".
    return {.nationalId = CardNumberPattern(card.field(0), QStringLiteral("# #### ##### ## #")),
            .thaiName = card.field(1) + u' ' + card.field(2) + u"  " + card.field(4),
            .englishFirst = card.field(6),
            .englishLast = card.field(8),
            .englishTitle = card.field(5),
            .birthThai = CardDateThai(card.field(9)),
            .birthEnglish = CardDateEnglish(card.field(9)),
            .issueThai = CardDateThai(card.field(14)),
            .issueEnglish = CardDateEnglish(card.field(14)),
            .expiryThai = CardDateThai(card.field(15)),
            .expiryEnglish = CardDateEnglish(card.field(15)),
            .address = QString(10, u' ') + card.addressLine(),
            .sex = card.field(10) == u"1" ? QStringLiteral("ชาย") : QStringLiteral("หญิง"),
            .age = birth.isValid() ? QString::number(CustomerAge(birth, today)) : QString(),
            .issuePlace = card.field(12),
            .requestNo = CardNumberPattern(card.field(25), QStringLiteral("####-##-########")),
            .barcode = u'*' + card.field(0) + u'*'};
}

QList<std::pair<QString, QVariant>> CardCustomerColumns(const IdCard &card)
{
    const bool bangkok = card.inBangkok();
    const QDate birth = card.birthDate();
    // Fields 19 and 20 joined by a blank, or field 20 alone when 19 is empty.
    const QString soi = card.field(19).isEmpty() ? card.field(20) : card.field(19) + u' ' + card.field(20);
    // The road drops its first 3 characters and keeps at most 20. The sub-district drops 4; the
    // district drops 3 in Bangkok and 5 elsewhere. The province stays whole only in Bangkok, and
    // city_call holds the text "True" or "False".
    return {
        {QStringLiteral("C_prename"), card.field(1)},
        {QStringLiteral("C_name"), card.field(2)},
        {QStringLiteral("C_Sname"), card.field(4)},
        // A card that leaves the day or month unknown stores no birth date rather than a wrong one.
        {QStringLiteral("birthday"), birth.isValid() ? QVariant(IsoDate(birth)) : QVariant()},
        {QStringLiteral("sex"), card.field(10) == u"1" ? QStringLiteral("ชาย") : QStringLiteral("หญิง")},
        {QStringLiteral("C_address"), card.field(17)},
        {QStringLiteral("C_moo"), card.field(18)},
        {QStringLiteral("C_soi"), soi},
        {QStringLiteral("C_road"), card.field(21).mid(3, 20)},
        {QStringLiteral("C_tumbol"), card.field(22).mid(4, PartLength)},
        {QStringLiteral("C_Ampor"), card.field(23).mid(bangkok ? 3 : 5, PartLength)},
        {QStringLiteral("C_Province"), bangkok ? card.field(24) : card.field(24).mid(7, PartLength)},
        {QStringLiteral("city_call"), bangkok ? QStringLiteral("True") : QStringLiteral("False")},
        {QStringLiteral("Spare1"), card.addressLine()},
    };
}

QString CardPictureName(const IdCard &card, int number)
{
    QString name;
    // The first name, "_" and the surname, with control characters and "/", "\" and ":" each
    // turned into "_": "A/B" becomes "A_B".
    for (const QChar c : QString(card.field(2) + u'_' + card.field(4)))
        name += c.category() == QChar::Other_Control || c == u'/' || c == u'\\' || c == u':' ? QChar(u'_') : c;
    name = name.trimmed();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // Two empty name fields leave just "_", and dot-only names leave "", so both fall back to
    // "card".
    if (name.isEmpty() || name == u"_")
        name = QStringLiteral("card");
    // A number of 1 or less gives ".jpg", and 2 gives "_2.jpg".
    return picturefiles::nameWithinLimit(name, number > 1 ? QStringLiteral("_%1.jpg").arg(number) : QStringLiteral(".jpg"));
}

} // namespace vonu
