#pragma once

#include "payments/cardrow.h"
#include "payments/policyrow.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The steps of a plan that the posting code applies in one transaction. Columns are listed in the
// order the system writes them; their values are read from `values` with CardValue / PolicyValue.

namespace vonu {

// Writes `columns` of the card row `values.ID`. The posting code refuses the whole plan when the
// stored `recv_no` is no longer `expectedRecvNo` (another workstation changed the row meanwhile).
struct CardUpdate
{
    CardRow values;
    QStringList columns;
    QString expectedRecvNo;
};

// Adds a card row with `columns` written and every other column empty.
struct CardInsert
{
    CardRow values;
    QStringList columns;
};

// Deletes card row `id`, guarded like CardUpdate.
struct CardDelete
{
    qint64 id = 0;
    QString expectedRecvNo;
};

// Writes `columns` of the contract `values.Policy_no`.
struct PolicyUpdate
{
    PolicyRow values;
    QStringList columns;
};

// One appended row of the audit trail `Log`.
struct LogEntry
{
    QString What;
    QString Where;
    QDateTime When;
    QString Who;
    QString Note;
};

} // namespace vonu
