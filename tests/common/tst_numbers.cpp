/*
 * Tests the number helpers on fixed tables of values. Written text is plain decimal with no
 * exponent and no binary noise. Reading takes the number at the start of a text, or requires the
 * whole text to be one. The two rounding rules are checked, one to a whole count with a step and
 * one half-to-even to a number of decimals. Values beyond the double range, NaN and infinity raise
 * a Failure with the message "Overflow" rather than turning into 0. One test runs only when
 * VONU_COMMA_LOCALE is set, to show that reading ignores a C locale whose decimal mark is a comma.
 */
#include "common/failure.h"
#include "common/numbers.h"

#include <QTest>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

using namespace vonu;

class TestNumbers : public QObject
{
    Q_OBJECT
private slots:
    // The rows show the text is held to at most 15 significant digits: 1/30 gives fifteen threes,
    // 62.99999999999999 gives "63", 567 x 0.03 gives "17.01", negative zero gives "0", and 1.5e-7
    // and 1.2e17 are spelled out in full.
    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1074.0 << "1074";
        QTest::newRow("rate") << 0.03287671 << "0.03287671";
        QTest::newRow("third of tenth") << 1.0 / 30 << "0.0333333333333333";
        QTest::newRow("binary noise") << 567 * 0.03 << "17.01";
        QTest::newRow("near whole") << 62.99999999999999 << "63";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("negative") << -12.5 << "-12.5";
        QTest::newRow("tiny, no exponent") << 1.5e-7 << "0.00000015";
        QTest::newRow("large, no exponent") << 1.2e17 << "120000000000000000";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText(value), text);
    }

    // LeadingNumber skips leading blanks, reads the longest number it can and ignores the rest,
    // giving 0 when no digit starts the text. A comma ends the number ("1,500" gives 1), so does a
    // second point, and an "e" with no digits after it is left unread ("7e" gives 7).
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("percent") << "5%" << 5.0;
        QTest::newRow("grouping comma ends") << "1,500" << 1.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("blanks and sign") << "  -12.5 baht" << -12.5;
        QTest::newRow("exponent") << "1.5e3x" << 1500.0;
        QTest::newRow("dangling exponent") << "7e" << 7.0;
        QTest::newRow("leading point") << ".25" << 0.25;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("lone point") << "." << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(LeadingNumber(text), value);
    }

    // A number beyond the double range and every NaN or infinity is "Overflow", never 0.
    void overflowNeverZero()
    {
        const double inf = std::numeric_limits<double>::infinity();
        // isOverflow is true only when the call throws a Failure whose message is "Overflow"; a
        // normal return or another message gives false.
        const auto isOverflow = [](const auto &call) {
            try {
                call();
            } catch (const Failure &f) {
                return f.message() == QStringLiteral("Overflow");
            }
            return false;
        };
        QVERIFY(isOverflow([] { LeadingNumber(u"1e999"); }));
        QVERIFY(isOverflow([] { LeadingNumber(u" -1e400%"); }));
        // This digit string is slightly above the largest finite double, enough to round to
        // infinity rather than down to it, so it must report overflow.
        QVERIFY(isOverflow([] { LeadingNumber(u"1797693134862315807937289714053034150799341327710e260"); }));
        QVERIFY(isOverflow([] {
            double v;
            ParseNumber(u"1e999", &v);
        }));
        QVERIFY(isOverflow([&] { NumberText(inf); }));
        QVERIFY(isOverflow([&] { NumberText(-inf); }));
        QVERIFY(isOverflow([] { NumberText(std::nan("")); }));
        QVERIFY(isOverflow([] { RoundHalfEven(std::nan(""), 2); }));
        // Too small to hold is not too large: it reads as the nearest value, 0.
        QCOMPARE(LeadingNumber(u"1e-999"), 0.0);
        // The exponent is huge but the digits are all zero, so the value is 0 and not an overflow.
        QCOMPARE(LeadingNumber(u"0.000e999"), 0.0);
        // The largest double itself reads back exactly: the edge just under the overflowing row
        // above.
        QCOMPARE(LeadingNumber(u"1.7976931348623157e308"), std::numeric_limits<double>::max());
    }

    // The rules run inside programs whose locale may write "1,5"; the comma-locale run of these
    // tests checks that it is really in effect, so a pass there means something.
    void commaLocaleInEffect()
    {
        // Outside the comma-locale run this is skipped. In that run, strtod stopping at the point
        // ("1.5" reads as 1) shows the locale is really active while LeadingNumber still reads
        // 250.5.
        if (!qEnvironmentVariableIsSet("VONU_COMMA_LOCALE"))
            QSKIP("run under the comma-decimal locale only");
        QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QStringLiteral(","));
        QCOMPARE(std::strtod("1.5", nullptr), 1.0);
        QCOMPARE(LeadingNumber(u"250.5"), 250.5);
    }

    // Unlike LeadingNumber, ParseNumber succeeds only when the whole text, blanks aside, is one
    // number; "12abc" and the empty text are refused.
    void parseNumber()
    {
        double v = -1;
        QVERIFY(ParseNumber(u" 12.5 ", &v));
        QCOMPARE(v, 12.5);
        QVERIFY(!ParseNumber(u"12abc", &v));
        QVERIFY(!ParseNumber(u"", &v));
    }

    // What a box refuses by name instead of failing: beyond the range is not storable either.
    void storableNumber()
    {
        // StorableNumber gives the value or an empty optional. Out-of-range values, a grouping
        // comma, digits outside 0-9, the empty text, "nan" and "inf" are all refused.
        QCOMPARE(StorableNumber(u" -12.5 "), std::optional<double>(-12.5));
        for (const char16_t *text : {u"1e999", u"-1e999", u"10,000", u"๑๐๐", u"", u"nan", u"inf"})
            QVERIFY2(!StorableNumber(text), qPrintable(QString::fromUtf16(text)));
    }

    // The rows fit this rule: drop the fraction toward zero, then add one when the dropped part,
    // by size whatever the sign, is at least the step 0.01. So 1234.005 gives 1234, 1234.01 gives
    // 1235, -3.2 gives -3 + 1 = -2 and -0.5 gives 0 + 1 = 1; 567 x 0.03 still counts as 17.01 and
    // gives 18.
    void roundAt_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("result");
        QTest::newRow("567 x 0.03") << 567 * 0.03 << 18;
        QTest::newRow("1356.12 / 12") << 1356.12 / 12 << 114;
        QTest::newRow("1234.005") << 1234.005 << 1234;
        QTest::newRow("1234.01") << 1234.01 << 1235;
        QTest::newRow("1234.5") << 1234.5 << 1235;
        QTest::newRow("1234") << 1234.0 << 1234;
        QTest::newRow("99.999") << 99.999 << 100;
        QTest::newRow("0.5") << 0.5 << 1;
        QTest::newRow("0.001") << 0.001 << 0;
        QTest::newRow("0.01") << 0.01 << 1;
        QTest::newRow("62.99999999999999") << 62.99999999999999 << 63;
        QTest::newRow("4.004") << 4.004 << 4;
        QTest::newRow("-3.2") << -3.2 << -2;
        QTest::newRow("-12.5") << -12.5 << -11;
        QTest::newRow("-0.5") << -0.5 << 1;
        // The int maximum itself converts, while the next row set shows half a unit beyond it
        // fails, so RoundAt's result must fit an int.
        QTest::newRow("int max") << 2147483647.0 << 2147483647;
    }
    void roundAt()
    {
        QFETCH(double, value);
        QFETCH(int, result);
        QCOMPARE(RoundAt(value, 0.01), result);
    }

    // A result outside the int range, NaN or infinity throws Failure instead of returning a value.
    void roundAtFailures()
    {
        QVERIFY_THROWS_EXCEPTION(Failure, RoundAt(2147483647.5, 0.01));
        QVERIFY_THROWS_EXCEPTION(Failure, RoundAt(-3e9, 0.01));
        QVERIFY_THROWS_EXCEPTION(Failure, RoundAt(std::nan(""), 0.01));
        QVERIFY_THROWS_EXCEPTION(Failure, RoundAt(1.0 / 0.0, 0.01));
    }

    // Exact halves go to the even digit (2.5 to 2, 3.5 to 4, -2.5 to -2, 0.125 to 0.12), and
    // 17.005 is judged as written, a half, so it goes to the even 17.00.
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("result"); // compared as text: QCOMPARE on doubles is fuzzy
        QTest::newRow("2.5") << 2.5 << 0 << "2";
        QTest::newRow("3.5") << 3.5 << 0 << "4";
        QTest::newRow("-2.5") << -2.5 << 0 << "-2";
        QTest::newRow("2.51") << 2.51 << 0 << "3";
        QTest::newRow("0.125 @2") << 0.125 << 2 << "0.12";
        QTest::newRow("17.005 @2 via text") << 17.005 << 2 << "17";
        QTest::newRow("1.23456789123 @8") << 1.23456789123 << 8 << "1.23456789";
        // Rounding in two steps would give .04725 and then the even .0472; the expected .0473
        // shows the value is rounded once from all its digits.
        QTest::newRow("large value, rounded once") << -31279827466.047253 << 4 << "-31279827466.0473";
        QTest::newRow("large half, odd digit up") << 3127982746.60475 << 4 << "3127982746.6048";
        QTest::newRow("large half, even digit stays") << 3127982746.60465 << 4 << "3127982746.6046";
        // The carry runs through every nine: 9999.99995 is a half whose last kept digit 9 is odd,
        // so it rounds up to 10000.
        QTest::newRow("carry through nines") << 9999.99995 << 4 << "10000";
        QTest::newRow("below the last place") << 0.00004 << 4 << "0";
        QTest::newRow("half of the last place") << 0.00005 << 4 << "0";
        QTest::newRow("above half of the last place") << 0.000051 << 4 << "0.0001";
        QTest::newRow("binary noise read as written") << 567 * 0.03 << 2 << "17.01";
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, result);
        // The result is written with NumberText so that, for example, 17.00 and 17 compare equal
        // as "17".
        QCOMPARE(NumberText(RoundHalfEven(value, decimals)), result);
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
