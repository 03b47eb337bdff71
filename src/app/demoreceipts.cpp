#include "demoreceipts.h"

#include "common/failure.h"
#include "common/numbers.h"
#include "payments/amountsdue.h"
#include "payments/paymenttotals.h"
#include "payments/receiptplan.h"
#include "payments/store/paymentsnapshots.h"

#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace vonu {

namespace {

// Who takes the demo's payments.
const QString Operator = QStringLiteral("admin");

// Days from the due day to the day the borrower pays: mostly on it, some a day early, some a
// day or two late (within the grace days), a few a week late.
int daysFromDue(QRandomGenerator &random)
{
    const int roll = int(random.bounded(100));
    if (roll < 65)
        return 0;
    if (roll < 75)
        return -1;
    if (roll < 92)
        return 1 + int(random.bounded(2));
    return 4 + int(random.bounded(7));
}

// What a borrower of a contract whose principal is typed (methods "0" to "3") pays of it: an even
// share of the amount lent in whole baht, the whole balance at the last instalment.
QString principalShare(const PolicyRow &policy, const CardRow &row)
{
    const double balance = row.YodYokMa.value_or(0.0);
    const double share = policy.pay_no > 0 ? std::ceil(policy.Amount / policy.pay_no) : balance;
    return NumberText(row.pay_no >= policy.pay_no || share >= balance ? balance : share);
}

[[noreturn]] void refused(const PolicyRow &policy, const Refusal &refusal)
{
    throw Failure(QStringLiteral("สัญญาเลขที่ ") + policy.Policy_no + QStringLiteral(": ") + refusal.message);
}

// The plan applied to the card as the posting writes it: the paid row and the later rows take
// the plan's values (each a copy of the stored row with the plan's columns changed), the new row
// its columns with every other one empty, the contract the plan's values.
void apply(DemoCard &card, ReceiptPlan &plan, std::size_t paidIndex, const QDate &day, qint64 &nextId)
{
    card.snapshots.push_back(plan.snapshot);
    if (card.snapshots.size() > std::size_t(PaymentSnapshots::MostPerContract))
        card.snapshots.erase(card.snapshots.begin());
    const qint64 paidId = plan.paidRow.values.ID;
    card.rows[paidIndex] = std::move(plan.paidRow.values);
    std::size_t index = paidIndex;
    for (CardUpdate &later : plan.laterRows) {
        ++index;
        if (index >= card.rows.size() || card.rows[index].ID != later.values.ID)
            throw Failure(QStringLiteral("The demo's card rows are out of order: ") + card.policy.Policy_no);
        card.rows[index] = std::move(later.values);
    }
    if (plan.newRow) {
        plan.newRow->values.ID = nextId++;
        card.rows.push_back(std::move(plan.newRow->values));
    }
    card.policy = std::move(plan.contract.values);
    card.receipts.push_back({day, paidId, int(plan.series)});
}

} // namespace

std::vector<CardRow> DemoCardRows(const std::vector<NewCardRow> &rows, const QString &policyNo, qint64 firstId)
{
    std::vector<CardRow> out;
    out.reserve(rows.size());
    for (const NewCardRow &n : rows) {
        CardRow r;
        r.ID = firstId++;
        r.Policy_no = policyNo;
        r.pay_no = n.pay_no;
        r.plan_date = n.plan_date;
        r.last_cal_after_pay = n.last_cal_after_pay;
        r.Lastest_PayDate = n.Lastest_PayDate;
        r.YodYokMa = n.YodYokMa;
        r.YodYokMa2 = n.YodYokMa2;
        r.deduc = n.deduc;
        r.Interest = n.Interest;
        r.Fee = n.Fee;
        r.Net_pay = n.Net_pay;
        r.Balance = n.Balance;
        r.balance2 = n.balance2;
        r.recv_no = n.recv_no;
        out.push_back(std::move(r));
    }
    return out;
}

void DemoPayer::payDueInstalments(DemoCard &card, const std::vector<PenaltyStep> &steps, quint32 seed, qint64 &nextId) const
{
    const QString method = card.policy.interes_cal;
    // Until an interest run has charged them, their instalments have no interest to take.
    if (method == u"1" || method == u"2")
        return;
    const bool scheduled = method == u"4";
    QRandomGenerator random(seed);
    QDate last = card.policy.Policy_date;
    while (card.policy.P_status) {
        // The instalment due: a schedule's first unpaid row, else the newest row.
        const std::size_t index = scheduled ? card.receipts.size() : card.rows.size() - 1;
        if (index >= card.rows.size())
            return;
        const QDate day = std::max(last, card.rows[index].plan_date.addDays(daysFromDue(random)));
        if (day > m_today)
            return;

        // The payment window on that day: its panel filled, the borrower's payment typed, "Cal".
        AmountsDueInput input;
        input.policy = card.policy;
        input.cards = card.rows;
        input.settings = m_settings;
        if (card.policy.Plub_percent && card.policy.PlubAsTable)
            input.penaltySteps = steps;
        input.cutOffDate = input.receiptDate = input.shownDueDate = input.shownNextDueDate = day;
        input.operatorCode = Operator;
        const Result<AmountsDue> due = ComputeAmountsDue(input);
        if (!due)
            refused(card.policy, due.refusal());
        if (due->nextDueProblem)
            refused(card.policy, *due->nextDueProblem);
        PaymentPanel panel = due->panel;
        if (!scheduled)
            panel.principal = principalShare(card.policy, card.rows[std::size_t(due->rowIndex)]);
        panel.total = TotalText(panel);
        panel.totalWords = TotalWords(panel.total);

        Result<ReceiptPlan> plan = PlanReceipt({.policy = card.policy,
                                                .cards = card.rows,
                                                .paidIndex = due->rowIndex,
                                                .panel = panel,
                                                .today = day,
                                                .operatorCode = Operator,
                                                .supervisor = false});
        if (!plan)
            refused(card.policy, plan.refusal());
        apply(card, plan.value(), std::size_t(due->rowIndex), day, nextId);
        last = day;
    }
}

void PayAll(const DemoPayer &payer, std::vector<DemoContractToPay> &contracts)
{
    std::atomic<std::size_t> next{0};
    std::vector<QString> refusals(contracts.size());
    const auto work = [&] {
        for (std::size_t i; (i = next++) < contracts.size();) {
            DemoContractToPay &c = contracts[i];
            qint64 nextId = qint64(c.card.rows.size()) + 1;
            try {
                payer.payDueInstalments(c.card, *c.steps, c.seed, nextId);
            } catch (const Failure &failure) {
                refusals[i] = failure.message();
            }
        }
    };
    std::vector<std::jthread> helpers;
    for (int i = 1; i < QThread::idealThreadCount(); ++i)
        helpers.emplace_back(work);
    work();
    helpers.clear(); // joined
    for (const QString &refusal : refusals)
        if (!refusal.isEmpty())
            throw Failure(refusal);
}

void ShiftKeys(DemoCard &card, qint64 offset)
{
    for (CardRow &row : card.rows)
        row.ID += offset;
    for (CardRow &row : card.snapshots)
        row.ID += offset;
    for (DemoReceipt &receipt : card.receipts)
        receipt.rowId += offset;
}

} // namespace vonu
