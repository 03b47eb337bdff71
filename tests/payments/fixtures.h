/*
 * Builds in-memory contract, card, settings and actor values for the payment rule tests, with no
 * database behind them. Every contract and card row carries the number 03-6701001 and the base
 * date 2024-01-01, so rows from unpaid(), paid() and schedule() match the contract from
 * contract(). paid() differs from unpaid() only in its receipt number. schedule() chains rows so
 * that each row's YodYokMa is the previous row's Balance.
 */
#pragma once

#include "payments/cardrow.h"
#include "payments/paymentactor.h"
#include "payments/paymentsettings.h"
#include "payments/policyrow.h"

#include <QDate>

#include <vector>

// Small contracts and cards for the payment rule tests.
namespace fixtures {

// An employee with every right of the payment window; a supervisor when asked.
inline vonu::PaymentActor cashier(bool supervisor = false)
{
    return {QStringLiteral("อนุญาต"), QStringLiteral("อนุญาต"), supervisor};
}

// Policy_date and last_pay are both 2024-01-01, the same date the card rows give as
// last_cal_after_pay and Lastest_PayDate, so days since the last payment count from there.
inline vonu::PolicyRow contract(const QString &method, const QString &period = QStringLiteral("เดือน"))
{
    vonu::PolicyRow p;
    p.Policy_no = QStringLiteral("03-6701001");
    p.interes_cal = method;
    p.period_pay = period;
    p.TAX_Type = 1;
    p.Policy_date = QDate(2024, 1, 1);
    p.last_pay = QDate(2024, 1, 1);
    p.plub = 20;
    return p;
}

inline vonu::PaymentSettings settings()
{
    vonu::PaymentSettings s;
    s.Ect2_rate = 3;
    s.pre_recv1 = QStringLiteral("RC");
    s.run_recv = 125;
    s.pre_recv2 = QStringLiteral("B");
    s.run_recv2 = 7;
    s.run_VAT = 40;
    return s;
}

inline vonu::CardRow unpaid(int payNo, const QDate &due, double balance)
{
    vonu::CardRow r;
    // The ID is 100 + payNo, so rows of one contract get distinct IDs as long as their pay_no
    // values differ.
    r.ID = 100 + payNo;
    r.Policy_no = QStringLiteral("03-6701001");
    r.pay_no = payNo;
    r.plan_date = due;
    r.YodYokMa = balance;
    r.Balance = balance;
    r.recv_no = vonu::CardRow::UnpaidMark;
    r.last_cal_after_pay = QDate(2024, 1, 1);
    r.Lastest_PayDate = QDate(2024, 1, 1);
    r.Interest = 0;
    r.Fee = 0;
    return r;
}

inline vonu::CardRow paid(int payNo, const QDate &due, double balance)
{
    vonu::CardRow r = unpaid(payNo, due, balance);
    // A receipt number in place of UnpaidMark is the only thing that tells this row from an unpaid
    // one.
    r.recv_no = QStringLiteral("RC") + QString::number(payNo);
    return r;
}

// A method "4" schedule of `count` rows of 1000 principal, 100 interest, 50 fee, monthly.
inline std::vector<vonu::CardRow> schedule(int count, int paidCount)
{
    std::vector<vonu::CardRow> rows;
    // Worked example for count 3: balance starts at 3000, so row 1 has YodYokMa 3000 and Balance
    // 2000, and row 3 has YodYokMa 1000 and Balance 0.
    double balance = 1000.0 * count;
    for (int i = 1; i <= count; ++i) {
        // The row is built with the balance before this instalment, which sets both YodYokMa and
        // Balance to it; Balance is then overwritten below with the amount left after the 1000
        // repaid.
        vonu::CardRow r = i <= paidCount ? paid(i, QDate(2024, 1, 1).addDays(30 * i), balance)
                                         : unpaid(i, QDate(2024, 1, 1).addDays(30 * i), balance);
        r.deduc = 1000;
        r.Interest = 100;
        r.Fee = 50;
        r.Net_pay = 1150;
        // This is what is still owed with interest and fee, counting this row: for count 3, row 1
        // gives 3450 and row 3 gives 1150.
        r.YodYokMa2 = 1150.0 * (count - i + 1);
        balance -= 1000;
        r.Balance = balance;
        rows.push_back(r);
    }
    return rows;
}

} // namespace fixtures
