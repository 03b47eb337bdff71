/*
 * Checks, row by row, how a stored true/false value is read. ReadStoredFlag gives true, false or
 * no reading for text, typed numbers, Booleans and nulls, and StoredFlag must agree with it,
 * turning no reading into false. Text is read as the word true or false in any case, or else by
 * the number it begins with, where nonzero means true.
 */
#include "common/storedflag.h"

#include <QTest>

#include <limits>

using namespace vonu;

// Registers std::optional<bool> as a metatype so it can be a QTest column and be fetched.
Q_DECLARE_METATYPE(std::optional<bool>)

// One reading of a stored true/false value for every column, the settings file and city_call.
class TestStoredFlag : public QObject
{
    Q_OBJECT
private slots:
    void reading_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<std::optional<bool>>("reading");
        const std::optional<bool> none;
        QTest::newRow("1") << QVariant("1") << std::optional(true);
        QTest::newRow("0") << QVariant("0") << std::optional(false);
        QTest::newRow("-1 (old true)") << QVariant("-1") << std::optional(true);
        QTest::newRow("2.5") << QVariant("2.5") << std::optional(true);
        QTest::newRow("0.0") << QVariant("0.0") << std::optional(false);
        QTest::newRow(".5") << QVariant(".5") << std::optional(true);
        QTest::newRow("True") << QVariant("True") << std::optional(true);
        QTest::newRow("FALSE") << QVariant("FALSE") << std::optional(false);
        QTest::newRow("blanks around true") << QVariant("  true ") << std::optional(true);
        // Only spaces are trimmed around the word: a tab before it leaves neither a word nor a
        // number, so there is no reading.
        QTest::newRow("true with a tab is not the word") << QVariant("\ttrue") << none;
        // The number the text begins with, as SQL's CAST reads it.
        QTest::newRow("1x") << QVariant("1x") << std::optional(true);
        QTest::newRow("0abc") << QVariant("0abc") << std::optional(false);
        QTest::newRow("leading blanks before a number") << QVariant(" \t 3") << std::optional(true);
        // 1e999 overflows a double, yet as a nonzero number it still reads true.
        QTest::newRow("beyond the double range") << QVariant("1e999") << std::optional(true);
        QTest::newRow("empty") << QVariant("") << none;
        QTest::newRow("blanks") << QVariant("   ") << none;
        QTest::newRow("Yes") << QVariant("Yes") << none;
        QTest::newRow("sign only") << QVariant("-x") << none;
        QTest::newRow("point only") << QVariant(".") << none;
        // A QString-typed variant with no value, as a NULL column comes back, gives no reading,
        // like an empty variant.
        QTest::newRow("NULL") << QVariant(QMetaType::fromType<QString>()) << none;
        QTest::newRow("no value") << QVariant() << none;
        QTest::newRow("integer 1") << QVariant(1) << std::optional(true);
        QTest::newRow("integer -1") << QVariant(-1) << std::optional(true);
        QTest::newRow("integer 0") << QVariant(0LL) << std::optional(false);
        QTest::newRow("real 0.0") << QVariant(0.0) << std::optional(false);
        QTest::newRow("real 0.25") << QVariant(0.25) << std::optional(true);
        QTest::newRow("Boolean") << QVariant(true) << std::optional(true);
    }
    void reading()
    {
        QFETCH(QVariant, stored);
        QFETCH(std::optional<bool>, reading);
        QCOMPARE(ReadStoredFlag(stored), reading);
        // Example: "Yes" gives no reading, so StoredFlag gives false.
        QCOMPARE(StoredFlag(stored), reading.value_or(false));
    }
};

QTEST_GUILESS_MAIN(TestStoredFlag)
#include "tst_storedflag.moc"
