#pragma once

#include "common/failure.h"
#include "contracts/contractreading.h"

namespace vonu {

// Shows a rule's refusal under its own title: a notice ("ข้อมูลข่าวสาร") with the information
// icon, any other title with the critical icon, none with the application's title and no icon.
void showRefusal(const Refusal &refusal);

// The same for a refusal of an action on the contract `policyNo`: when it found the contract gone
// from the loan database, the message says where it went and where to find it.
void showRefusalOn(const QString &policyNo, const Refusal &refusal);
// And for a write made from what the window read (`asRead`): a contract changed since says what
// changed, as far as its rows tell (ExplainRefusal).
void showRefusalOn(const QString &policyNo, const Refusal &refusal, const ContractReading &asRead);

} // namespace vonu
