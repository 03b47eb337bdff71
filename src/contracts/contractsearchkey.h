#pragma once

#include <QString>
#include <QStringList>

namespace vonu {

// The keys the contract search finds a contract by, in the order of its key list.
enum class ContractSearchKey { PolicyNo, CitizenId, FirstName, LastName, RefNo };

// Which contracts a key's value list shows.
enum class ContractListing { Open, Closed, All };

namespace ContractSearchKeys {

// "เลขที่สัญญา", "เลขที่บัตรประชาชน", "ชื่อ", "นามสกุล", "เลขที่สัญญากำหนดเอง".
const QStringList &captions();
// The `Policy` column of each key, in the same order.
const QStringList &columns();
QString column(ContractSearchKey key);
QString caption(ContractSearchKey key);
// Find Next is offered for the keys several contracts may share: the citizen ID and the names.
bool offersFindNext(ContractSearchKey key);

} // namespace ContractSearchKeys

} // namespace vonu
