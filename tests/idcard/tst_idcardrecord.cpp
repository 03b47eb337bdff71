/*
 * Checks how a "#"-joined card record, built by sampleCardRecord and parsed by IdCard, becomes the
 * texts, dates, customer columns and picture file name the program uses. CardTexts is given a
 * fixed day so that age stays stable. A record with too few fields must throw Failure rather than
 * yield a half-filled card. The picture-name rows check that a file name never gains a folder and
 * stays within 255 UTF-8 bytes, counting the number suffix.
 */
#include "idcard/idcardrecord.h"

#include "common/failure.h"

#include "capture/idcardsample.h"

#include <QTest>

using namespace vonu;

namespace {

// Fixed so the age is stable: from 1987-01-05 to this day is 13,513 days, and 13,513 / 365 gives
// 37, although the birthday itself falls the next day.
const QDate Today(2024, 1, 4);

// Returns a marker text when the name is absent, so a missing column fails its QCOMPARE with a
// readable value and never passes a check against an empty QVariant.
QVariant column(const QList<std::pair<QString, QVariant>> &columns, const QString &name)
{
    for (const auto &[n, v] : columns)
        if (n == name)
            return v;
    return QStringLiteral("<missing>");
}

} // namespace

class IdCardRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void labelsOfACard()
    {
        const IdCardTexts t = CardTexts(IdCard(sampleCardRecord()), Today);
        // The 13 digits are grouped 1-4-5-2-1 with spaces between the groups.
        QCOMPARE(t.nationalId, QStringLiteral("3 1006 00123 45 5"));
        QCOMPARE(t.thaiName, QStringLiteral("นาย สมชาย  ใจดี"));
        QCOMPARE(t.englishTitle, QStringLiteral("Mr."));
        QCOMPARE(t.englishFirst, QStringLiteral("Somchai"));
        QCOMPARE(t.englishLast, QStringLiteral("Jaidee"));
        QCOMPARE(t.birthThai, QStringLiteral(" 5 ม.ค. 2530"));
        QCOMPARE(t.birthEnglish, QStringLiteral(" 5 Jan.  1987"));
        QCOMPARE(t.issueThai, QStringLiteral(" 1 ม.ค. 2560"));
        QCOMPARE(t.expiryEnglish, QStringLiteral(" 31 Dec.  2026"));
        QCOMPARE(t.address, QStringLiteral("          99/1 หมู่ที่ 4 ซอย สุขใจ ถนนห้วยแก้ว ต.สุเทพ อ.เมืองเชียงใหม่ จ.เชียงใหม่"));
        QCOMPARE(t.sex, QStringLiteral("ชาย"));
        QCOMPARE(t.age, QStringLiteral("37")); // days / 365
        QCOMPARE(t.issuePlace, QStringLiteral("อำเภอเมืองเชียงใหม่"));
        QCOMPARE(t.requestNo, QStringLiteral("123-45-67890123")); // the leading zero is not shown
        QCOMPARE(t.barcode, QStringLiteral("*3100600123455*"));
    }

    void numberPatterns_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("13 digits") << "1234567890123" << "# #### ##### ## #" << "1 2345 67890 12 3";
        // The leading zero is dropped, and its slot in the pattern stays a blank.
        QTest::newRow("leading zero") << "0123456789012" << "# #### ##### ## #" << " 1234 56789 01 2";
        // The digits fill the pattern from its right end; the unfilled "#" slots vanish while the
        // dashes stay.
        QTest::newRow("short number") << "123" << "####-##-########" << "--123";
        // Text that is not all digits comes back unchanged.
        QTest::newRow("not a number") << "12a4" << "# #### ##### ## #" << "12a4";
    }
    void numberPatterns()
    {
        QFETCH(QString, field);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(CardNumberPattern(field, pattern), text);
    }

    void cardDates_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("thai");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QDate>("date");
        // Card years are Buddhist era: 2530 - 543 gives 1987.
        QTest::newRow("whole") << "25300105" << " 5 ม.ค. 2530" << " 5 Jan.  1987" << QDate(1987, 1, 5);
        QTest::newRow("May has no point") << "25430531" << " 31 พ.ค. 2543" << " 31 May  2000" << QDate(2000, 5, 31);
        // A day of 00 drops the day from both texts and gives no QDate.
        QTest::newRow("unknown day") << "25300700" << "ก.ค. 2530" << "Jul.  1987" << QDate();
        // With day and month both 00, only the year is left; the English text keeps its leading
        // space.
        QTest::newRow("unknown day and month") << "25300000" << "2530" << " 1987" << QDate();
        QTest::newRow("not a date") << "2530" << "2530" << "2530" << QDate();
        // All nines marks a card that never expires: words in place of a date, and no QDate.
        QTest::newRow("lifelong card") << "99999999" << "ตลอดชีพ" << "LIFELONG" << QDate();
    }
    void cardDates()
    {
        QFETCH(QString, field);
        QFETCH(QString, thai);
        QFETCH(QString, english);
        QFETCH(QDate, date);
        QCOMPARE(CardDateThai(field), thai);
        QCOMPARE(CardDateEnglish(field), english);
        QCOMPARE(CardDate(field), date);
    }

    // The customer row a card fills, outside and inside Bangkok.
    void customerColumns()
    {
        const auto columns = CardCustomerColumns(IdCard(sampleCardRecord()));
        QCOMPARE(column(columns, "C_prename"), QVariant("นาย"));
        QCOMPARE(column(columns, "C_name"), QVariant("สมชาย"));
        QCOMPARE(column(columns, "C_Sname"), QVariant("ใจดี"));
        QCOMPARE(column(columns, "birthday"), QVariant("1987-01-05"));
        QCOMPARE(column(columns, "sex"), QVariant("ชาย"));
        QCOMPARE(column(columns, "C_address"), QVariant("99/1"));
        QCOMPARE(column(columns, "C_moo"), QVariant("หมู่ที่ 4"));
        QCOMPARE(column(columns, "C_soi"), QVariant("ซอย สุขใจ"));
        QCOMPARE(column(columns, "C_road"), QVariant("ห้วยแก้ว"));
        QCOMPARE(column(columns, "C_tumbol"), QVariant("สุเทพ"));
        QCOMPARE(column(columns, "C_Ampor"), QVariant("เมืองเชียงใหม่"));
        QCOMPARE(column(columns, "C_Province"), QVariant("เชียงใหม่"));
        QCOMPARE(column(columns, "city_call"), QVariant("False"));
        QCOMPARE(column(columns, "Spare1"), QVariant("99/1 หมู่ที่ 4 ซอย สุขใจ ถนนห้วยแก้ว ต.สุเทพ อ.เมืองเชียงใหม่ จ.เชียงใหม่"));

        // The field at index 10 set to "2" turns the holder female. With the field at index 19
        // cleared, the record gives the Bangkok forms the checks below expect: แขวง and เขต in
        // place of ต. and อ., the soi without its prefix, and city_call "True".
        QStringList f = sampleCardRecord(QStringLiteral("3100600123455"), true).split(u'#');
        f[19].clear();
        f[10] = QStringLiteral("2");
        const IdCard bangkok(f.join(u'#'));
        const auto b = CardCustomerColumns(bangkok);
        QCOMPARE(column(b, "C_soi"), QVariant("สุขใจ"));
        QCOMPARE(column(b, "C_tumbol"), QVariant("สีลม"));
        QCOMPARE(column(b, "C_Ampor"), QVariant("บางรัก"));
        QCOMPARE(column(b, "C_Province"), QVariant("กรุงเทพมหานคร"));
        QCOMPARE(column(b, "city_call"), QVariant("True"));
        QCOMPARE(column(b, "sex"), QVariant("หญิง"));
        QCOMPARE(bangkok.addressLine(), QStringLiteral("99/1 หมู่ที่ 4 สุขใจ ถนนห้วยแก้ว แขวงสีลม เขตบางรัก กรุงเทพมหานคร"));
    }

    // A birth date the card leaves partly unknown is stored as no date, never a wrong one.
    void unknownBirthDay()
    {
        // A birth date of 25300000 leaves both the birthday column and the age empty.
        const IdCard card(sampleCardRecord(QStringLiteral("3100600123455"), false, QStringLiteral("25300000")));
        const auto columns = CardCustomerColumns(card);
        QCOMPARE(column(columns, "birthday"), QVariant());
        QCOMPARE(CardTexts(card, Today).age, QString());
    }

    void shortRecordFails()
    {
        // Two fields, or none at all, fall short of a whole record and throw.
        QVERIFY_THROWS_EXCEPTION(Failure, IdCard{QStringLiteral("1234#นาย")});
        QVERIFY_THROWS_EXCEPTION(Failure, IdCard{QString()});
    }

    void pictureNameIsOneSafeComponent_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "สมชาย" << "ใจดี" << 1 << "สมชาย_ใจดี.jpg";
        QTest::newRow("the second of that name") << "สมชาย" << "ใจดี" << 2 << "สมชาย_ใจดี_2.jpg";
        // The slashes become "_", and the dots that then lead are stripped: "../../etc_x/y" gives
        // ".._.._etc_x_y", then "_.._etc_x_y".
        QTest::newRow("folders") << "../../etc" << "x/y" << 1 << "_.._etc_x_y.jpg";
        QTest::newRow("dots first") << "..x" << "" << 1 << "x_.jpg";
        QTest::newRow("nothing left") << ".." << "" << 1 << "card.jpg";
        QTest::newRow("empty") << "" << "" << 1 << "card.jpg";
        // A Thai letter takes three bytes: the name is cut to the 255 bytes a file system takes,
        // at the end of a letter with its marks, room kept for the number.
        const QString ko(50, u'ก');
        // 50 ก at 3 bytes each is 150 bytes, plus "_" and 33 ข (99 bytes) and ".jpg", for 254
        // bytes; one more letter would reach 257.
        QTest::newRow("long Thai name") << ko << QString(50, u'ข') << 1 << ko + u'_' + QString(33, u'ข') + ".jpg";
        // Room for "_12" costs one more letter: 150 + 1 + 96 + 7 = 254 bytes.
        QTest::newRow("long Thai name, numbered") << ko << QString(50, u'ข') << 12 << ko + u'_' + QString(32, u'ข') + "_12.jpg";
        // Each ก่ pair is 6 bytes and is kept or cut whole: 16 pairs give 251 bytes, while 17
        // would give 257.
        QTest::newRow("letters with tone marks") << ko << QString("ก่").repeated(30) << 1
                                                 << ko + u'_' + QString("ก่").repeated(16) + ".jpg";
    }
    void pictureNameIsOneSafeComponent()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, number);
        QFETCH(QString, name);
        // The first and last names sit at indexes 2 and 4 of the record.
        QStringList f = sampleCardRecord().split(u'#');
        f[2] = first;
        f[4] = last;
        const QString made = CardPictureName(IdCard(f.join(u'#')), number);
        QCOMPARE(made, name);
        QVERIFY(!made.contains(u'/'));
        QVERIFY(made.toUtf8().size() <= 255);
    }
};

QTEST_GUILESS_MAIN(IdCardRecordTest)
#include "tst_idcardrecord.moc"
