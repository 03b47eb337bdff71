/*
 * Checks that ContractSettingsStore::load maps the single config_setting row of a loan database
 * onto ContractSettings. It covers the defaults of a freshly created row, each column reaching its
 * own field, and a Failure when the row is missing. Each test creates its own database file in a
 * temporary directory and removes it in cleanup.
 */
#include "support/newloandb.h"

#include "common/sqlquery.h"
#include "contracts/store/contractsettingsstore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

class TestContractSettingsStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;

private slots:
    void init() { m_db = newLoanDatabase(m_dir.filePath("koo.mdb"), "settings"); }
    void cleanup()
    {
        // The handle is released before closeAll, so the connection can close and the file can be
        // deleted.
        m_db = QSqlDatabase();
        Database::closeAll();
        QFile::remove(m_dir.filePath("koo.mdb"));
    }

    void aNewSettingsRowGivesTheDefaults()
    {
        // A freshly created row yields counter 1, an empty monthly mode, unset optional fee,
        // service and day count, and a zero rate.
        const ContractSettings s = ContractSettingsStore::load(m_db);
        QCOMPARE(s.Run_Policy, 1);
        QCOMPARE(s.int_cal_monthly, QString());
        QVERIFY(!s.fee_one && !s.service_one && !s.Day_Per_Month);
        QCOMPARE(s.B_interest_rate, 0.0);
        QVERIFY(!s.PlubAsTable);
    }

    void everyColumnReachesItsSetting()
    {
        // Each column gets a distinct value, so a column read into the wrong field shows up.
        // Column and field names differ in case (Int_Cal_Monthly vs int_cal_monthly).
        execSql(m_db,
                "UPDATE config_setting SET Int_Cal_Daily = '0', Int_Cal_Weekly = '3', Int_Cal_Monthly = '4',"
                " Run_Policy = 123, Run_Policy2 = 7, Run_Policy3 = 1234, TAX_Type = '2', Pre_Recv2 = 'B',"
                " F_interest_rate = 18, B_Fee_rate = 0.5, fee_one = 2.5, service_one = 0, fee_one_add = 1,"
                " PlubAsTable_Finance = 1, P_Plub_weekly_Bank = 21, F_Plub_monthly_rate = 10,"
                " payan_pim = 'วิไล', Ect1_detail = 'ค่าอากร', ect3_detail = 'นายมานะ', Day_Per_Month = 25");
        const ContractSettings s = ContractSettingsStore::load(m_db);
        // Joining the three mode strings checks all of them in one compare: "0", "3" and "4", in
        // that order.
        QCOMPARE(s.int_cal_daily + s.int_cal_weekly + s.int_cal_monthly, QStringLiteral("034"));
        QCOMPARE(s.Run_Policy, 123);
        QCOMPARE(s.Run_Policy2, 7);
        QCOMPARE(s.Run_Policy3, 1234);
        QCOMPARE(s.TAX_Type, QStringLiteral("2"));
        QCOMPARE(s.pre_recv2, QStringLiteral("B"));
        QCOMPARE(s.F_Interest_rate, 18.0);
        QCOMPARE(s.B_Fee_rate, 0.5);
        QCOMPARE(s.fee_one, std::optional<double>(2.5));
        // A stored 0 comes back as a set optional holding 0, not as an unset one.
        QCOMPARE(s.service_one, std::optional<double>(0)); // 0 is a value: "0%"
        // fee_one_add written as 1 reads true; service_one_add, not set in the update, reads
        // false.
        QVERIFY(s.fee_one_add && !s.service_one_add);
        QVERIFY(s.PlubAsTable_Finance && !s.PlubAsTable);
        QCOMPARE(s.P_Plub_Weekly_Bank, 21.0);
        QCOMPARE(s.F_Plub_monthly_rate, 10.0);
        QCOMPARE(s.payan_pim, QStringLiteral("วิไล"));
        QCOMPARE(s.ect1_detail, QStringLiteral("ค่าอากร"));
        QCOMPARE(s.Ect3_detail, QStringLiteral("นายมานะ"));
        QCOMPARE(s.Day_Per_Month, std::optional<double>(25));
    }

    void noSettingsRowIsAFailure()
    {
        execSql(m_db, "DELETE FROM config_setting");
        // With no row, load throws instead of falling back to defaults.
        QVERIFY_THROWS_EXCEPTION(Failure, ContractSettingsStore::load(m_db));
    }
};

QTEST_GUILESS_MAIN(TestContractSettingsStore)
#include "tst_contractsettingsstore.moc"
