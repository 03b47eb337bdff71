/*
 * Turns a confirmed payment panel into a plan of writes without performing any of them. The plan
 * holds the paid card row's update, the contract row's update, and either updates to later
 * schedule rows or one new unpaid row, along with the texts the receipt shows. Each write carries
 * its own column list. PlanReceipt checks the panel first, then builds the paid row and the
 * contract update, and hands off to rollScheduled for method "4" or rollOpenEnded otherwise.
 * SetReceiptNumber stores the issued number afterwards, and CardAfterReceipt applies the plan to
 * an in-memory copy of the card.
 */
#include "receiptplan.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "payments/paymentmessages.h"
#include "payments/paymenttotals.h"

namespace vonu {

namespace {

double n(const QString &box)
{
    return LeadingNumber(box);
}

// A column without a value stays without a value instead of becoming -b.
std::optional<double> minus(const std::optional<double> &a, double b)
{
    return a ? std::optional<double>(*a - b) : std::nullopt;
}

// These are the columns sent with the paid-row update. They match, one for one, the 34 fields
// paidRowAfter assigns.
const QStringList &paidColumns()
{
    static const QStringList list = {QStringLiteral("last_cal_after_pay"),
                                     QStringLiteral("pay_date"),
                                     QStringLiteral("Lastest_PayDate"),
                                     QStringLiteral("pay_no"),
                                     QStringLiteral("EN_recv"),
                                     QStringLiteral("deduc"),
                                     QStringLiteral("Interest"),
                                     QStringLiteral("Fee"),
                                     QStringLiteral("plub"),
                                     QStringLiteral("ton_yokma"),
                                     QStringLiteral("int_yokma"),
                                     QStringLiteral("fee_yokma"),
                                     QStringLiteral("plub_yokma"),
                                     QStringLiteral("follow_yokma"),
                                     QStringLiteral("ton_fwd"),
                                     QStringLiteral("int_fwd"),
                                     QStringLiteral("fee_fwd"),
                                     QStringLiteral("plub_fwd"),
                                     QStringLiteral("follow_fwd"),
                                     QStringLiteral("Previus_Pay"),
                                     QStringLiteral("Next_Pay"),
                                     QStringLiteral("discount"),
                                     QStringLiteral("Net_pay"),
                                     QStringLiteral("Balance"),
                                     QStringLiteral("balance2"),
                                     QStringLiteral("C_Note"),
                                     QStringLiteral("recv_no"),
                                     QStringLiteral("TodayIs"),
                                     QStringLiteral("SystemDateIs"),
                                     QStringLiteral("wordsay"),
                                     QStringLiteral("pay_type"),
                                     QStringLiteral("bank"),
                                     QStringLiteral("cheq_no"),
                                     QStringLiteral("point_config")};
    return list;
}

// The carried-forward boxes become the next instalment's brought-forward amounts.
void bringForward(CardRow &next, const PaymentPanel &p)
{
    // Signs are kept, so an overpayment carried as -100 becomes a brought-forward credit of -100.
    // NegativeAmount later lets the cashier use that credit.
    next.int_yokma = n(p.intFwd);
    next.fee_yokma = n(p.feeFwd);
    next.plub_yokma = n(p.plubFwd);
    next.ton_yokma = n(p.tonFwd);
    next.follow_yokma = n(p.followFwd);
}

const QStringList broughtColumns = {QStringLiteral("int_yokma"), QStringLiteral("fee_yokma"), QStringLiteral("plub_yokma"),
                                    QStringLiteral("ton_yokma"), QStringLiteral("follow_yokma")};

CardRow paidRowAfter(const ReceiptInput &input, const CardRow &before)
{
    const PaymentPanel &p = input.panel;
    // Starts from the row as loaded, so fields not set below, such as ID, plan_date and YodYokMa,
    // keep their loaded values.
    CardRow r = before;
    r.last_cal_after_pay = p.cutOffDate;
    r.pay_date = p.receiptDate;
    r.Lastest_PayDate = p.interestAhead ? p.receiptDate : p.cutOffDate;
    // The instalment number is the leading number of the payNo box, truncated to int.
    r.pay_no = int(n(p.payNo));
    r.EN_recv = input.operatorCode.isEmpty() ? PaymentText::NoOperator : input.operatorCode;
    r.deduc = n(p.principal);
    r.Interest = n(p.interest);
    r.Fee = n(p.fee);
    r.plub = n(p.penalty);
    r.ton_yokma = n(p.tonYokma);
    r.int_yokma = n(p.intYokma);
    r.fee_yokma = n(p.feeYokma);
    r.plub_yokma = n(p.plubYokma);
    r.follow_yokma = n(p.followYokma);
    r.ton_fwd = n(p.tonFwd);
    r.int_fwd = n(p.intFwd);
    r.fee_fwd = n(p.feeFwd);
    r.plub_fwd = n(p.plubFwd);
    r.follow_fwd = n(p.followFwd);
    r.Previus_Pay = p.previousPay;
    r.Next_Pay = p.nextDueDate;
    r.discount = n(p.discount);
    r.Net_pay = n(p.total);
    // For method "4", the balance is the scheduled YodYokMa less the principal. For other methods,
    // it is the brought-in balance box less the principal; for example, 10000 and 1250 give 8750.
    r.Balance = input.policy.interes_cal == u"4" ? minus(before.YodYokMa, *r.deduc) : n(p.balanceIn) - *r.deduc;
    // Principal, interest and fee all come off the second balance. It stays without a value when
    // YodYokMa2 has none.
    r.balance2 = minus(minus(minus(before.YodYokMa2, *r.deduc), *r.Interest), *r.Fee);
    r.C_Note = p.interestAhead ? p.note + PaymentText::InterestAheadSuffix : p.note;
    // Without a supervisor the receipt number is left empty here.
    r.recv_no = input.supervisor ? p.receiptNo : QString();
    r.TodayIs = p.receiptDate;
    r.SystemDateIs = input.today;
    r.wordsay = TotalWords(p.total);
    r.pay_type = p.payKind;
    r.bank = p.bank;
    r.cheq_no = p.chequeNo;
    r.point_config = QStringLiteral("0");
    return r;
}

// Method "4": the schedule exists; the next row takes what is carried forward and every later
// row's balance drops by the principal repaid. After the last row one more row is added.
void rollScheduled(const ReceiptInput &input, ReceiptPlan &plan)
{
    const PaymentPanel &p = input.panel;
    // Method "4" judges the contract paid off by the total, not the principal. For example,
    // balanceIn 5000 and total 5000 give the paid-off text, and no later row or new row is
    // planned.
    if (n(p.balanceIn) - n(p.total) <= 0) {
        plan.nextPayText = PaymentText::ContractPaidOff;
        return;
    }
    plan.nextPayText = ShortDate(p.nextDueDate);
    // PlanReceipt has already checked that paidIndex lies inside the card.
    const std::size_t next = std::size_t(input.paidIndex) + 1;
    if (next < input.cards.size()) {
        // A schedule of hundreds of rows: each row copied once, its column list shared.
        static const QStringList balance = {QStringLiteral("Balance")};
        // Both lists are static, so every update shares the same list instead of building its own.
        static const QStringList broughtAndBalance = broughtColumns + balance;
        const double principal = n(p.principal);
        plan.laterRows.reserve(input.cards.size() - next);
        for (std::size_t i = next; i < input.cards.size(); ++i) {
            const CardRow &row = input.cards[i];
            CardUpdate update{row, i == next ? broughtAndBalance : balance, row.recv_no};
            if (i == next)
                bringForward(update.values, p);
            // Each later row's balance is its own loaded YodYokMa less this payment's principal.
            update.values.Balance = minus(row.YodYokMa, principal);
            plan.laterRows.push_back(std::move(update));
        }
        return;
    }
    const CardRow &paid = plan.paidRow.values;
    const QString &period = input.policy.period_pay;
    // A day period steps 1 day, a week 7, and any other period text 30 days past the paid row's
    // plan date.
    const int step = period == u"วัน" ? 1 : period == u"สัปดาห์" ? 7 : 30;
    CardInsert insert;
    CardRow &r = insert.values;
    r.Policy_no = paid.Policy_no;
    r.pay_no = paid.pay_no + 1;
    r.recv_no = CardRow::UnpaidMark;
    bringForward(r, p);
    r.plan_date = paid.plan_date.addDays(step);
    r.point_config = QStringLiteral("1");
    // The new row carries what is left of the balance plus the penalty and the five
    // brought-forward amounts paid now. For example, balanceIn 3000, total 1000 and penalty 20
    // with the rest 0 give 2020.
    r.YodYokMa = n(p.balanceIn) - n(p.total) + n(p.penalty) + n(p.feeYokma) + n(p.tonYokma) + n(p.intYokma) + n(p.plubYokma)
        + n(p.followYokma);
    r.Balance = r.YodYokMa;
    insert.columns = QStringList{QStringLiteral("Policy_no"), QStringLiteral("pay_no"), QStringLiteral("recv_no")}
        + broughtColumns
        + QStringList{QStringLiteral("plan_date"), QStringLiteral("point_config"), QStringLiteral("YodYokMa"),
                      QStringLiteral("Balance")};
    plan.newRow = insert;
}

// Methods "0" to "3": one unpaid row at a time; a new one is always added, also after the
// payment that closes the contract.
void rollOpenEnded(const ReceiptInput &input, ReceiptPlan &plan)
{
    const PaymentPanel &p = input.panel;
    // Open-ended methods judge the remainder by the principal alone. For example, balanceIn 2000
    // and principal 2000 give the paid-off text, and a new row is still added with balance 0.
    const double remainder = n(p.balanceIn) - n(p.principal);
    plan.nextPayText = remainder <= 0 ? PaymentText::ContractPaidOff : ShortDate(p.nextDueDate);
    CardInsert insert;
    CardRow &r = insert.values;
    r.Policy_no = input.policy.Policy_no;
    r.pay_no = int(n(p.payNo)) + 1;
    r.plan_date = p.nextDueDate;
    r.YodYokMa = remainder;
    r.Balance = remainder;
    r.recv_no = CardRow::UnpaidMark;
    bringForward(r, p);
    r.point_config = QStringLiteral("1");
    r.Lastest_PayDate = p.interestAhead ? p.receiptDate : p.cutOffDate;
    insert.columns = QStringList{QStringLiteral("Policy_no"), QStringLiteral("pay_no"),  QStringLiteral("plan_date"),
                                 QStringLiteral("YodYokMa"),  QStringLiteral("Balance"), QStringLiteral("recv_no")}
        + broughtColumns + QStringList{QStringLiteral("point_config"), QStringLiteral("Lastest_PayDate")};
    plan.paidToCaption = p.paidTo;
    // If interest or fee was paid or carried, the new row's paid-to date becomes the cut-off date.
    // Otherwise it keeps the earlier paid-to caption, parsed back into a date. For example, all
    // four boxes at 0 with paidTo empty leave the date invalid.
    if (n(p.interest) + n(p.fee) + n(p.intFwd) + n(p.feeFwd) > 0) {
        r.last_cal_after_pay = p.cutOffDate;
        plan.paidToCaption = ShortDate(p.cutOffDate);
    } else if (!p.paidTo.isEmpty()) {
        r.last_cal_after_pay = ParseStoredDate(p.paidTo);
    }
    // The column is listed only when there is a date to write.
    if (r.last_cal_after_pay.isValid())
        insert.columns << QStringLiteral("last_cal_after_pay");
    plan.newRow = insert;
}

} // namespace

Result<ReceiptPlan> PlanReceipt(const ReceiptInput &input)
{
    // An index outside the card throws Failure, unlike the panel problems below, which return a
    // Refusal.
    if (input.paidIndex < 0 || std::size_t(input.paidIndex) >= input.cards.size())
        throw Failure(QStringLiteral("No instalment row to post the receipt to"));
    const PaymentPanel &p = input.panel;
    const CardRow &before = input.cards[std::size_t(input.paidIndex)];
    // The order of the checks decides which message the cashier sees first: unreadable text, then
    // negative amounts, then totals, then an already-paid row.
    if (std::optional<Refusal> unreadable = UnreadableAmount(p, &PaymentPanel::total))
        return *unreadable;
    if (std::optional<Refusal> negative = NegativeAmount(p, before))
        return *negative;
    if (!TotalsAgree(p))
        return Refusal{PaymentText::TotalsDisagree, QStringLiteral("totals"), InfoTitle};
    if (!before.isUnpaid())
        return Refusal{PaymentText::AlreadyPaid, QStringLiteral("already-paid"), ErrorTitle};

    const bool scheduled = input.policy.interes_cal == u"4";
    ReceiptPlan plan;
    // The paid-off test matches the roll functions: total for method "4", principal otherwise. For
    // example, balanceIn 5000 and principal 4000 on method "0" give remainder 1000, so the
    // contract stays open.
    const double remainder = n(p.balanceIn) - (scheduled ? n(p.total) : n(p.principal));
    plan.closesContract = remainder <= 0;
    plan.snapshot = before;
    plan.paidRow = CardUpdate{paidRowAfter(input, before), paidColumns(), before.recv_no};
    plan.payNo = plan.paidRow.values.pay_no;
    plan.series = ReceiptSeriesOf(input.policy.TAX_Type);
    // The receipt is printed only for tax types 1 and 2.
    plan.printReceipt = input.policy.TAX_Type == 1 || input.policy.TAX_Type == 2;

    PolicyRow &contract = plan.contract.values;
    contract = input.policy;
    // P_status is always written, and set false only when this payment closes the contract, which
    // also writes Close_date.
    contract.P_status = !plan.closesContract;
    plan.contract.columns << QStringLiteral("P_status");
    if (plan.closesContract) {
        contract.Close_date = p.cutOffDate;
        plan.contract.columns << QStringLiteral("Close_date");
    }
    contract.last_pay = p.cutOffDate;
    contract.SystemDate = input.today;
    plan.contract.columns << QStringLiteral("last_pay") << QStringLiteral("SystemDate");

    if (scheduled)
        rollScheduled(input, plan);
    else
        rollOpenEnded(input, plan);
    return plan;
}

void SetReceiptNumber(ReceiptPlan &plan, const QString &receiptNo)
{
    plan.paidRow.values.recv_no = receiptNo;
}

std::vector<CardRow> CardAfterReceipt(std::span<const CardRow> cards, const ReceiptPlan &plan)
{
    // Works on a copy. Each row whose ID matches the paid row or a later-row update is replaced by
    // that update's values, and the new row, if any, is appended last.
    std::vector<CardRow> rows(cards.begin(), cards.end());
    for (CardRow &row : rows) {
        if (row.ID == plan.paidRow.values.ID)
            row = plan.paidRow.values;
        for (const CardUpdate &later : plan.laterRows)
            if (row.ID == later.values.ID)
                row = later.values;
    }
    if (plan.newRow)
        rows.push_back(plan.newRow->values);
    return rows;
}

} // namespace vonu
