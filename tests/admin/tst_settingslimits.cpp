/*
 * Checks SettingsLimits::refusal, which takes a list of boxes (column code, label, text) and the
 * codes of the ticked tick boxes. It returns nothing when every value may be stored, or else the
 * first refused box's code and a message made of its label, a space and the rule. The tests use
 * "C" as the label, so each expected message is "C" followed by one of the fixed rule texts below.
 * An empty box gets an extra phrase between the label and the rule. Some rules apply only while a
 * related tick box is ticked or not ticked.
 */
#include "admin/settingslimits.h"

#include <QTest>

using namespace vonu;

namespace {

// The closing phrase that ends every refusal message.
const QString Mend = QStringLiteral(" กรุณาแก้ไขให้ถูกต้อง");
const QString Mode = QStringLiteral("C ต้องเป็นแบบที่โปรแกรมมี คือ 0, 1, 2, 3 หรือ 4 (ดูคำอธิบายแต่ละแบบด้านล่าง)") + Mend;
const QString EmptyMode = QStringLiteral("C ว่างไม่ได้: ต้องเป็นแบบที่โปรแกรมมี คือ 0, 1, 2, 3 หรือ 4 (ดูคำอธิบายแต่ละแบบด้านล่าง)") + Mend;
// DayOfMonth is used for NextPayOn and summary_on, which need a whole number. DaysInMonth is used
// for Day_Per_Month, which also takes fractions such as 30.4167.
const QString DayOfMonth = QStringLiteral("C ต้องเป็นจำนวนเต็ม ตั้งแต่ 1 ถึง 31") + Mend;
const QString DaysInMonth = QStringLiteral("C ต้องเป็นตัวเลข ตั้งแต่ 1 ถึง 31") + Mend;
// The rule for rates and percents: -3 and a billion are refused, while 0 and 1000 are accepted.
const QString Rate = QStringLiteral("C ต้องเป็นตัวเลข ตั้งแต่ 0 ถึง 1,000 (ค่าที่เกิน 1,000 ไม่มีผู้ให้กู้ใช้)") + Mend;
const QString Charge = QStringLiteral("C ต้องเป็นตัวเลข ตั้งแต่ 0 ถึง 100,000 (ค่าที่เกิน 100,000 ไม่มีผู้ให้กู้ใช้)") + Mend;
// Counter carries no label, so the tests can put it after either "C " or the empty-box phrase.
const QString Counter = QStringLiteral("ต้องเป็นจำนวนเต็ม ตั้งแต่ 1 ถึง 999,999,999 (ค่าที่เกิน 999,999,999 ไม่มีผู้ให้กู้ใช้)") + Mend;

} // namespace

class TestSettingsLimits : public QObject
{
    Q_OBJECT

private slots:
    // One box at a time, with the tick boxes given; an empty message means the value is stored.
    void oneBox_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("message");

        // Refused: what a typo or one press too few gives.
        QTest::newRow("mode x") << "Int_Cal_Daily" << "x" << QStringList() << Mode;
        QTest::newRow("mode 9") << "Int_Cal_Weekly" << "9" << QStringList() << Mode;
        QTest::newRow("mode 5") << "Int_Cal_Monthly" << "5" << QStringList() << Mode;
        // Mode codes are not trimmed, so a leading blank makes " 2" a refused code.
        QTest::newRow("mode with a blank") << "Int_Cal_Daily" << " 2" << QStringList() << Mode;
        QTest::newRow("mode empty") << "Int_Cal_Daily" << "" << QStringList() << EmptyMode;
        // The column code is matched without regard to case, and refused->code comes back spelled
        // as it was given.
        QTest::newRow("mode, other letter case") << "int_cal_daily" << "x" << QStringList() << Mode;
        QTest::newRow("days per month -5") << "Day_Per_Month" << "-5" << QStringList() << DaysInMonth;
        QTest::newRow("days per month 0") << "Day_Per_Month" << "0" << QStringList() << DaysInMonth;
        QTest::newRow("days per month 32") << "Day_Per_Month" << "32" << QStringList() << DaysInMonth;
        QTest::newRow("rate -3") << "B_interest_rate" << "-3" << QStringList() << Rate;
        QTest::newRow("rate a billion") << "F_interest_rate" << "1000000000" << QStringList() << Rate;
        QTest::newRow("rate as a word") << "B_Fee_rate" << "ten" << QStringList() << Rate;
        // PlubAsTable exempts only the bank family's penalty percents. A finance-family percent of
        // -1 is still refused, while the bank-family -1 below is accepted.
        QTest::newRow("penalty percent, no table") << "P_Plub_Daily_Finance" << "-1" << QStringList{"PlubAsTable"} << Rate;
        QTest::newRow("charge") << "Follow_rate" << "100001" << QStringList() << Charge;
        // A negative late charge falls under the charge rule.
        QTest::newRow("baht a day late") << "F_Plub_monthly_rate" << "-0.5" << QStringList() << Charge;
        QTest::newRow("VAT above the whole")
            << "Vat_RATE" << "107" << QStringList() << QStringLiteral("C ต้องเป็นตัวเลข ตั้งแต่ 0 ถึง 100") + Mend;
        // Counters must be whole numbers of at least 1, and an empty counter is refused, unlike an
        // empty rate.
        QTest::newRow("counter 0") << "Run_Recv" << "0" << QStringList() << "C " + Counter;
        QTest::newRow("counter with a fraction") << "Run_Policy" << "7.5" << QStringList() << "C " + Counter;
        QTest::newRow("counter empty") << "Run_VAT" << "" << QStringList() << "C ว่างไม่ได้: " + Counter;
        // An empty fixed pay day is refused only while Fix_NextPay is ticked; the same empty box
        // is accepted below when it is not.
        QTest::newRow("fixed day empty while fixed") << "NextPayOn" << "" << QStringList{"Fix_NextPay"}
                                                     << "C ว่างไม่ได้: ต้องเป็นจำนวนเต็ม ตั้งแต่ 1 ถึง 31" + Mend;
        QTest::newRow("fixed day 32") << "NextPayOn" << "32" << QStringList() << DayOfMonth;
        QTest::newRow("interest day 0") << "summary_on" << "0" << QStringList() << DayOfMonth;
        // A reminder period of 0 days is refused only while Backup_alert is ticked.
        QTest::newRow("reminder every 0 days") << "Backup_duration" << "0" << QStringList{"Backup_alert"}
                                               << "C ต้องเป็นจำนวนเต็ม ตั้งแต่ 1 ถึง 36,500 (ค่าที่เกิน 36,500 ไม่มีผู้ให้กู้ใช้)" + Mend;
        QTest::newRow("decimals -1") << "decimall_fix" << "-1" << QStringList()
                                     << QStringLiteral("C ต้องเป็นจำนวนเต็ม ตั้งแต่ 0 ถึง 15") + Mend;

        // Accepted: the bounds themselves, what a reader has a rule for, what is not in effect.
        QTest::newRow("mode 0") << "Int_Cal_Daily" << "0" << QStringList() << "";
        QTest::newRow("mode 4") << "Int_Cal_Monthly" << "4" << QStringList() << "";
        QTest::newRow("days per month 30.4167") << "Day_Per_Month" << "30.4167" << QStringList() << "";
        // An empty Day_Per_Month is accepted.
        QTest::newRow("days per month empty (30)") << "Day_Per_Month" << "" << QStringList() << "";
        QTest::newRow("rate 0") << "B_interest_rate" << "0" << QStringList() << "";
        // The rate bound itself, 1000, is accepted.
        QTest::newRow("rate at the bound") << "P_Plub_weekly_Bank" << "1000" << QStringList() << "";
        QTest::newRow("rate empty") << "F_Fee_rate" << "" << QStringList() << "";
        QTest::newRow("charge 300") << "Notice_rate" << "300" << QStringList() << "";
        QTest::newRow("counter 512") << "Run_Recv2" << "512" << QStringList() << "";
        QTest::newRow("fixed day empty, not fixed") << "NextPayOn" << "" << QStringList() << "";
        // With Backup_alert not ticked, the reminder days are not checked.
        QTest::newRow("reminder days, no reminder") << "Backup_duration" << "0" << QStringList() << "";
        QTest::newRow("penalty percent while from the table") << "P_Plub_Daily_Bank" << "-1" << QStringList{"PlubAsTable"} << "";
        // Free-text columns such as names and prefixes take any text.
        QTest::newRow("a name") << "payan_one" << "นายสมชาย" << QStringList() << "";
        QTest::newRow("a prefix left empty") << "Pre_Recv1" << "" << QStringList() << "";
    }
    void oneBox()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QStringList, ticked);
        QFETCH(QString, message);
        // Each data row passes one box labelled "C" and its own tick list.
        const auto refused = SettingsLimits::refusal({{column, "C", text}}, ticked);
        // An empty expected message means refusal must return nothing.
        QCOMPARE(refused ? refused->message : QString(), message);
        if (refused)
            QCOMPARE(refused->code, column);
    }

    // The first box that cannot be meant, in the window's order, is the one named.
    void firstRefusedBoxIsNamed()
    {
        // The mode "1" is valid, while both the 0 days per month and the -3 rate are refused.
        const QList<SettingsBox> boxes = {{"Int_Cal_Daily", "แบบที่เลือก รายวัน", "1"},
                                          {"Day_Per_Month", "หนึ่งเดือนมี", "0"},
                                          {"B_interest_rate", "อัตราดอกเบี้ย ร้อยละ", "-3"}};
        // Checking stops at the first refused box in list order, so Day_Per_Month is named and the
        // rate is not.
        const auto refused = SettingsLimits::refusal(boxes, {});
        QVERIFY(refused);
        QCOMPARE(refused->code, QString("Day_Per_Month"));
        // The message begins with that box's own label and a space.
        QVERIFY(refused->message.startsWith("หนึ่งเดือนมี "));
        // The first box alone passes.
        QVERIFY(!SettingsLimits::refusal(boxes.mid(0, 1), {}));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSettingsLimits)
#include "tst_settingslimits.moc"
