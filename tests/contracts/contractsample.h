#pragma once

#include "common/numbers.h"
#include "contracts/contractform.h"
#include "contracts/contractnumber.h"
#include "contracts/contractterms.h"
#include "contracts/instalmentcalculator.h"
#include "contracts/store/contractstore.h"

#include <QDate>

// A new contract as the window saves it: 10000 baht lent over `instalments` periods of the kind of
// `prefix` in calculation mode `mode`, its figures from CAL 1, numbered from `counter` on
// 13 November 2014 (issue date 1 March 2024), with a borrower and one guarantor.
inline vonu::NewContract sampleContract(const QString &prefix, const QString &mode, qint64 counter, int instalments = 12,
                                        const QString &receiptPrefix = QStringLiteral("A"))
{
    using namespace vonu;
    const ContractPeriod period = *PeriodFromPrefix(prefix);
    const InterestMethod method = *ParseInterestMethod(mode);
    const InstalmentFigures f = *CalculateInstalment(
        Calculator::Cal1,
        {.Amount = 10250, .pay_no = double(instalments), .Interest_rate = 12, .Fee_rate = 1, .mode = method, .period = period});
    const QString number = ContractNumber(QDate(2014, 11, 13), prefix, counter);
    const QString ref = receiptPrefix + CounterText(counter);
    const QDate date(2024, 3, 1);
    ContractForm form;
    form.texts = {{"Policy_no", number},
                  {"Ref_no", ref},
                  {"Amount", "10250"},
                  {"Interest_rate", "12"},
                  {"Fee_rate", "1"},
                  {"plub", "10"},
                  {"Follow_rate", "100"},
                  {"Letter_rate", "50"},
                  {"Notice_rate", "500"},
                  {"Ect1_rate", "0"},
                  {"ect1_detail", u"ค่าอากร"_qs},
                  {"Ect2_detail", u"เชียงใหม่"_qs},
                  {"total_payback", f.total_payback.text},
                  {"fee_one", "2.5%"},
                  {"fee_one_value", "250"},
                  {"service_one", "1%"},
                  {"service_one_value", "100"},
                  {"ku_request", "10000"},
                  {"asset", u"รถจักรยานยนต์ ฮอนด้า"_qs},
                  {"dt_im1", u"โฉนด"_qs},
                  {"ppp", f.ppp.text},
                  {"period_pay", PeriodWord(period)},
                  {"pay_no", QString::number(instalments)},
                  {"total_month", QString::number(instalments)},
                  {"P_note", u"โทรก่อนเก็บเงิน"_qs},
                  {"En_Followup", "clerk"},
                  {"Payan1", u"สมชาย ใจดี"_qs},
                  {"Ku_code", "17"},
                  {"Ku_name", u"นายสมศักดิ์ รักดี"_qs},
                  {"Ku_Fname", u"สมศักดิ์"_qs},
                  {"Ku_Lname", u"รักดี"_qs},
                  {"Ku_age", "41"},
                  {"Ku_ID", "1509901234567"},
                  {"Ku_MP", "053 123456  081 2345678"},
                  {"Ku_address", u"1 ถนนห้วยแก้ว\nเชียงใหม่"_qs},
                  {"K1_code", "18"},
                  {"K1_name", u"นางสมใจ รักดี"_qs},
                  {"Int_Periodly", f.Int_Periodly.text},
                  {"Fee_periodly", f.Fee_periodly.text},
                  {"Int_daily", f.Int_daily.text},
                  {"Fee_daily", f.Fee_daily.text},
                  {"cal_use", f.cal_use}};
    form.ticks = {{"fee_one_add", true}, {"asset_show", true}};
    form.dates = {{"Policy_date", date},
                  {"End_date", date.addDays(30 * instalments)},
                  {"First_pay_date", date.addDays(PeriodStepDays(period))}};
    form.TAX_Type = 1;
    form.interes_cal = mode;
    return {PrepareContractSave(form, true).value(), prefix, QDate(2024, 2, 28), ShownNumbers{counter, number, ref}};
}
