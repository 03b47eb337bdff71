/*
 * Builds the contract data that the tests save. sampleContract takes its instalment figures from
 * CAL 1 for the prefix's period and the given mode, fills a ContractForm with texts, ticks and
 * dates the way the window does, and passes the form through PrepareContractSave. registerParties
 * then puts the policy's coded parties into the customer register. A caller gets the contract from
 * sampleContract, may change its policy columns, runs registerParties on that policy and then
 * hands the contract to a store, as storeContract does.
 */
#pragma once

#include "common/numbers.h"
#include "contracts/contractform.h"
#include "contracts/contractnumber.h"
#include "contracts/contractterms.h"
#include "contracts/instalmentcalculator.h"
#include "contracts/contractparties.h"
#include "contracts/store/contractstore.h"
#include "common/sqlquery.h"
#include "customers/partylookup.h"
#include "customers/store/customerlookup.h"

#include <QDate>

// A new contract as the window saves it: 10000 baht lent over `instalments` periods of the kind of
// `prefix` in calculation mode `mode`, its figures from CAL 1, numbered from `counter` on
// 13 November 2014 (issue date 1 March 2024), with a borrower and one guarantor.
inline vonu::NewContract sampleContract(const QString &prefix, const QString &mode, qint64 counter, int instalments = 12,
                                        const QString &receiptPrefix = QStringLiteral("A"))
{
    using namespace vonu;
    // Both results are dereferenced without a check, so the prefix and the mode passed in must be
    // ones these parsers accept.
    const ContractPeriod period = *PeriodFromPrefix(prefix);
    const InterestMethod method = *ParseInterestMethod(mode);
    // Amount 10250 is the 10000 requested plus the 250 fee, which is added because fee_one_add is
    // ticked below; the rates 12 and 1 are the same ones the form's texts carry.
    const InstalmentFigures f = *CalculateInstalment(
        Calculator::Cal1,
        {.Amount = 10250, .pay_no = double(instalments), .Interest_rate = 12, .Fee_rate = 1, .mode = method, .period = period});
    // The number is built from the fixed date, the prefix and the counter, so the same arguments
    // always give the same number.
    const QString number = ContractNumber(QDate(2014, 11, 13), prefix, counter);
    // The reference is the receipt prefix followed by the counter's text.
    const QString ref = receiptPrefix + CounterText(counter);
    const QDate date(2024, 3, 1);
    ContractForm form;
    // The calculated figures go in as their text forms, so the form holds what the window would
    // show.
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
    // The fee_one_add tick is what makes Amount 10250 rather than 10000.
    form.ticks = {{"fee_one_add", true}, {"asset_show", true}};
    // End_date counts 30 days for each instalment whatever the period, while the first due date is
    // one period step after the issue date.
    form.dates = {{"Policy_date", date},
                  {"End_date", date.addDays(30 * instalments)},
                  {"First_pay_date", date.addDays(PeriodStepDays(period))}};
    form.TAX_Type = 1;
    form.interes_cal = mode;
    // The counter, number and reference are passed again as the numbers shown on screen.
    return {PrepareContractSave(form, true).value(), prefix, QDate(2024, 2, 28), ShownNumbers{counter, number, ref}};
}

// The register holds each party of `policy` that carries a code as that customer, as a lookup
// would have filled it: a customer is added under the party's code unless one with its names and
// citizen ID is there. The borrower's name line follows his first name and surname when these
// were changed alone.
inline void registerParties(vonu::PolicyValues &policy, const QSqlDatabase &customers)
{
    using namespace vonu;
    // Reads a policy column as text by name, so ContractParty::of can take each party's fields
    // from the policy.
    const auto column = [&policy](const QString &name) { return policy.value(name).toString(); };
    for (int index = 0; index < 3; ++index) {
        ContractParty party = ContractParty::of(index, column);
        // A party without a code is never registered.
        if (party.code.isEmpty())
            continue;
        QString prefix, name = party.nameLine, surname;
        if (index == 0) {
            const QString line = party.nameLine;
            name = party.firstName;
            surname = party.lastName;
            // section returns the text before the first name, e.g. "นาย" from "นายสมศักดิ์ รักดี";
            // when the first name does not occur, it returns the whole line.
            prefix = line.section(name, 0, 0);
            // When the line does not equal prefix, first name and surname (spaces ignored), the
            // line is rebuilt with "นาย" and written back to Ku_name, so the policy agrees with
            // the register row.
            if (prefix == line || QString(line).remove(u' ') != QString(prefix + name + surname).remove(u' ')) {
                prefix = QStringLiteral("นาย");
                party.nameLine = prefix + name + u' ' + surname;
                policy.values[policy.columns.indexOf(QStringLiteral("Ku_name"))] = party.nameLine;
            }
        }
        // Collects every customer already stored under this code; when the check refuses, the
        // insert is skipped.
        std::vector<PartyDetails> withCode;
        for (const CustomerRow &row : CustomerLookup::withCode(customers, party.code))
            withCode.push_back(LookedUpParty(row));
        if (!CheckContractParty(party, withCode))
            continue;
        // For parties other than the first, prefix and surname stay empty and C_name takes the
        // whole name line.
        execSql(customers, "INSERT INTO Customer (C_code, C_prename, C_name, C_Sname, C_ID) VALUES (?, ?, ?, ?, ?)",
                {party.code, prefix, name, surname, party.citizenId});
    }
}
