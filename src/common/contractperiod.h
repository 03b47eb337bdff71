#pragma once

namespace vonu {

// How often a contract's instalments fall due: prefixes "01-", "02-", "03-", period words "วัน",
// "สัปดาห์", "เดือน", schedule steps of 1, 7 and 30 days.
enum class ContractPeriod { Daily, Weekly, Monthly };

} // namespace vonu
