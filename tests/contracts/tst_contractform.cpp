/*
 * Tests the step that turns a contract window's form into what a save writes, plus the helpers
 * around it. PrepareContractSave takes a ContractForm (box texts, ticks, dates, calculation mode,
 * tax option, keep-closed flag) and a new-or-edit flag. It returns either a ContractWrite, which
 * holds the policy row's values and the card rows, or a refusal naming the offending box by its
 * column and carrying the exact message. Every save test starts from filledForm and changes only
 * the entries under test, so a refusal can be traced to that change. The other tests check
 * ContractFields against the policy columns, and check RenumberedText, RateBoxText and
 * StoredCalculatorOf on their own inputs.
 */
#include "common/schema/columns.h"
#include "contracts/contractfields.h"
#include "contracts/contractform.h"
#include "contracts/contractload.h"
#include "contracts/contractnumber.h"

#include <QSet>
#include <QTest>

using namespace vonu;

namespace {

// A monthly flat contract as the window holds it after CAL 1.
ContractForm filledForm()
{
    // Every box a save reads is filled with a valid value, so a test changes only what it checks.
    // The texts are strings as typed, including "5%" and empty boxes, because converting them is
    // what PrepareContractSave is tested for.
    ContractForm f;
    f.texts = {{"Policy_no", "57-11-03-012"},
               {"Ref_no", "A012"},
               {"Amount", "10000"},
               {"Interest_rate", "12"},
               {"Fee_rate", "1"},
               {"plub", ""},
               {"Follow_rate", "100"},
               {"Letter_rate", "50"},
               {"Notice_rate", "500"},
               {"Ect1_rate", "0"},
               {"total_payback", "12888"},
               {"fee_one", "5%"},
               {"fee_one_value", ""},
               {"service_one", "1%"},
               {"service_one_value", "100"},
               {"ku_request", "10000"},
               {"ppp", "1074"},
               {"period_pay", u"เดือน"_qs},
               {"pay_no", "12"},
               {"total_month", "12"},
               {"Ku_code", "17"},
               {"Ku_name", u"นายสมศักดิ์ รักดี"_qs},
               {"Int_Periodly", "120"},
               {"Fee_periodly", "120"},
               {"Int_daily", "4"},
               {"Fee_daily", "4"},
               {"cal_use", "1"}};
    // This tick is written as the integer 1 (checked in conversionsOfASave); unticked boxes are
    // written as 0, as asset_show shows.
    f.ticks = {{"fee_one_add", true}};
    f.dates = {{"Policy_date", QDate(2024, 3, 1)}, {"End_date", QDate(2025, 2, 24)}, {"First_pay_date", QDate(2024, 3, 31)}};
    // Mode "1" yields a single card row, whereas mode "4" yields one row per instalment (12 here
    // from pay_no).
    f.interes_cal = "1";
    return f;
}

} // namespace

class TestContractForm : public QObject
{
    Q_OBJECT
private slots:
    // Each field must name a policy column, and no column may appear twice. Controls must also be
    // distinct, but fields with an empty control are exempt, so several may lack one.
    void fieldsAreColumnsOfTheContractRow()
    {
        QSet<QString> columns, controls;
        for (const ContractField &f : ContractFields()) {
            QVERIFY2(Columns::policy().contains(f.column), qPrintable(f.column));
            QVERIFY2(!columns.contains(f.column), qPrintable(f.column));
            columns.insert(f.column);
            if (!f.control.isEmpty()) {
                QVERIFY2(!controls.contains(f.control), qPrintable(f.control));
                controls.insert(f.control);
            }
        }
        // Every column but the key, the lender's details and what payments write.
        const QSet<QString> notFromTheWindow{"PID",          "Company_name",       "address1",   "address2",  "last_pay",
                                             "last_int_cal", "last_cal_after_pay", "Close_date", "SystemDate"};
        // Because columns is a set of policy columns, this count only matches when every other
        // policy column is one of the nine listed. A schema column added without a field or an
        // exclusion fails here.
        QCOMPARE(columns.size() + notFromTheWindow.size(), Columns::policy().size());
    }

    void conversionsOfASave()
    {
        // true saves as a new contract, which always writes P_status and, in this mode, the card
        // rows.
        const Result<ContractWrite> write = PrepareContractSave(filledForm(), true);
        QVERIFY(write);
        const PolicyValues &row = write->policy;
        QCOMPARE(row.value("fee_one"), QVariant(5.0));   // leading number of "5%"
        QCOMPARE(row.value("plub"), QVariant(0.0));      // an empty box
        QVERIFY(!row.columns.contains("fee_one_value")); // empty: not written
        QCOMPARE(row.value("service_one_value"), QVariant(100.0));
        QVERIFY(!row.columns.contains("TAX_Type")); // no option chosen
        QCOMPARE(row.value("P_status"), QVariant(1));
        QCOMPARE(row.value("fee_one_add"), QVariant(1));
        QCOMPARE(row.value("asset_show"), QVariant(0));
        // Dates are written as ISO text, not as QDate.
        QCOMPARE(row.value("Policy_date"), QVariant("2024-03-01"));
        QCOMPARE(row.value("interes_cal"), QVariant("1"));
        QCOMPARE(row.value("K2_name"), QVariant(QString()));
        QVERIFY(!row.value("Word").toString().isNull()); // an empty box is stored as "", not Null
        // In mode 1 the single row falls on First_pay_date and starts with the whole
        // total_payback, 12888, as its balance.
        QCOMPARE(write->cardRows.size(), 1u);
        QCOMPARE(write->cardRows.front().plan_date, QDate(2024, 3, 31));
        QCOMPARE(write->cardRows.front().balance2, 12888.0);

        ContractForm withTax = filledForm();
        withTax.TAX_Type = 3;
        withTax.interes_cal = "4";
        const Result<ContractWrite> schedule = PrepareContractSave(withTax, true);
        // The tax option is written as text, so option 3 becomes "3".
        QCOMPARE(schedule->policy.value("TAX_Type"), QVariant("3"));
        QCOMPARE(schedule->cardRows.size(), 12u);
        // The same form saved as an edit writes no card rows, so editing never rebuilds a card.
        QVERIFY(PrepareContractSave(withTax, false)->cardRows.empty());
    }

    // An edit that keeps a closed contract closed leaves its open flag as stored; every other save
    // writes the contract open, a new one always.
    void keepingAClosedContractClosed()
    {
        ContractForm form = filledForm();
        form.keepClosed = true;
        // keepClosed only matters on an edit; a new contract ignores it and is written open.
        QVERIFY(!PrepareContractSave(form, false)->policy.columns.contains("P_status"));
        QCOMPARE(PrepareContractSave(form, true)->policy.value("P_status"), QVariant(1));
        form.keepClosed = false;
        QCOMPARE(PrepareContractSave(form, false)->policy.value("P_status"), QVariant(1));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // The trailing space is part of the message and is compared exactly.
        const QString required = u"กรุณาใส่ข้อมูลที่จำเป็น "_qs;
        QTest::newRow("amount requested empty") << "ku_request" << "" << "ku_request" << required;
        // For ku_request, text with no leading number, such as "0.00" or a word, counts as missing
        // and gets the required message. By contrast, "12abc" further down gets the number
        // message.
        QTest::newRow("amount requested 0.00") << "ku_request" << "0.00" << "ku_request" << required;
        QTest::newRow("amount requested a word") << "ku_request" << u"หนึ่งหมื่น"_qs << "ku_request" << required;
        QTest::newRow("instalments 0") << "pay_no" << "0" << "pay_no" << required;
        QTest::newRow("instalment empty") << "ppp" << "" << "ppp" << required;
        QTest::newRow("months 0") << "total_month" << "0" << "total_month" << required;
        QTest::newRow("no borrower") << "Ku_code" << "" << "Ku_code" << required;
        QTest::newRow("borrower without a name")
            << "Ku_name" << "  " << "Ku_name"
            << u"ช่อง ชื่อผู้กู้ ว่างอยู่ สัญญาต้องมีชื่อผู้กู้ จึงยังไม่ได้จัดเก็บ กรุณาใส่ชื่อลูกค้ารหัส 17 ในหน้าจอลูกค้าแล้วจัดเก็บ"
               u" จากนั้นเลือกผู้กู้อีกครั้งด้วยปุ่ม \"หา\" หรือ \"ค้นหาเพื่อมาใส่\""_qs;
        // A thousands separator makes Amount unreadable as a number, unlike fee_one, where a
        // trailing "%" is dropped.
        QTest::newRow("amount lent with a comma") << "Amount" << "10,000" << "Amount" << u"กรุณาใส่ตัวเลขในช่อง ยอดปล่อยกู้"_qs;
        QTest::newRow("rate empty") << "Interest_rate" << "" << "Interest_rate" << u"กรุณาใส่ตัวเลขในช่อง อัตราดอกเบี้ย"_qs;
        QTest::newRow("fee amount a word") << "fee_one_value" << "abc" << "fee_one_value"
                                           << u"กรุณาใส่ตัวเลขในช่อง ค่า ธน.จ่ายครั้งเดียว"_qs;
        QTest::newRow("amount requested 12abc") << "ku_request" << "12abc" << "ku_request" << u"กรุณาใส่ตัวเลขในช่อง ยอดขอกู้"_qs;
        // Modes outside 0 to 4 are refused with the mode itself as the code.
        QTest::newRow("mode 5") << "interes_cal" << "5" << "interes_cal" << u"แบบการคำนวนดอกไม่ถูกต้อง (0-4 เท่านั้น) "_qs;
    }
    void refusals()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        ContractForm f = filledForm();
        // The mode is a member of its own rather than an entry in texts, so its row is routed
        // here.
        if (column == "interes_cal")
            f.interes_cal = text;
        else
            f.texts[column] = text;
        const Result<ContractWrite> write = PrepareContractSave(f, true);
        QVERIFY(!write);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QCOMPARE(write.refusal().code, code);
        QCOMPARE(write.refusal().message, message);
    }

    // Only the first missing box is reported; a blank before a number and a blank code pass.
    void requiredBoxesInTheirOrder()
    {
        ContractForm f = filledForm();
        // Both boxes are missing, yet pay_no is reported. That means pay_no is checked before ppp,
        // and checking stops at the first failure.
        f.texts["ppp"] = "";
        f.texts["pay_no"] = "abc";
        QCOMPARE(PrepareContractSave(f, true).refusal().code, QStringLiteral("pay_no"));
        f = filledForm();
        // A leading blank still reads as 1500, and a code of only blanks is not refused the way an
        // empty one is.
        f.texts["ku_request"] = " 1500";
        f.texts["Ku_code"] = " ";
        QVERIFY(PrepareContractSave(f, true));
        // Fractions are allowed in amounts; only counts must be whole.
        f.texts["ku_request"] = "0.5";
        QVERIFY(PrepareContractSave(f, true));
    }

    // A part of an instalment is refused, new or edited (the instalment was worked out on it and
    // the card has whole rows only); so are negative amounts and more instalments than a payment
    // can number.
    void countsAreWholeAndAmountsNotNegative_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("half an instalment") << "pay_no" << "0.5" << u"กรุณาใส่จำนวนเต็มในช่อง จำนวนงวด"_qs;
        // 32767 is the largest signed 16-bit value, so 32768 instalments is the first count
        // refused.
        QTest::newRow("more instalments than a payment can number")
            << "pay_no" << "32768" << u"กรุณาใส่จำนวนไม่เกิน 32767 ในช่อง จำนวนงวด"_qs;
        QTest::newRow("negative instalments") << "pay_no" << "-12" << u"กรุณาใส่จำนวนมากกว่า 0 ในช่อง จำนวนงวด"_qs;
        QTest::newRow("negative request") << "ku_request" << "-1500" << u"กรุณาใส่จำนวนมากกว่า 0 ในช่อง ยอดขอกู้"_qs;
        QTest::newRow("negative amount lent") << "Amount" << "-1" << u"กรุณาใส่จำนวนมากกว่า 0 ในช่อง ยอดปล่อยกู้"_qs;
        QTest::newRow("negative instalment") << "ppp" << "-100" << u"กรุณาใส่จำนวนมากกว่า 0 ในช่อง คืนงวดละ/งวดชำระ"_qs;
        QTest::newRow("negative months") << "total_month" << "-1" << u"กรุณาใส่จำนวนมากกว่า 0 ในช่อง จำนวนเดือน"_qs;
    }
    void countsAreWholeAndAmountsNotNegative()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        ContractForm f = filledForm();
        // Mode 4 builds a row per instalment, so these rows exercise the schedule path.
        f.interes_cal = "4";
        f.texts[column] = typed;
        // The same refusal applies whether the contract is new or edited.
        for (bool newContract : {true, false}) {
            const Result<ContractWrite> write = PrepareContractSave(f, newContract);
            QVERIFY(!write);
            QTEST(write.refusal().message, "message");
            QCOMPARE(write.refusal().code, column);
        }
    }

    // Each row gives the number as shown, the counter it was shown with, and the counter at save
    // time. For example, "57-11-01-0999" shown with 999 and saved at 1000 becomes "57-11-01-1000",
    // and "A05" shown with 5 becomes "A06" at 6. "MY-1" does not end in the shown counter 5, so it
    // is stored as typed.
    void renumbering_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("shownCounter");
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<QString>("stored");
        QTest::newRow("same counter") << "57-11-01-0123" << 123LL << 123LL << "57-11-01-0123";
        QTest::newRow("next") << "57-11-01-0123" << 123LL << 124LL << "57-11-01-0124";
        QTest::newRow("to four digits") << "57-11-01-0999" << 999LL << 1000LL << "57-11-01-1000";
        QTest::newRow("own number with prefix") << "A05" << 5LL << 6LL << "A06";
        QTest::newRow("typed by the user") << "MY-1" << 5LL << 6LL << "MY-1";
    }
    void renumbering()
    {
        QFETCH(QString, shown);
        QFETCH(qint64, shownCounter);
        QFETCH(qint64, counter);
        QFETCH(QString, stored);
        QCOMPARE(RenumberedText(shown, shownCounter, counter), stored);
    }

    // Values are rounded to eight decimals, half away from zero. The leading zero and trailing
    // zeros are dropped, but the point is always kept. For example, 9.999999999 rounds to
    // 10.00000000 and shows as "10.", and 0 shows as ".".
    void rateBoxText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 0.5 << ".5";
        QTest::newRow("whole") << 12.0 << "12.";
        QTest::newRow("zero") << 0.0 << ".";
        QTest::newRow("eight decimals") << 0.0833333333 << ".08333333";
        QTest::newRow("rounded up") << 1234.123456789 << "1234.12345679";
        QTest::newRow("carry into the whole part") << 9.999999999 << "10.";
        QTest::newRow("negative") << -0.25 << "-.25";
        QTest::newRow("half away from zero") << 0.000000005 << ".00000001";
    }
    void rateBoxText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(RateBoxText(value), text);
    }

    void storedCalculator_data()
    {
        QTest::addColumn<QString>("calUse");
        QTest::addColumn<int>("calculator"); // -1 none, -2 refused
        // cal_use 1 to 3 map to calculator 0 to 2, and "2.0" reads as 2. A value of 4 or an empty
        // box gives no calculator, while a non-number is refused.
        QTest::newRow("1") << "1" << 0;
        QTest::newRow("3") << "3" << 2;
        QTest::newRow("2.0") << "2.0" << 1;
        QTest::newRow("4") << "4" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("word") << "x" << -2;
    }
    void storedCalculator()
    {
        QFETCH(QString, calUse);
        QFETCH(int, calculator);
        const auto stored = StoredCalculatorOf(calUse);
        QCOMPARE(stored.ok(), calculator != -2);
        // The calculator is only compared when the result is not a refusal.
        if (stored)
            QCOMPARE(stored.value() ? int(stored.value()->calculator) : -1, calculator);
    }
};

// No window is opened here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestContractForm)
#include "tst_contractform.moc"
