/*
 * Checks the pure contract-term rules that the contract window builds on. It covers parsing and
 * rejecting the calculation-mode text, the Finance or Bank family of each method, and the exact
 * mode captions. It also covers checking the mode stored in the settings when a contract opens,
 * picking that setting by loan kind, mapping period words and number prefixes to periods, and
 * naming the penalty table from a mode and a period word. The data-driven tests pair each `_data`
 * function with the slot of the same name, which fetches one row at a time.
 */
#include "contracts/contractsettings.h"
#include "contracts/contractterms.h"

#include <QTest>

using namespace vonu;

class TestContractTerms : public QObject
{
    Q_OBJECT
private slots:
    void parseMode_data()
    {
        QTest::addColumn<QString>("text");
        // A non-negative value is the integer the parsed enum must convert to on success.
        QTest::addColumn<int>("mode"); // -1: refused
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("4") << "4" << 4;
        // Only a single digit from 0 to 4 is accepted: a digit past the range, two digits, a
        // leading blank and a decimal form are all refused.
        QTest::newRow("5 is no mode") << "5" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("12") << "12" << -1;
        QTest::newRow("blank before") << " 1" << -1;
        QTest::newRow("2.0") << "2.0" << -1;
    }
    void parseMode()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        const auto r = ParseInterestMethod(text);
        // Success must agree with the expectation's sign, so a refused row that parses, or an
        // accepted one that does not, fails here before any value is read.
        QCOMPARE(r.ok(), mode >= 0);
        // The refusal message is compared exactly, trailing blank included.
        if (r.ok())
            QCOMPARE(int(*r), mode);
        else
            QCOMPARE(r.refusal().message, QStringLiteral("แบบการคำนวนดอกไม่ถูกต้อง (0-4 เท่านั้น) "));
    }

    void family()
    {
        // The three flat methods form the Finance family and the two reducing ones form the Bank
        // family. PenaltyTableName follows this split, so modes 0, 1 and 4 pick the tables ending
        // in "_Finance".
        QCOMPARE(FamilyOf(InterestMethod::FlatWhenPaid), MethodFamily::Finance);
        QCOMPARE(FamilyOf(InterestMethod::FlatInAdvance), MethodFamily::Finance);
        QCOMPARE(FamilyOf(InterestMethod::FlatFixedAtOpening), MethodFamily::Finance);
        QCOMPARE(FamilyOf(InterestMethod::ReducingInAdvance), MethodFamily::Bank);
        QCOMPARE(FamilyOf(InterestMethod::ReducingWhenPaid), MethodFamily::Bank);
    }

    // The captions keep their double blanks, the missing blank before "(0)" and the blank after "(1)".
    void captionsKeepTheirBlanks()
    {
        // QCOMPARE matches character by character, so any trimming or normalising of blanks inside
        // ModeCaption would fail these rows.
        QCOMPARE(ModeCaption(InterestMethod::FlatWhenPaid), QStringLiteral("สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกเมื่อจ่าย(0)"));
        QCOMPARE(ModeCaption(InterestMethod::FlatInAdvance),
                 QStringLiteral("สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกล่วงหน้า (แบบบัตรเครดิต) (1) "));
        QCOMPARE(ModeCaption(InterestMethod::ReducingInAdvance), QStringLiteral("ลดต้น ลดดอก คำนวนดอกล่วงหน้า (แบบบัตรเครดิต) (2)"));
        QCOMPARE(ModeCaption(InterestMethod::ReducingWhenPaid), QStringLiteral("ลดต้น ลดดอก  คำนวนดอกเมื่อจ่าย (3)"));
        QCOMPARE(ModeCaption(InterestMethod::FlatFixedAtOpening),
                 QStringLiteral("สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกตอนเปิดสัญญาครั้งเดียว (4)"));
    }

    void openingMode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("title");
        // The title is only checked on refused rows. It stays empty for texts that are numbers but
        // not modes, and a fixed error title appears only for empty or non-numeric text.
        QTest::newRow("4") << "4" << true << "";
        // 5 is refused at opening too, with the same empty title as 9.
        QTest::newRow("5 like 9") << "5" << false << "";
        QTest::newRow("9") << "9" << false << "";
        QTest::newRow("2.0") << "2.0" << false << "";
        QTest::newRow("no number") << "x" << false << "พบข้อผิดพลาด";
        QTest::newRow("empty") << "" << false << "พบข้อผิดพลาด";
    }
    void openingMode()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, title);
        const auto r = CheckOpeningMode(text);
        QCOMPARE(r.ok(), ok);
        // Accepted rows stop here; the message and title below exist only on a refusal.
        if (ok)
            return;
        QCOMPARE(r.refusal().message, QStringLiteral("แบบการคำนวนดอกไม่ถูกต้อง (0-5 เท่านั้น) ให้ไปกำหนดที่การติดตั้งค่าเริ่มต้นให้ถูกต้องก่อน"));
        QCOMPARE(r.refusal().title, title);
    }

    void openingModeZeroRenamesRateCaption()
    {
        // The arrow reads the accepted result of each call. Only mode 0 renames the rate caption,
        // other modes leave it empty, and the caption returned at opening is the same text
        // ModeCaption gives.
        QCOMPARE(CheckOpeningMode(u"0")->rateCaption, QStringLiteral("ดบ.ต่อวัน/ธน.ต่อวัน"));
        QCOMPARE(CheckOpeningMode(u"1")->rateCaption, QString());
        QCOMPARE(CheckOpeningMode(u"3")->caption, ModeCaption(InterestMethod::ReducingWhenPaid));
    }

    void openingModeByKind()
    {
        ContractSettings s;
        s.int_cal_daily = QStringLiteral("1");
        s.int_cal_weekly = QStringLiteral("2");
        s.int_cal_monthly = QStringLiteral("3");
        QCOMPARE(OpeningModeSetting(u"Daily", s), QStringLiteral("1"));
        QCOMPARE(OpeningModeSetting(u"Weekly", s), QStringLiteral("2"));
        QCOMPARE(OpeningModeSetting(u"Monthly", s), QStringLiteral("3"));
        // An empty kind falls back to the monthly setting.
        QCOMPARE(OpeningModeSetting(u"", s), QStringLiteral("3"));
    }

    void periods()
    {
        QCOMPARE(PeriodFromWord(u"วัน"), ContractPeriod::Daily);
        QCOMPARE(PeriodFromWord(u"สัปดาห์"), ContractPeriod::Weekly);
        QCOMPARE(PeriodFromWord(u"เดือน"), ContractPeriod::Monthly);
        // An empty word also defaults to Monthly rather than being refused.
        QCOMPARE(PeriodFromWord(u""), ContractPeriod::Monthly);
        // A prefix such as "02-" names a period, while "04-" maps to none. A month is stepped as
        // 30 days, not as a calendar month.
        QCOMPARE(PeriodFromPrefix(u"02-"), std::optional(ContractPeriod::Weekly));
        QCOMPARE(PeriodFromPrefix(u"04-"), std::nullopt);
        QCOMPARE(PeriodStepDays(ContractPeriod::Weekly), 7);
        QCOMPARE(PeriodStepDays(ContractPeriod::Monthly), 30);
    }

    void penaltyTable_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("table"); // empty: none
        // Bank modes (2 and 3) give the plain name for the period, and Finance modes (0, 1 and 4)
        // add "_Finance". The name therefore combines the family and the period.
        QTest::newRow("bank daily") << "3" << "วัน" << "Plub_Daily";
        QTest::newRow("bank weekly") << "2" << "สัปดาห์" << "Plub_Weekly";
        QTest::newRow("finance monthly") << "4" << "เดือน" << "Plub_Monthly_Finance";
        QTest::newRow("finance weekly") << "1" << "สัปดาห์" << "Plub_Weekly_Finance";
        QTest::newRow("finance daily") << "0" << "วัน" << "Plub_Daily_Finance";
        // An empty mode, mode 5 or an empty period word all give no table.
        QTest::newRow("empty mode box") << "" << "วัน" << "";
        QTest::newRow("mode 5") << "5" << "เดือน" << "";
        QTest::newRow("no period") << "2" << "" << "";
    }
    void penaltyTable()
    {
        QFETCH(QString, mode);
        QFETCH(QString, period);
        QFETCH(QString, table);
        // value_or turns "no table" into the empty string that the data column uses for none.
        QCOMPARE(PenaltyTableName(mode, period).value_or(QString()), table);
    }
};

// Runs without a widget application, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestContractTerms)
#include "tst_contractterms.moc"
