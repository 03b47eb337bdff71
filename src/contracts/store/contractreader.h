#pragma once

#include "common/failure.h"
#include "contracts/contractreading.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

namespace vonu {

// The contract `policyNo` as a window reads it: the stamps of its `Policy` row and of each card
// row (every column, as the payment store reads them), nothing when the loan database has no such
// contract. `row`, when given, gets the `Policy` row the reading was made from. Inside a
// Transaction it stands so until the commit. Throws DbFailure on a database error.
std::optional<ContractReading> ReadContract(const QSqlDatabase &db, const QString &policyNo, QSqlRecord *row = nullptr);

// `refused`, the refusal of a write on `policyNo` made from what a window read (`asRead`), as the
// clerk is to read it: a contract gone says where it went (ExplainGoneContract); one changed since
// ("changed-elsewhere") says what changed, as far as its rows tell (ChangesSince), then `notDone`.
// Any other refusal comes back as it is.
Refusal ExplainRefusal(const Refusal &refused, const QSqlDatabase &loan, const QString &archivePath, const QString &policyNo,
                       const ContractReading &asRead, const QString &notDone);

} // namespace vonu
