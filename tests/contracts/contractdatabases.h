#pragma once

#include "app/datafolder.h"
#include "common/database.h"
#include "common/failure.h"
#include "common/sqlquery.h"

#include <QTemporaryDir>

// A loan and a customer database in a temporary folder, opened as the shared connections, with
// a settings row a business would have: Finance 12 % a year and 1 % a month, Bank 15 % and 0 %,
// tax type 1 with receipt prefix "A", counters 123 / 5 / 12, witnesses, charges, one-time fees
// of 2.5 % (added to the loan) and 1 %.
class ContractDatabases
{
public:
    ContractDatabases()
    {
        const QString loan = m_dir.filePath("koo.mdb"), cust = m_dir.filePath("QXcustomer.mdb");
        const QString error = vonu::DataFolder::createMissingDatabases(loan, cust, m_dir.filePath("ClosedPolicy.mdb"));
        if (!error.isEmpty())
            throw vonu::Failure(error);
        if (vonu::Database::openDatabases(loan, cust))
            throw vonu::Failure(QStringLiteral("cannot open the test databases"));
        vonu::execSql(vonu::Database::loan(),
                      "UPDATE config_setting SET Int_Cal_Daily = '0', Int_Cal_Weekly = '2', Int_Cal_Monthly = '1',"
                      " F_interest_rate = 12, F_Fee_rate = 1, B_interest_rate = 15, B_Fee_rate = 0, TAX_Type = '1',"
                      " Pre_Recv1 = 'A', Pre_Recv2 = 'B', Pre_VAT = 'V', Run_Policy = 123, Run_Policy2 = 5, Run_Policy3 = 12,"
                      " payan_one = 'สมชาย ใจดี', payan_two = 'สมหญิง ใจงาม', payan_pim = 'วิไล พิมพ์ดี',"
                      " Follow_rate = 100, Letter_rate = 50, Notice_rate = 500, Ect1_rate = 0, Ect1_detail = 'ค่าใช้จ่ายอื่น',"
                      " Ect2_detail = 'เชียงใหม่', ect3_detail = 'นายมานะ รับมอบ', fee_one = 2.5, fee_one_add = 1,"
                      " service_one = 1, service_one_add = 0, F_Plub_Daily_rate = 5, F_Plub_weekly_rate = 7,"
                      " F_Plub_monthly_rate = 10, B_Plub_Daily_rate = 6, B_Plub_weekly_rate = 8, B_Plub_monthly_rate = 11,"
                      " company_name = 'บริษัท เงินดี จำกัด', address1 = '1 ถนนนิมมาน', address2 = 'เชียงใหม่ 50200'");
    }
    ~ContractDatabases() { vonu::Database::closeAll(); }

    QString folder() const { return m_dir.path(); }
    QString loanPath() const { return m_dir.filePath("koo.mdb"); }

private:
    QTemporaryDir m_dir;
};
