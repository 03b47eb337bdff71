/*
 * Tests SettingsRow, which reads the one config_setting row with column names matched without
 * regard to case and maps code columns to enums, falling back to defaults. It also hands out and
 * advances counter numbers through takeNext. All tests share one database built once in a
 * temporary folder, so each test first sets the columns it reads.
 */
#include "admin/settingsrow.h"

#include "common/failure.h"
#include "common/sqlquery.h"
#include "support/newloandb.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

class TestSettingsRow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;

private slots:
    void initTestCase() { m_db = newLoanDatabase(m_dir.filePath("koo.mdb"), "loan"); }
    void cleanupTestCase()
    {
        // Drops the test's own handle before Database::closeAll, so no copy of the connection is
        // still held when connections close.
        m_db = QSqlDatabase();
        Database::closeAll();
    }

    void columnsAreFoundWithoutRegardToCase()
    {
        execSql(m_db, "UPDATE config_setting SET com_kon = 1, Int_Cal_Daily = '2', Pre_Recv1 = 'R'");
        const auto row = SettingsRow::load(m_db);
        QVERIFY(row);
        // Com_Kon, int_cal_daily and pre_recv1 each find a column whose stored name is spelled in
        // another case.
        QVERIFY(row->flag("Com_Kon"));
        QCOMPARE(row->text("int_cal_daily"), QString("2"));
        QCOMPARE(row->text("pre_recv1"), QString("R"));
        QCOMPARE(row->interestMethodFor(ContractPeriod::Daily), QString("2"));
        // An unknown column throws Failure instead of giving an empty value.
        QVERIFY_THROWS_EXCEPTION(Failure, row->value("no_such_column"));
    }

    void emptyCodeColumnsFallToTheirDefaults()
    {
        execSql(m_db,
                "UPDATE config_setting SET recv_cfg = NULL, Policy_use = '', Day_Per_Month = NULL, "
                "Cal_Int_Follow = NULL, TAX_Type = NULL");
        const auto row = SettingsRow::load(m_db);
        QCOMPARE(row->receiptCopies(), SettingsRow::ReceiptCopies::SeparateCopies);
        QCOMPARE(row->printedNumber(), SettingsRow::PrintedNumber::OwnNumber);
        QCOMPARE(row->daysPerMonth(), 30.0);
        QVERIFY(!row->flag("Cal_Int_Follow"));
        QCOMPARE(row->text("TAX_Type"), QString());
        // A Day_Per_Month below 1 falls back to 30, while 31 is kept.
        execSql(m_db, "UPDATE config_setting SET Day_Per_Month = -3");
        QCOMPARE(SettingsRow::load(m_db)->daysPerMonth(), 30.0);
        execSql(m_db, "UPDATE config_setting SET Day_Per_Month = 31");
        QCOMPARE(SettingsRow::load(m_db)->daysPerMonth(), 31.0);
    }

    void codes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("systemNumber");
        using C = SettingsRow::ReceiptCopies;
        QTest::newRow("1") << "1" << int(C::OriginalOnly) << true;
        QTest::newRow("2") << "2" << int(C::OriginalAndCopyOnOneSheet) << false;
        QTest::newRow("3") << "3" << int(C::SeparateCopies) << false;
        QTest::newRow("empty") << "" << int(C::SeparateCopies) << false;
        // "1 " with a trailing blank does not match "1", so it takes the defaults.
        QTest::newRow("blank after") << "1 " << int(C::SeparateCopies) << false;
    }
    void codes()
    {
        QFETCH(QString, code);
        QFETCH(int, copies);
        QFETCH(bool, systemNumber);
        QCOMPARE(int(SettingsRow::receiptCopiesOf(code)), copies);
        QCOMPARE(SettingsRow::printedNumberOf(code) == SettingsRow::PrintedNumber::SystemNumber, systemNumber);
    }

    void takeNextReturnsTheCounterAndStoresTheNext()
    {
        execSql(m_db, "UPDATE config_setting SET Run_Policy = 7");
        // takeNext returns the stored value 7 and stores 8; its column name is also matched
        // without regard to case.
        QCOMPARE(SettingsRow::takeNext(m_db, "run_policy"), 7);
        QCOMPARE(SettingsRow::load(m_db)->number("Run_Policy"), 8.0);
        execSql(m_db, "UPDATE config_setting SET Run_VAT = NULL");
        // A NULL counter hands out 1 first.
        QCOMPARE(SettingsRow::takeNext(m_db, "Run_VAT"), 1);
        QCOMPARE(SettingsRow::takeNext(m_db, "Run_VAT"), 2);
        if (testsOnServer()) // the server's number column holds no text
            return;
        // An empty text counter also starts at 1.
        execSql(m_db, "UPDATE config_setting SET Run_Recv2 = ''");
        QCOMPARE(SettingsRow::takeNext(m_db, "Run_Recv2"), 1);
        QCOMPARE(SettingsRow::takeNext(m_db, "Run_Recv2"), 2);
    }

    void aNumberTakenInARolledBackTransactionIsNotLost()
    {
        execSql(m_db, "UPDATE config_setting SET Run_Recv = 100");
        {
            // The transaction leaves scope without a commit. The counter's step is undone with it,
            // so the next call returns 100 again.
            Transaction transaction(m_db);
            QCOMPARE(SettingsRow::takeNext(m_db, "Run_Recv"), 100);
        }
        QCOMPARE(SettingsRow::takeNext(m_db, "Run_Recv"), 100);
    }

    void takeNextRefusesOtherColumnsAndAMissingRow()
    {
        // Only counter columns are accepted, and a name carrying SQL text is refused.
        QVERIFY_THROWS_EXCEPTION(Failure, SettingsRow::takeNext(m_db, "company_name"));
        QVERIFY_THROWS_EXCEPTION(Failure, SettingsRow::takeNext(m_db, "Run_Recv = 0; --"));
        execSql(m_db, "DELETE FROM config_setting");
        QVERIFY(!SettingsRow::load(m_db));
        QVERIFY_THROWS_EXCEPTION(Failure, SettingsRow::takeNext(m_db, "Run_Recv"));
        // Puts a row back so the shared database again holds one.
        execSql(m_db, "INSERT INTO config_setting (Run_Recv) VALUES (1)");
    }
};

QTEST_GUILESS_MAIN(TestSettingsRow)
#include "tst_settingsrow.moc"
