#pragma once

#include "contracts/contractreading.h"
#include "payments/cardrow.h"
#include "payments/policyrow.h"

#include <span>

namespace vonu {

// What the payment window read of a contract (its row and card rows, with their stamps) as a
// ContractReading, so a refusal can say what changed since and a view can tell whether a write
// changed what it shows.
ContractReading ReadingOf(const PolicyRow &policy, std::span<const CardRow> cards);

} // namespace vonu
