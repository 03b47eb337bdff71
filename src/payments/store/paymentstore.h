#pragma once

#include "common/failure.h"
#include "payments/cardrow.h"
#include "payments/paymentsettings.h"
#include "payments/penaltyrule.h"
#include "payments/policyrow.h"
#include "payments/rowchanges.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace vonu {

// A contract and its instalment card as the payment window reads and changes them, by contract
// number. Reads throw DbFailure on a database error.
class PaymentStore
{
public:
    explicit PaymentStore(QSqlDatabase db) : m_db(std::move(db)) {}

    std::optional<PolicyRow> contract(const QString &policyNo) const;
    // The contract's card rows in pay_no order.
    std::vector<CardRow> cards(const QString &policyNo) const;
    // The steps of the contract's penalty step table in stored order; none when the method and
    // period word name no table.
    std::vector<PenaltyStep> penaltySteps(const QString &method, const QString &periodWord) const;
    PaymentSettings settings() const;

    // A changed due date, stored at once in its own transaction. Refused (ChangedElsewhere)
    // when the row is no longer as it was read (update.values.stamp); otherwise the stamp of the
    // row as stored now, which the panel keeps as what it read.
    Result<RowStamp> storeDueDate(const CardUpdate &update);

    // Writes `update` when the row still holds update.expectedRecvNo; false when it does not
    // (another workstation posted it meanwhile). For callers inside their own Transaction.
    static bool applyCardUpdate(const QSqlDatabase &db, const CardUpdate &update);
    // Writes `updates` together, for callers inside their own Transaction: one statement for the
    // updates that write the same columns of rows expecting the same recv_no (for every few hundred
    // rows); false when a row no longer holds its expectedRecvNo or is gone. So a card of any
    // length is written in the same few statements.
    static bool applyCardUpdates(const QSqlDatabase &db, std::span<const CardUpdate> updates);
    static void insertCardRow(const QSqlDatabase &db, const CardInsert &insert);
    // Whether the card row update.values.ID holds what `update` writes (a write whose commit
    // answer was lost is looked for so).
    static bool cardRowHolds(const QSqlDatabase &db, const CardUpdate &update);
    // Writes the update's columns of its contract; throws Failure when the contract is gone.
    static void applyPolicyUpdate(const QSqlDatabase &db, const PolicyUpdate &update);
    // The card row as it stands. Inside a Transaction it stays so until the commit: on the server
    // it is read FOR UPDATE, as the embedded engine's write lock already holds every row.
    static std::optional<CardRow> cardRow(const QSqlDatabase &db, qint64 id);
    // The card rows of `ids` as they stand, read together (a statement for every few hundred
    // rows), locked as cardRow locks one; a row that is gone is missing.
    static QHash<qint64, CardRow> cardRows(const QSqlDatabase &db, const QList<qint64> &ids);
    // Inside a Transaction: whether the stored row is still the one `asRead` was read from (the
    // same stamp); false when another workstation changed it meanwhile or it is gone.
    static bool stillAsRead(const QSqlDatabase &db, const CardRow &asRead);
    static bool stillAsRead(const QSqlDatabase &db, const PolicyRow &asRead);
    // Marks the passbook lines of `ids` printed (point_config "1") in one transaction.
    void markPassbookPrinted(const QList<qint64> &ids);

private:
    QSqlDatabase m_db;
};

// A value as it is stored: dates as ISO text, Booleans 0/1, everything else unchanged.
QVariant StoredValue(const QVariant &value);

} // namespace vonu
