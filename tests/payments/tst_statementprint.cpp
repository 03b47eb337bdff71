/*
 * Checks StatementPrint::of, which turns a statement kind, a start and end date and the
 * minimum-payment box text into what the statement buttons send the report engine: a report file
 * name, a selection formula and three formula lines. The data rows cover how the box text is read
 * as a number and which file and selection each kind picks. A separate slot checks that a number
 * too large for a double throws Failure.
 */
#include "payments/statementprint.h"

#include "common/failure.h"

#include <QTest>

using namespace vonu;

// Registered so Kind can serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(StatementPrint::Kind)

// What the statement buttons hand the report engine.
class TestStatementPrint : public QObject
{
    Q_OBJECT

private slots:
    void formulas_data()
    {
        QTest::addColumn<QString>("minPay");
        QTest::addColumn<QString>("formula");
        QTest::newRow("whole") << "10" << "min_pay = 10";
        QTest::newRow("fraction") << "2.5" << "min_pay = 2.5";
        // Only the leading number is kept, so '3 %' gives 3. Text with no leading number, and an
        // empty box, give 0 rather than failing.
        QTest::newRow("leading number") << "3 %" << "min_pay = 3";
        QTest::newRow("not a number") << "abc" << "min_pay = 0";
        QTest::newRow("empty") << "" << "min_pay = 0";
    }
    void formulas()
    {
        QFETCH(QString, minPay);
        QFETCH(QString, formula);
        const StatementPrint p =
            StatementPrint::of(StatementPrint::Kind::Statements, QDate(2014, 3, 17), QDate(2014, 3, 20), minPay);
        // The dates come out in Thai form with a leading space and the Buddhist-era year (2014 +
        // 543 = 2557). The minimum-payment line is always third.
        QCOMPARE(p.formulas, (QStringList{"s_date = ' 17 มีนาคม 2557'", "e_date = ' 20 มีนาคม 2557'", formula}));
    }

    void fileAndSelection_data()
    {
        QTest::addColumn<StatementPrint::Kind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("selection");
        // Statements and Summary share this selection; only the due-only summary adds the
        // plan_date test against CurrentDate.
        const QString every = "{card.recv_no} = '-' and {policy.P_status} = TRUE and ({policy.Interes_cal} = '1' or "
                              "{policy.Interes_cal} = '2')";
        QTest::newRow("statements") << StatementPrint::Kind::Statements << "Statement.rpt" << every;
        QTest::newRow("summary") << StatementPrint::Kind::Summary << "Statement2.rpt" << every;
        // The double blank after TRUE is part of the expected text, so any spacing change in the
        // builder breaks this row.
        QTest::newRow("summary, due only")
            << StatementPrint::Kind::SummaryDueOnly << "Statement2.rpt"
            << "{card.recv_no} = '-' and {policy.P_status} = TRUE  and {card.plan_date} <= CurrentDate and "
               "({policy.Interes_cal} = '1' or {policy.Interes_cal} = '2')";
    }
    void fileAndSelection()
    {
        QFETCH(StatementPrint::Kind, kind);
        QFETCH(QString, file);
        QFETCH(QString, selection);
        const StatementPrint p = StatementPrint::of(kind, QDate(2014, 3, 17), QDate(2014, 3, 20), "10");
        QCOMPARE(p.reportFileName, file);
        QCOMPARE(p.selectionFormula, selection);
    }

    void minPayBeyondRangeFails()
    {
        // 1e999 reads as a number but overflows a double, and of must throw Failure for it instead
        // of building a formula.
        QVERIFY_THROWS_EXCEPTION(
            Failure, StatementPrint::of(StatementPrint::Kind::Summary, QDate(2014, 3, 17), QDate(2014, 3, 20), "1e999"));
    }
};

QTEST_GUILESS_MAIN(TestStatementPrint)
#include "tst_statementprint.moc"
