#pragma once

#include "contractterms.h"
#include "common/failure.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vonu {

// The values of a new contract that its first card rows are made from (the values of the boxes).
struct CardInput
{
    QString Policy_no = {};
    double Amount = 0; // amount lent
    double ppp = 0;    // instalment
    double pay_no = 0; // number of instalments
    double total_payback = 0;
    double Int_Periodly = 0; // interest per instalment
    double Fee_periodly = 0; // fee per instalment
    QDate Policy_date = {};
    QDate First_pay_date = {}; // the opening row's due date
    ContractPeriod period = ContractPeriod::Monthly;
    InterestMethod mode; // named at every call: no mode is assumed
};

// One `card` row as created with a new contract; the columns the payment window fills later
// are not here. Amounts carry no rounding of any kind.
struct NewCardRow
{
    QString Policy_no;
    int pay_no = 1;
    QDate plan_date;
    QDate last_cal_after_pay;    // the contract date
    QDate Lastest_PayDate;       // the contract date
    double YodYokMa = 0;         // principal brought into the row
    double YodYokMa2 = 0;        // principal and interest brought into the row
    std::optional<double> deduc; // full schedule only
    std::optional<double> Interest;
    std::optional<double> Fee;
    std::optional<double> Net_pay;
    double Balance = 0;
    double balance2 = 0;
    QString recv_no = QStringLiteral("-");
};

// The rows of a new contract: for mode "4" the full schedule, one row per whole instalment,
// due one period step after another from the contract date (the first due date is not used);
// for the other modes one opening row due on the first due date.
// Refuses a schedule without a row (fewer than one instalment) with "จำนวนงวดเป็น 0 ไม่ได้", and
// one whose last due date is beyond the storable years with DateRangeRefusal(); throws Failure("Overflow") for more instalments
// than a 32-bit count.
Result<std::vector<NewCardRow>> NewContractCardRows(const CardInput &input);

} // namespace vonu
