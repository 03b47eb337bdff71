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
    return {PaymentText::ChangedElsewhere, QStringLiteral("changed-elsewhere"), PaymentText::ErrorTitle};
}

QString seriesNumber(const QSqlDatabase &db, ReceiptSeries series, qint64 counter)
{
    const std::optional<SettingsRow> settings = SettingsRow::load(db);
    return ReceiptNumber(settings ? settings->text(ReceiptPrefixColumn(series)) : QString(), double(counter));
}

} // namespace

Result<PostedReceipt> PostReceipt(const QSqlDatabase &db, ReceiptPlan plan, const QString &shownReceiptNo)
{
    Transaction transaction(db);
    const std::optional<CardRow> now = PaymentStore::cardRow(db, plan.paidRow.values.ID);
    if (!now || now->recv_no != plan.paidRow.expectedRecvNo)
        return changedElsewhere();
    PaymentSnapshots::save(db, *now);

    const QString typed = plan.paidRow.values.recv_no;
    const qint64 counter = SettingsRow::takeNext(db, ReceiptCounterColumn(plan.series));
    QString number = seriesNumber(db, plan.series, counter);
    if (!typed.isEmpty() && typed != shownReceiptNo) {
        if (scalarSql(db, "SELECT COUNT(*) FROM card WHERE recv_no = ?", {typed})->toInt() > 0)
            return Refusal{PaymentText::DuplicateReceiptNo, QStringLiteral("duplicate-receipt-no"), PaymentText::ErrorTitle};
        number = typed;
    }
    SetReceiptNumber(plan, number);

    if (!PaymentStore::applyCardUpdate(db, plan.paidRow))
        return changedElsewhere();
    for (const CardUpdate &later : plan.laterRows)
        if (!PaymentStore::applyCardUpdate(db, later))
            return changedElsewhere();
    if (plan.newRow)
        PaymentStore::insertCardRow(db, *plan.newRow);
    PaymentStore::applyPolicyUpdate(db, plan.contract);
    transaction.commit();
    return PostedReceipt{number, plan};
}

} // namespace vonu
