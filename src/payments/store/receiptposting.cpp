#include "receiptposting.h"

#include "admin/settingsrow.h"
#include "common/sqlquery.h"
#include "payments/cancelplan.h"
#include "payments/paymentmessages.h"
#include "payments/store/paymentsnapshots.h"
#include "payments/store/paymentstore.h"

namespace vonu {

namespace {

Refusal changedElsewhere()
{
    return {PaymentText::ChangedElsewhere, QStringLiteral("changed-elsewhere"), ErrorTitle};
}

// Whether a receipt number was given: a card row holds it, in the loan database or an archived
// contract's, or the log names it as a cancelled receipt's. Each is one step of an index, however
// long the book.
bool receiptNumberHeld(const QSqlDatabase &db, const ArchiveReader &archive, const QString &number)
{
    if (scalarSql(db, "SELECT 1 FROM card WHERE recv_no = ? LIMIT 1", {number})
        || archive.scalar("SELECT 1 FROM {to}.card WHERE recv_no = ? LIMIT 1", {number}))
        return true;
    // The log's texts that begin with the mark: from the mark up to the mark whose closing blank
    // is the next character ("!"), in the stored texts' own order.
    const QString mark = CancelledReceiptMark(number);
    const QString pastMark = mark.chopped(1) + u'!';
    return scalarSql(db, "SELECT 1 FROM Log WHERE \"Where\" >= ? AND \"Where\" < ? LIMIT 1", {mark, pastMark}).has_value();
}

// The series' next number that no receipt holds: a number already given (the counter set back,
// a supervisor's typed number ahead of it, a receipt cancelled or archived) is passed over, so no
// receipt number is handed out twice. Given numbers are finite, so the search ends.
QString nextFreeSeriesNumber(const QSqlDatabase &db, const ArchiveReader &archive, ReceiptSeries series)
{
    const std::optional<SettingsRow> settings = SettingsRow::load(db);
    const QString prefix = settings ? settings->text(ReceiptPrefixColumn(series)) : QString();
    for (;;) {
        const QString number = ReceiptNumber(prefix, double(SettingsRow::takeNext(db, ReceiptCounterColumn(series))));
        if (!receiptNumberHeld(db, archive, number))
            return number;
    }
}

} // namespace

Result<PostedReceipt> PostReceipt(const QSqlDatabase &db, ReceiptPlan plan, const QString &shownReceiptNo,
                                  const ArchiveSite &archive)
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
    const ArchiveReader archived(db, archive);
    QString number = nextFreeSeriesNumber(db, archived, plan.series);
    if (!typed.isEmpty() && typed != shownReceiptNo) {
        if (receiptNumberHeld(db, archived, typed))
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
