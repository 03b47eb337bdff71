#pragma once

#include "contracts/cardrows.h"
#include "payments/cardrow.h"
#include "payments/paymentsettings.h"
#include "payments/penaltyrule.h"
#include "payments/policyrow.h"

#include <QDate>

#include <vector>

namespace vonu {

// A receipt the demo posted: its paid row, the day and its receipt series' counter column. The
// number is given once every contract is paid, in the order of the days, as the counter would
// have handed them out.
struct DemoReceipt
{
    QDate day;
    qint64 rowId = 0;
    int series = 0; // ReceiptSeries
};

// One demo contract and its card as the payment window leaves them after its borrower's receipts.
struct DemoCard
{
    PolicyRow policy;
    std::vector<CardRow> rows;         // in pay_no order, each with its ID
    std::vector<CardRow> snapshots;    // the LatestPayment rows: each paid row before its payment
    std::vector<DemoReceipt> receipts; // in the order they were posted
};

// The card rows of new contract `policyNo` as the contract store writes them, numbered from `firstId`.
std::vector<CardRow> DemoCardRows(const std::vector<NewCardRow> &rows, const QString &policyNo, qint64 firstId);

// Posts a demo contract's receipts through the payment window's rules: ComputeAmountsDue fills
// the panel for the instalment due, the borrower pays it (the instalment's principal share on
// the contracts that take one), "Cal" totals it, PlanReceipt plans the receipt and the plan is
// applied to the card as the posting applies it. Each receipt falls on a day the borrower comes:
// the due day, or a day or two either side of it, now and then a week late (and a penalty),
// never before the previous receipt and never after `today`. Contracts whose interest comes
// from the interest run (methods "1" and "2") take no payment. Throws Failure when a rule
// refuses (a demo the program could not have written).
class DemoPayer
{
public:
    DemoPayer(const PaymentSettings &settings, const QDate &today) : m_settings(settings), m_today(today) {}

    // `nextId` is the ID the next new card row takes; it advances. `seed` picks the borrower's days.
    void payDueInstalments(DemoCard &card, const std::vector<PenaltyStep> &steps, quint32 seed, qint64 &nextId) const;

private:
    PaymentSettings m_settings;
    QDate m_today;
};

// A contract waiting for its borrower's receipts, its card's row IDs running from 1 within it.
struct DemoContractToPay
{
    DemoCard card;
    const std::vector<PenaltyStep> *steps = nullptr;
    quint32 seed = 0;
};

// Pays each contract's due instalments (DemoPayer), several contracts at once on the machine's
// cores: each contract is paid on its own, so the outcome is the one of paying them in turn.
// Throws the Failure of the first contract a rule refused.
void PayAll(const DemoPayer &payer, std::vector<DemoContractToPay> &contracts);

// Moves the card's row IDs (its rows, the PayId of its snapshots, its receipts' rows) up by `offset`.
void ShiftKeys(DemoCard &card, qint64 offset);

} // namespace vonu
