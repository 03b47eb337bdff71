#include "common/dates.h"
#include "common/thaitext.h"

#include <QTest>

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
        QTest::newRow("11.01") << "11.01" << u"สิบเอ็ดบาทหนึ่งสตางค์"_qs;
        QTest::newRow("10") << "10" << u"สิบบาทถ้วน"_qs;
        QTest::newRow("1000000") << "1000000" << u"หนึ่งล้านบาทถ้วน"_qs;
        QTest::newRow("2500000.75") << "2500000.75" << u"สองล้านห้าแสนบาทเจ็ดสิบห้าสตางค์"_qs;
        QTest::newRow("1234.5") << "1234.5" << u"หนึ่งพันสองร้อยสามสิบสี่บาทห้าสิบสตางค์"_qs;
        QTest::newRow("0.5") << "0.5" << u"ห้าสิบสตางค์"_qs;
        QTest::newRow("0") << "0" << u"ถ้วน"_qs;
        QTest::newRow("1.99999") << "1.99999" << u"สองบาทถ้วน"_qs;
        QTest::newRow("empty") << "" << u"ถ้วน"_qs;
        QTest::newRow("not a number") << "abc" << u"ถ้วน"_qs;
        QTest::newRow("11") << "11" << u"สิบเอ็ดบาทถ้วน"_qs;
        QTest::newRow("1") << "1" << u"หนึ่งบาทถ้วน"_qs;
        QTest::newRow("0.11") << "0.11" << u"สิบเอ็ดสตางค์"_qs;
        QTest::newRow("0.01") << "0.01" << u"หนึ่งสตางค์"_qs;
        QTest::newRow("20.2") << "20.2" << u"ยี่สิบบาทยี่สิบสตางค์"_qs;
        QTest::newRow("three decimals: last two") << "5.125" << u"ห้าบาทยี่สิบห้าสตางค์"_qs;
        QTest::newRow("12 million") << "12000000" << u"สิบสองล้านบาทถ้วน"_qs;
        QTest::newRow("21 million") << "21000000" << u"ยี่สิบเอ็ดล้านบาทถ้วน"_qs;
        QTest::newRow("11,000,001") << "11000001" << u"สิบเอ็ดล้านเอ็ดบาทถ้วน"_qs;
        QTest::newRow("1,000,001") << "1000001" << u"หนึ่งล้านเอ็ดบาทถ้วน"_qs;
    }
    void bahtText()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(BahtText(amount), words);
    }

    void thaiDigit()
    {
        QString s = QStringLiteral("x");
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
        QTest::newRow("15 Nov 2014") << QDate(2014, 11, 15) << u" 15 พฤศจิกายน 2557"_qs;
        QTest::newRow("1 Jan 2000") << QDate(2000, 1, 1) << u" 1 มกราคม 2543"_qs;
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
        QCOMPARE(SqlDate(QDate(2014, 1, 5)), QStringLiteral("5/Jan/2014"));
        QCOMPARE(SqlDate(QDate(2014, 12, 31)), QStringLiteral("31/Dec/2014"));
        QCOMPARE(SqlDate(QDate()), QString());
    }

    void storedDates()
    {
        QCOMPARE(ParseStoredDate(QStringLiteral("2014-11-15")), QDate(2014, 11, 15));
        QCOMPARE(ParseStoredDate(ShortDate(QDate(2014, 1, 5))), QDate(2014, 1, 5));
        QVERIFY(!ParseStoredDate(QStringLiteral("soon")).isValid());
        QCOMPARE(IsoDateTime(ParseStoredDateTime(QStringLiteral("2014-11-15 13:05:00"))),
                 QStringLiteral("2014-11-15 13:05:00"));
    }
};

QTEST_GUILESS_MAIN(TestThaiText)
#include "tst_thaitext.moc"
