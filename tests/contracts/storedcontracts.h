#pragma once

#include "contractsample.h"

#include "common/database.h"

#include <QHash>

// Stores a sample contract (contractsample.h) numbered from `counter`, with the columns in
// `changes` set as given and its parties in the customer register; returns its contract number.
inline QString storeContract(qint64 counter, const QHash<QString, QVariant> &changes = {},
                             const QString &prefix = QStringLiteral("03-"))
{
    vonu::NewContract c = sampleContract(prefix, QStringLiteral("1"), counter);
    c.shown.reset();
    vonu::PolicyValues &p = c.write.policy;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const qsizetype i = p.columns.indexOf(it.key());
        if (i < 0) {
            p.columns.append(it.key());
            p.values.append(it.value());
        } else {
            p.values[i] = it.value();
        }
    }
    registerParties(p, vonu::Database::customers());
    return vonu::ContractStore(vonu::Database::loan(), vonu::Database::customers()).create(c).value().policy_no;
}
