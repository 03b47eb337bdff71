#pragma once

#include "common/archivesite.h"
#include "common/failure.h"
#include "payments/receiptplan.h"

#include <QSqlDatabase>
#include <QString>

namespace vonu {

struct PostedReceipt
{
    QString receiptNo; // as stored in the paid row
    ReceiptPlan plan;  // with that number
};

// Posts a planned receipt in one transaction that takes the write lock first: re-reads the
// instalment, the later rows the plan writes and the contract, and refuses (ChangedElsewhere)
// when any of them is no longer as the plan's rows were read (their stamps); snapshots the
// instalment as it stands; takes the next number of the contract's receipt series (prefix and
// counter read now, past the numbers already given); writes the paid row, the later rows, the new
// row and the contract. The plan's receipt number (empty unless the session is a supervisor's, see
// ReceiptInput) differs from `shownReceiptNo`, the number the panel previewed, only when a
// supervisor typed one: it is stored as typed (refused with DuplicateReceiptNo when it was
// given already) and the counter advances all the same. A number was given when a card row holds
// it, a live contract's or an archived one's (`archive`: ArchiveSite::shared for the shared
// connections), or the log names it as a cancelled receipt's. A refusal or a fault (DbFailure)
// changes nothing.
Result<PostedReceipt> PostReceipt(const QSqlDatabase &db, ReceiptPlan plan, const QString &shownReceiptNo,
                                  const ArchiveSite &archive = {});

} // namespace vonu
