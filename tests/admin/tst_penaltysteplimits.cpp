/*
 * Table-driven tests of PenaltyStepLimits::days and ::percent, which parse the text typed into a
 * penalty step cell and return either a value or a refusal whose message must match exactly. Days
 * must be a whole number from 0 to 36,500, greater than the row before and less than the row after
 * where those rows exist. Percent must be a number from 0 to 1,000. An empty cell passes as no
 * value unless the row is required, in which case it is refused.
 */
#include "admin/penaltysteplimits.h"

#include <QTest>

using namespace vonu;

namespace {
// Common ending joined to both range messages below.
const QString Mend = QStringLiteral(" กรุณาแก้ไขให้ถูกต้อง");
const QString DaysRange = QStringLiteral("ต้องเป็นจำนวนเต็ม ตั้งแต่ 0 ถึง 36,500 (ค่าที่เกิน 36,500 ไม่มีผู้ให้กู้ใช้)") + Mend;
const QString PercentRange = QStringLiteral("ต้องเป็นตัวเลข ตั้งแต่ 0 ถึง 1,000 (ค่าที่เกิน 1,000 ไม่มีผู้ให้กู้ใช้)") + Mend;
} // namespace

class TestPenaltyStepLimits : public QObject
{
    Q_OBJECT

private slots:
    // Days typed into a row between its neighbours (-1: no neighbour); -1 as the value: refused,
    // -2: empty (nothing stored).
    void days_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("required");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");

        // Rows from here to the blank line are refused, so their value column is unused.
        QTest::newRow("a letter") << "ก" << -1 << -1 << false << -1 << "จำนวนวัน " + DaysRange;
        QTest::newRow("letters after digits") << "30d" << -1 << -1 << false << -1 << "จำนวนวัน " + DaysRange;
        QTest::newRow("a fraction") << "30.5" << -1 << -1 << false << -1 << "จำนวนวัน " + DaysRange;
        QTest::newRow("negative") << "-1" << -1 << -1 << false << -1 << "จำนวนวัน " + DaysRange;
        QTest::newRow("beyond a hundred years") << "36501" << -1 << -1 << false << -1 << "จำนวนวัน " + DaysRange;
        // With required set, emptying the cell is refused with its own prefix ahead of the range
        // text.
        QTest::newRow("emptied stored row") << "" << 30 << -1 << true << -1 << "จำนวนวัน ว่างไม่ได้: " + DaysRange;
        // With one neighbour, the message names only that one; 45 is within the range but is
        // refused for not being above the 36,500 before it.
        QTest::newRow("45 after 36,500") << "45" << 36500 << -1 << false << -1
                                         << "จำนวนวัน ต้องมากกว่า 36500 ของแถวก่อนหน้า : ให้ใส่จำนวนวันจากน้อยไปหามาก";
        QTest::newRow("equal to the one before") << "30" << 30 << -1 << false << -1
                                                 << "จำนวนวัน ต้องมากกว่า 30 ของแถวก่อนหน้า : ให้ใส่จำนวนวันจากน้อยไปหามาก";
        QTest::newRow("beyond the one after") << "90" << -1 << 60 << true << -1
                                              << "จำนวนวัน ต้องน้อยกว่า 60 ของแถวถัดไป : ให้ใส่จำนวนวันจากน้อยไปหามาก";
        // With both neighbours, the message gives both bounds; 90 equals the next row and the
        // bounds are exclusive, so it is refused.
        QTest::newRow("outside both") << "90" << 30 << 90 << true << -1
                                      << "จำนวนวัน ต้องมากกว่า 30 (แถวก่อนหน้า) และน้อยกว่า 90 (แถวถัดไป) : ให้ใส่จำนวนวันจากน้อยไปหามาก";

        QTest::newRow("between both") << "60" << 30 << 90 << true << 60 << "";
        QTest::newRow("first row, zero") << "0" << -1 << 30 << true << 0 << "";
        // Both ends of the range are accepted: 0 as a first row and 36,500 as a last row.
        QTest::newRow("last row, a hundred years") << "36500" << 120 << -1 << false << 36500 << "";
        // Empty and not required succeeds with no value, which the test maps to -2.
        QTest::newRow("new line left empty") << "" << 30 << -1 << false << -2 << "";
    }
    void days()
    {
        QFETCH(QString, text);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, required);
        QFETCH(int, value);
        QFETCH(QString, message);
        // -1 in the data becomes an empty optional, so that side has no neighbour to compare with.
        auto neighbour = [](int d) { return d < 0 ? std::nullopt : std::optional<qint64>(d); };
        const auto days = PenaltyStepLimits::days(text, neighbour(before), neighbour(after), required);
        // An accepted result is compared as an empty message, so one column covers both outcomes.
        QCOMPARE(days ? QString() : days.refusal().message, message);
        if (days)
            QCOMPARE(days->value_or(-2), qint64(value));
    }

    void percent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("message");
        // Unlike days, percent accepts fractions; 1,000 itself is allowed, while anything larger,
        // negative or not a number is refused.
        QTest::newRow("a billion") << "1000000000" << false << "% ค่าปรับ ต่อปี " + PercentRange;
        QTest::newRow("negative") << "-10" << false << "% ค่าปรับ ต่อปี " + PercentRange;
        QTest::newRow("a word") << "ten" << false << "% ค่าปรับ ต่อปี " + PercentRange;
        QTest::newRow("emptied stored row") << "" << true << "% ค่าปรับ ต่อปี ว่างไม่ได้: " + PercentRange;
        QTest::newRow("at the bound") << "1000" << true << "";
        QTest::newRow("a fraction") << "15.5" << true << "";
        // Percent takes no neighbours, because only days must grow from row to row.
        QTest::newRow("new line left empty") << "" << false << "";
    }
    void percent()
    {
        QFETCH(QString, text);
        QFETCH(bool, required);
        QFETCH(QString, message);
        const auto percent = PenaltyStepLimits::percent(text, required);
        QCOMPARE(percent ? QString() : percent.refusal().message, message);
    }
};

QTEST_GUILESS_MAIN(TestPenaltyStepLimits)
#include "tst_penaltysteplimits.moc"
