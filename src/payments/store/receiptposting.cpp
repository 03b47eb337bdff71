#include "receiptposting.h"

#include "admin/settingsrow.h"
#include "common/sqlquery.h"
#include "payments/paymentmessages.h"
#include "payments/store/paymentsnapshots.h"
#include "payments/store/paymentstore.h"

namespace vonu {

namespace {

Refusal changedElsewhere()
{
    return {PaymentText::ChangedElsewhere, QStringLiteral("changed-elsewhere"), ErrorTitle};
}

bool receiptNumberStored(const QSqlDatabase &db, const QString &number)
{
    return scalarSql(db, "SELECT COUNT(*) FROM card WHERE recv_no = ?", {number})->toInt() > 0;
}

// The series' next number that no stored receipt holds: a number already used (the counter set
// back, or a supervisor's typed number ahead of it) is passed over, so no receipt number is
// handed out twice. Stored rows are finite, so the search ends.
QString nextFreeSeriesNumber(const QSqlDatabase &db, ReceiptSeries series)
{
    const std::optional<SettingsRow> settings = SettingsRow::load(db);
    const QString prefix = settings ? settings->text(ReceiptPrefixColumn(series)) : QString();
    for (;;) {
        const QString number = ReceiptNumber(prefix, double(SettingsRow::takeNext(db, ReceiptCounterColumn(series))));
        if (!receiptNumberStored(db, number))
            return number;
    }
}

} // namespace

Result<PostedReceipt> PostReceipt(const QSqlDatabase &db, ReceiptPlan plan, const QString &shownReceiptNo)
{
    Transaction transaction(db);
    // The rows the plan was made from, as the panel read them: a payment, a top-up or an interest
    // run since then changed what the panel showed. The paid row and the
    // later ones are read together, so a long card costs no more statements than a short one.
    QList<qint64> ids{plan.snapshot.ID};
    for (const CardUpdate &later : plan.laterRows)
        ids << later.values.ID;
    const QHash<qint64, CardRow> now = PaymentStore::cardRows(db, ids);
    const auto asRead = [&now](const CardRow &row) {
        const auto stored = now.constFind(row.ID);
        return stored != now.constEnd() && stored->stamp == row.stamp;
    };
    if (!asRead(plan.snapshot) || !PaymentStore::stillAsRead(db, plan.contract.values))
        return changedElsewhere();
    for (const CardUpdate &later : plan.laterRows)
        if (!asRead(later.values))
            return changedElsewhere();
    PaymentSnapshots::save(db, now.value(plan.snapshot.ID));

    const QString typed = plan.paidRow.values.recv_no;
    QString number = nextFreeSeriesNumber(db, plan.series);
    if (!typed.isEmpty() && typed != shownReceiptNo) {
        if (receiptNumberStored(db, typed))
            return Refusal{PaymentText::DuplicateReceiptNo, QStringLiteral("duplicate-receipt-no"), ErrorTitle};
        number = typed;
    }
    SetReceiptNumber(plan, number);

    if (!PaymentStore::applyCardUpdate(db, plan.paidRow))
        return changedElsewhere();
    if (!PaymentStore::applyCardUpdates(db, plan.laterRows))
        return changedElsewhere();
    if (plan.newRow)
        PaymentStore::insertCardRow(db, *plan.newRow);
    PaymentStore::applyPolicyUpdate(db, plan.contract);
    const qint64 paidRow = plan.paidRow.values.ID;
    const QString &policyNo = plan.contract.values.Policy_no;
    // A receipt number is never handed out twice: the paid row holding it is the receipt.
    transaction.commit(
        {QStringLiteral("ใบเสร็จเลขที่ ") + number + QStringLiteral(" ของสัญญาเลขที่ ") + policyNo,
         QStringLiteral("รายการงวดของสัญญาเลขที่ ") + policyNo + QStringLiteral(" ในหน้าจอรับชำระ ว่ามีใบเสร็จเลขที่ ") + number
             + QStringLiteral(" แล้วหรือยัง"),
         [paidRow, number](const QSqlDatabase &look) -> std::optional<bool> {
             return scalarSql(look, "SELECT 1 FROM card WHERE ID = ? AND recv_no = ?", {paidRow, number}).has_value();
         }});
    return PostedReceipt{number, plan};
}

} // namespace vonu
