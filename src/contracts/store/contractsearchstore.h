#pragma once

#include "contracts/contractsearchkey.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace vonu {

// The contract search's reads: the values a key takes and the contracts that have one. Every
// contract, open or closed, is searched in the order it was stored (`PID`).
class ContractSearchStore
{
public:
    explicit ContractSearchStore(QSqlDatabase db) : m_db(std::move(db)) {}

    // The distinct values of the key's column among the listed contracts, sorted, without null
    // or empty values.
    QStringList keyValues(ContractSearchKey key, ContractListing listing) const;

    struct Hit
    {
        QString policyNo;
        qint64 pid = 0;   // where the next search goes on from
        int position = 0; // 1-based, among all contracts in stored order
    };

    // The first contract stored after `afterPid` (0: from the first) whose key column equals
    // `value` as a whole, character for character.
    std::optional<Hit> find(ContractSearchKey key, const QString &value, qint64 afterPid = 0) const;

private:
    QSqlDatabase m_db;
};

} // namespace vonu
