/*
 * Table-driven checks of the Thai text helpers: BahtText spelling an amount, given as text or as a
 * double, in Thai words for baht and satang; ThaiDigit; ThaiDate; CalcAge; and the date forms
 * written to and read from storage. Each row gives an input and the exact result expected. Amounts
 * or dates that cannot be written must throw Failure, which QVERIFY_THROWS_EXCEPTION checks.
 */
#include "common/dates.h"
#include "common/failure.h"
#include "common/thaitext.h"

#include <QTest>

#include <cmath>

using namespace vonu;

class TestThaiText : public QObject
{
    Q_OBJECT
private slots:
    void bahtText_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("1234") << "1234" << u"หนึ่งพันสองร้อยสามสิบสี่บาทถ้วน"_qs;
        QTest::newRow("21.21") << "21.21" << u"ยี่สิบเอ็ดบาทยี่สิบเอ็ดสตางค์"_qs;
        QTest::newRow("101.05") << "101.05" << u"หนึ่งร้อยเอ็ดบาทห้าสตางค์"_qs;
        // A one after the tens is spelled เอ็ด and a lone one หนึ่ง, in satang as in baht.
        QTest::newRow("11.01") << "11.01" << u"สิบเอ็ดบาทหนึ่งสตางค์"_qs;
        QTest::newRow("10") << "10" << u"สิบบาทถ้วน"_qs;
        QTest::newRow("1000000") << "1000000" << u"หนึ่งล้านบาทถ้วน"_qs;
        QTest::newRow("2500000.75") << "2500000.75" << u"สองล้านห้าแสนบาทเจ็ดสิบห้าสตางค์"_qs;
        QTest::newRow("1234.5") << "1234.5" << u"หนึ่งพันสองร้อยสามสิบสี่บาทห้าสิบสตางค์"_qs;
        QTest::newRow("0.5") << "0.5" << u"ห้าสิบสตางค์"_qs;
        // With no baht and no satang, only the closing word remains; empty and non-numeric text
        // below read the same way.
        QTest::newRow("0") << "0" << u"ถ้วน"_qs;
        // 1.99999 rounds at four decimals to 2.0000, so the result is two baht even.
        QTest::newRow("1.99999") << "1.99999" << u"สองบาทถ้วน"_qs;
        QTest::newRow("empty") << "" << u"ถ้วน"_qs;
        QTest::newRow("not a number") << "abc" << u"ถ้วน"_qs;
        QTest::newRow("11") << "11" << u"สิบเอ็ดบาทถ้วน"_qs;
        QTest::newRow("1") << "1" << u"หนึ่งบาทถ้วน"_qs;
        QTest::newRow("0.11") << "0.11" << u"สิบเอ็ดสตางค์"_qs;
        QTest::newRow("0.01") << "0.01" << u"หนึ่งสตางค์"_qs;
        QTest::newRow("20.2") << "20.2" << u"ยี่สิบบาทยี่สิบสตางค์"_qs;
        // The amount is rounded to four decimals and then cut to two: 1.125 keeps 12 satang,
        // 5.0099 keeps none, and 0.00995 rounds to 0.0100, one satang.
        QTest::newRow("three decimals: first two") << "1.125" << u"หนึ่งบาทสิบสองสตางค์"_qs;
        QTest::newRow("four decimals, no satang") << "5.0099" << u"ห้าบาทถ้วน"_qs;
        QTest::newRow("below one satang") << "0.0049" << u"ถ้วน"_qs;
        QTest::newRow("fifth decimal rounds the fourth") << "0.00995" << u"หนึ่งสตางค์"_qs;
        QTest::newRow("satang above 100 billion")
            << "781568358888.32" << u"เจ็ดแสนแปดหมื่นหนึ่งพันห้าร้อยหกสิบแปดล้านสามแสนห้าหมื่นแปดพันแปดร้อยแปดสิบแปดบาทสามสิบสองสตางค์"_qs;
        // Fifteen significant digits are accepted; .999 keeps 99 satang rather than rounding into
        // the next baht.
        QTest::newRow("15 significant digits")
            << "999999999999.999" << u"เก้าแสนเก้าหมื่นเก้าพันเก้าร้อยเก้าสิบเก้าล้านเก้าแสนเก้าหมื่นเก้าพันเก้าร้อยเก้าสิบเก้าบาทเก้าสิบเก้าสตางค์"_qs;
        QTest::newRow("million million") << "1000000000000" << u"หนึ่งล้านล้านบาทถ้วน"_qs;
        // Only significant digits count toward the limit: 1e19 has one, so it is spelled in full.
        QTest::newRow("1e19") << "1e19" << u"สิบล้านล้านล้านบาทถ้วน"_qs;
        QTest::newRow("eleven million million one") << "11000000000001" << u"สิบเอ็ดล้านล้านเอ็ดบาทถ้วน"_qs;
        QTest::newRow("exponent with decimals") << "1.2525e2" << u"หนึ่งร้อยยี่สิบห้าบาทยี่สิบห้าสตางค์"_qs;
        QTest::newRow("12 million") << "12000000" << u"สิบสองล้านบาทถ้วน"_qs;
        QTest::newRow("21 million") << "21000000" << u"ยี่สิบเอ็ดล้านบาทถ้วน"_qs;
        QTest::newRow("11,000,001") << "11000001" << u"สิบเอ็ดล้านเอ็ดบาทถ้วน"_qs;
        QTest::newRow("1,000,001") << "1000001" << u"หนึ่งล้านเอ็ดบาทถ้วน"_qs;
        // A negative amount never reaches a receipt; if it is read, its sign is not dropped.
        QTest::newRow("negative") << "-21.21" << u"ลบยี่สิบเอ็ดบาทยี่สิบเอ็ดสตางค์"_qs;
        QTest::newRow("negative satang only") << "-0.5" << u"ลบห้าสิบสตางค์"_qs;
        // Below one satang the amount reads as zero, and the minus sign goes with it.
        QTest::newRow("negative below one satang") << "-0.0049" << u"ถ้วน"_qs;
    }
    void bahtText()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(BahtText(amount), words);
    }

    void bahtTextOverflow_data()
    {
        QTest::addColumn<QString>("amount");
        // Sixteen significant digits, or fifteen whole digits plus two of satang, exceed the
        // fifteen accepted and throw Failure.
        QTest::newRow("16 significant digits") << "1234567890123456";
        QTest::newRow("15 whole digits and satang") << "123456789012345.67";
        QTest::newRow("beyond the double range") << "1e400";
    }
    void bahtTextOverflow()
    {
        QFETCH(QString, amount);
        QVERIFY_THROWS_EXCEPTION(Failure, BahtText(amount));
    }

    // A computed amount is read from its 15-significant-digit text.
    void bahtTextOfDouble()
    {
        QCOMPARE(BahtText(781568358888.32), u"เจ็ดแสนแปดหมื่นหนึ่งพันห้าร้อยหกสิบแปดล้านสามแสนห้าหมื่นแปดพันแปดร้อยแปดสิบแปดบาทสามสิบสองสตางค์"_qs);
        // 0.1 + 0.2 is 0.30000000000000004 as a double; at 15 significant digits it reads 0.3,
        // thirty satang.
        QCOMPARE(BahtText(0.1 + 0.2), u"สามสิบสตางค์"_qs);
        // NaN and infinity have no digits to spell, so they throw Failure.
        QVERIFY_THROWS_EXCEPTION(Failure, BahtText(std::nan("")));
        QVERIFY_THROWS_EXCEPTION(Failure, BahtText(1.0 / 0.0));
    }

    void thaiDigit()
    {
        QString s = QStringLiteral("x");
        // 10 is not a single digit and leaves the string as it was; 9 replaces the string with the
        // word, and 0 empties it.
        ThaiDigit(10, s);
        QCOMPARE(s, QStringLiteral("x"));
        ThaiDigit(9, s);
        QCOMPARE(s, u"เก้า"_qs);
        ThaiDigit(0, s);
        QCOMPARE(s, QString());
    }

    void thaiDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // The text starts with a space and gives the year in the Buddhist era, 543 ahead: 2014
        // becomes 2557.
        QTest::newRow("15 Nov 2014") << QDate(2014, 11, 15) << u" 15 พฤศจิกายน 2557"_qs;
        QTest::newRow("1 Jan 2000") << QDate(2000, 1, 1) << u" 1 มกราคม 2543"_qs;
        // A year already given in the Buddhist era is not shifted again.
        QTest::newRow("already BE") << QDate(2557, 3, 17) << u" 17 มีนาคม 2557"_qs;
    }
    void thaiDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(ThaiDate(date), text);
    }

    void calcAge_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age");
        // Leap days are not counted, so the day before the 34th birthday already gives 34; a birth
        // date later than today gives 0.
        QTest::newRow("day before birthday, leap days ignored") << QDate(1980, 11, 16) << QDate(2014, 11, 15) << 34;
        QTest::newRow("25 Nov 1980") << QDate(1980, 11, 25) << QDate(2014, 11, 15) << 33;
        QTest::newRow("future within a year") << QDate(2015, 6, 1) << QDate(2014, 11, 15) << 0;
    }
    void calcAge()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, today);
        QFETCH(int, age);
        QCOMPARE(int(CalcAge(birth, today)), age);
    }

    void sqlDate()
    {
        // The day is not padded and the month is its English short name; an invalid date gives
        // empty text.
        QCOMPARE(SqlDate(QDate(2014, 1, 5)), QStringLiteral("5/Jan/2014"));
        QCOMPARE(SqlDate(QDate(2014, 12, 31)), QStringLiteral("31/Dec/2014"));
        QCOMPARE(SqlDate(QDate()), QString());
    }

    void storedDates()
    {
        QCOMPARE(ParseStoredDate(QStringLiteral("2014-11-15")), QDate(2014, 11, 15));
        // ParseStoredDate reads both the ISO form and the ShortDate form.
        QCOMPARE(ParseStoredDate(ShortDate(QDate(2014, 1, 5))), QDate(2014, 1, 5));
        QVERIFY(!ParseStoredDate(QStringLiteral("soon")).isValid());
        QCOMPARE(IsoDateTime(ParseStoredDateTime(QStringLiteral("2014-11-15 13:05:00"))), QStringLiteral("2014-11-15 13:05:00"));
    }

    // Typed short dates: the year in full, or no date at all (never year 85 for "85").
    void shortDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("padded") << "05/01/2014" << QDate(2014, 1, 5);
        QTest::newRow("unpadded") << "1/1/1985" << QDate(1985, 1, 1);
        QTest::newRow("last day") << "31/12/9999" << QDate(9999, 12, 31);
        QTest::newRow("year 85 in full") << "1/1/0085" << QDate(85, 1, 1);
        // A year that is not four digits gives an invalid date, as does a day the month lacks.
        QTest::newRow("two-digit year") << "1/1/85" << QDate();
        QTest::newRow("three-digit year") << "17/05/980" << QDate();
        QTest::newRow("one-digit year") << "1/1/5" << QDate();
        QTest::newRow("no day 31") << "31/02/1980" << QDate();
        QTest::newRow("not three parts") << "17/05" << QDate();
    }

    void shortDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ParseShortDate(text), date);
        // ParseStoredDate must read typed dates exactly as ParseShortDate does.
        QCOMPARE(ParseStoredDate(text), date);
    }

    // The storage form has four digits for the year: a date beyond them is refused, never "".
    void datesBeyondTheStorableYears()
    {
        QCOMPARE(IsoDate(QDate(9999, 12, 31)), QStringLiteral("9999-12-31"));
        // An invalid date gives empty text, while a year of 10000 or more, or a negative one,
        // throws Failure.
        QCOMPARE(IsoDate(QDate()), QString());
        QVERIFY(!IsStorableDate(QDate(10000, 1, 1)));
        QVERIFY_THROWS_EXCEPTION(Failure, IsoDate(QDate(84161, 3, 1)));
        QVERIFY_THROWS_EXCEPTION(Failure, IsoDate(QDate(-5, 3, 1)));
        QVERIFY_THROWS_EXCEPTION(Failure, IsoDateTime(QDateTime(QDate(10000, 1, 1), QTime(0, 0))));
    }
};

QTEST_GUILESS_MAIN(TestThaiText)
#include "tst_thaitext.moc"
