/*
 * Table-driven checks of NumberFormat. shown() turns a number and a format code into the text a
 * sheet shows, and isDate() decides from a format id and code whether the format is a date. Each
 * _data function lists the input and the expected result, and QtTest runs the paired function once
 * per row.
 */
#include "customers/workbook/numberformat.h"

#include <QTest>

using namespace vonu;

class TestNumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void shown_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // General prints a whole number without a fractional part and a fraction only as far as
        // needed.
        QTest::newRow("General: no trailing .0") << u"General"_qs << 812345678.0 << u"812345678"_qs;
        QTest::newRow("General: a fraction") << u"General"_qs << 12.5 << u"12.5"_qs;
        QTest::newRow("text format") << u"@"_qs << 42.0 << u"42"_qs;
        // Each 0 forces a digit, so the nine digits of 812345678 under ten zeros gain one leading
        // 0.
        QTest::newRow("zero-padded phone") << u"0000000000"_qs << 812345678.0 << u"0812345678"_qs;
        QTest::newRow("zero-padded citizen ID") << u"0000000000000"_qs << 12345678901.0 << u"0012345678901"_qs;
        // Zeros only set a minimum width, so all six digits of 123456 are kept under three zeros.
        QTest::newRow("more digits than zeros") << u"000"_qs << 123456.0 << u"123456"_qs;
        // The digits are padded to ten and then laid into the groups from the left: 0812345678
        // becomes 081-234-5678.
        QTest::newRow("phone with dashes") << u"000-000-0000"_qs << 812345678.0 << u"081-234-5678"_qs;
        // A backslash makes the next character a literal, so the seven digits 2345678 fill
        // 000\-0000 as 234-5678.
        QTest::newRow("escaped dashes") << u"000\\-0000"_qs << 2345678.0 << u"234-5678"_qs;
        QTest::newRow("thousands") << u"#,##0"_qs << 1234567.0 << u"1,234,567"_qs;
        QTest::newRow("thousands, small") << u"#,##0"_qs << 15.0 << u"15"_qs;
        QTest::newRow("thousands and decimals") << u"#,##0.00"_qs << 1234.5 << u"1,234.50"_qs;
        // The double 2.675 is slightly below 2.675, so rounding the binary value would give 2.67.
        // The expected 2.68 shows that halves are rounded away from zero on the decimal value.
        QTest::newRow("half rounds away from zero") << u"0.00"_qs << 2.675 << u"2.68"_qs;
        QTest::newRow("rounding carries") << u"#,##0"_qs << 999.5 << u"1,000"_qs;
        QTest::newRow("optional decimals") << u"0.##"_qs << 3.1 << u"3.1"_qs;
        // A # shows a digit only when it is significant, so zero under # prints nothing.
        QTest::newRow("zero under #") << u"#"_qs << 0.0 << u""_qs;
        QTest::newRow("below one") << u"0.00"_qs << 0.5 << u"0.50"_qs;
        QTest::newRow("negative, one section") << u"#,##0"_qs << -1500.0 << u"-1,500"_qs;
        QTest::newRow("negative section") << u"#,##0.00;(#,##0.00)"_qs << -1500.0 << u"(1,500.00)"_qs;
        // Sections are positive;negative;zero, so 0 takes the third section, the quoted dash.
        // [Red] adds no text.
        QTest::newRow("colour and zero section") << u"0;[Red]-0;\"-\""_qs << 0.0 << u"-"_qs;
        QTest::newRow("percent") << u"0.0%"_qs << 0.125 << u"12.5%"_qs;
        // A trailing comma divides by 1000: 1234567 becomes 1234.567, rounded to 1,235.
        QTest::newRow("scaled by a thousand") << u"#,##0,"_qs << 1234567.0 << u"1,235"_qs;
        QTest::newRow("currency and literal") << u"[$฿-41E]#,##0\" บาท\""_qs << 2500.0 << u"฿2,500 บาท"_qs;
        // The exponent layout is not applied; the plain shortest text 1500 is expected.
        QTest::newRow("exponent: shortest text") << u"0.00E+00"_qs << 1500.0 << u"1500"_qs;
        // An empty negative section prints nothing for -5 rather than falling back to the first
        // section.
        QTest::newRow("empty negative section") << u"0;;"_qs << -5.0 << u""_qs;
        QTest::newRow("every section empty") << u";;;"_qs << -5.0 << u""_qs;
        QTest::newRow("every section empty, positive") << u";;;"_qs << 5.0 << u""_qs;
    }

    // The text a sheet shows for a number under the formats a register uses.
    void shown()
    {
        QFETCH(QString, code);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberFormat::shown(value, code), text);
    }

    void isDate_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("date");
        // An empty code means the built-in format of the id, because isDate() below passes
        // builtIn(id) in that case.
        QTest::newRow("built-in date") << 14 << QString() << true;
        QTest::newRow("Thai long date") << 164 << u"[$-107041E]d mmmm yyyy;@"_qs << true;
        QTest::newRow("zero-padded") << 164 << u"0000000000"_qs << false;
        // Letters inside quotes are literal text and do not make a format a date.
        QTest::newRow("quoted letters") << 164 << u"0\" day\""_qs << false;
        QTest::newRow("General") << 0 << QString() << false;
        // The E of an exponent, upper or lower case, must not count as a date part.
        QTest::newRow("exponent") << 164 << u"0.000E+00"_qs << false;
        QTest::newRow("exponent, lower case") << 164 << u"##0.0e-0"_qs << false;
    }

    void isDate()
    {
        QFETCH(int, id);
        QFETCH(QString, code);
        QFETCH(bool, date);
        QCOMPARE(NumberFormat::isDate(id, code.isEmpty() ? NumberFormat::builtIn(id) : code), date);
    }
};

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
