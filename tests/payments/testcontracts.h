#pragma once

#include "common/dates.h"
#include "common/sqlquery.h"
#include "payments/amountsdue.h"
#include "payments/paymenttotals.h"
#include "payments/receiptplan.h"
#include "payments/store/paymentstore.h"

#include <QSqlDatabase>

#include <vector>

// Contracts and payments for the payment window and posting tests.
namespace testcontracts {

inline QString letterOf(const QString &period)
{
    return period == u"วัน" ? "D" : period == u"สัปดาห์" ? "W" : "M";
}

// Contract T-<method>-<D|W|M> of 10,000 baht: borrower "ทดสอบ แบบ<method>", citizen ID
// 31000000000<method><letter>, penalty from the step table for methods "1" and "2", else 20 baht
// a day. Its instalment fell due ten days before `today`; interest was last paid forty days
// before. Method "4" has a schedule of three rows, the first paid; the others one unpaid row.
// Every instalment brings forward 50 interest, 20 fee, 10 penalty and 5 follow-up charge.
inline void addContract(const QSqlDatabase &db, const QString &method, const QString &period, const QDate &today)
{
    using vonu::IsoDate;
    const QString letter = letterOf(period);
    const QString number = "T-" + method + "-" + letter;
    const bool flat = method == u"0" || method == u"1" || method == u"4";
    const bool table = method == u"1" || method == u"2";
    vonu::execSql(db,
                  "INSERT INTO Policy (Policy_no, Ref_no, Amount, P_status, interes_cal, period_pay, TAX_Type, Int_daily,"
                  " Fee_daily, Int_Periodly, Fee_periodly, plub, Plub_percent, PlubAsTable, Policy_date, End_date, last_pay,"
                  " Ku_ID, Ku_Fname, Ku_Lname, Ku_name, total_month, pay_no, ppp, Company_name, address1)"
                  " VALUES (?, ?, 10000, 1, ?, ?, '1', ?, ?, 400, 100, ?, ?, ?, ?, ?, ?, ?, 'ทดสอบ', ?, ?, 12, 3, 3500,"
                  " 'บริษัท เงินดี จำกัด', '12 ถนนนิมมานเหมินท์ เชียงใหม่')",
                  {number, QString("R" + number), method, period, flat ? 12.5 : 0.0547945, flat ? 3.5 : 0.01, table ? 0.0 : 20.0,
                   table ? 1 : 0, table ? 1 : 0, IsoDate(today.addDays(-100)), IsoDate(today.addDays(300)),
                   IsoDate(today.addDays(-40)), QString("31000000000" + method + letter), QString("แบบ" + method),
                   QString("นายทดสอบ แบบ" + method)});
    const QString lastPaid = IsoDate(today.addDays(-40));
    if (method == u"4") {
        for (int i = 1; i <= 3; ++i)
            vonu::execSql(db,
                          "INSERT INTO card (Policy_no, pay_no, plan_date, YodYokMa, YodYokMa2, deduc, Interest, Fee,"
                          " Balance, recv_no, last_cal_after_pay, Lastest_PayDate, int_yokma, fee_yokma, plub_yokma,"
                          " follow_yokma, ton_yokma, point_config)"
                          " VALUES (?, ?, ?, ?, ?, 3000, 400, 100, ?, ?, ?, ?, 50, 20, 10, 5, 0, '1')",
                          {number, i, IsoDate(today.addDays(-10 + 30 * (i - 2))), 12000 - 3000 * i, 14000 - 3500 * i,
                           9000 - 3000 * i, i == 1 ? "RC9" : "-", lastPaid, lastPaid});
        return;
    }
    vonu::execSql(db,
                  "INSERT INTO card (Policy_no, pay_no, plan_date, YodYokMa, YodYokMa2, Interest, Fee, Balance, recv_no,"
                  " last_cal_after_pay, Lastest_PayDate, int_yokma, fee_yokma, plub_yokma, follow_yokma, ton_yokma,"
                  " point_config) VALUES (?, 1, ?, 10000, 11000, 150, 40, 10000, '-', ?, ?, 50, 20, 10, 5, 0, '1')",
                  {number, IsoDate(today.addDays(-10)), lastPaid, lastPaid});
}

// Contract T-4-D as addContract makes it, with a daily schedule of `rows` instalments instead,
// none paid: each repays 1,000 baht with 10 interest and 5 fee, and 1,000 more stay owing after
// the last; the first fell due ten days before `today`. The contract number.
inline QString addDailySchedule(const QSqlDatabase &db, int rows, const QDate &today)
{
    addContract(db, "4", "วัน", today);
    const QString number = "T-4-D";
    vonu::execSql(db, "DELETE FROM card WHERE Policy_no = ?", {number});
    QVariantList values;
    for (int i = 1; i <= rows; ++i) {
        const double owed = 1000.0 * (rows - i + 2);
        values << number << i << vonu::IsoDate(today.addDays(i - 11)) << owed << owed + 15 << owed - 1000
               << vonu::IsoDate(today.addDays(-40));
    }
    vonu::execSql(db,
                  vonu::SqlStatement::withRows("INSERT INTO card (Policy_no, pay_no, plan_date, YodYokMa, YodYokMa2, deduc,"
                                               " Interest, Fee, Balance, recv_no, last_cal_after_pay, int_yokma, fee_yokma,"
                                               " plub_yokma, follow_yokma, ton_yokma, point_config) VALUES ",
                                               "(?, ?, ?, ?, ?, 1000, 10, 5, ?, '-', ?, 0, 0, 0, 0, 0, '1')", rows),
                  values);
    return number;
}

// Everything due on the contract's current instalment paid, with `principal` besides (method
// "4": the instalment's own principal): the panel as the user settles it, and the receipt plan.
struct Payment
{
    vonu::PolicyRow policy;
    std::vector<vonu::CardRow> cards;
    vonu::AmountsDue due;
    std::optional<vonu::ReceiptPlan> plan;
    std::optional<vonu::Refusal> refused;
};

inline Payment planPayment(const QSqlDatabase &db, const QString &policyNo, const QDate &today, const QString &principal = {})
{
    const vonu::PaymentStore store(db);
    Payment out;
    out.policy = *store.contract(policyNo);
    out.cards = store.cards(policyNo);
    vonu::AmountsDueInput in;
    in.policy = out.policy;
    in.cards = out.cards;
    in.settings = store.settings();
    in.penaltySteps = store.penaltySteps(out.policy.interes_cal, out.policy.period_pay);
    in.cutOffDate = in.receiptDate = today;
    in.operatorCode = "E01";
    const vonu::Result<vonu::AmountsDue> due = vonu::ComputeAmountsDue(in);
    if (!due) {
        out.refused = due.refusal();
        return out;
    }
    out.due = *due;
    vonu::PaymentPanel &p = out.due.panel;
    if (!principal.isEmpty())
        p.principal = principal;
    vonu::CarryForward(p);
    p.total = vonu::TotalText(p);
    p.totalWords = vonu::TotalWords(p.total);
    vonu::ReceiptInput receipt{out.policy, out.cards, out.due.rowIndex, p, today, in.operatorCode};
    const vonu::Result<vonu::ReceiptPlan> plan = vonu::PlanReceipt(receipt);
    if (plan)
        out.plan = *plan;
    else
        out.refused = plan.refusal();
    return out;
}

// The contract's card rows, every column as stored, one text per row.
inline QStringList cardText(const QSqlDatabase &db, const QString &policyNo)
{
    QStringList rows;
    for (const vonu::CardRow &r : vonu::PaymentStore(db).cards(policyNo)) {
        QStringList values;
        for (const QString &c : vonu::CardColumns())
            values << vonu::StoredValue(vonu::CardValue(r, c)).toString();
        rows << values.join(u'|');
    }
    return rows;
}

} // namespace testcontracts
