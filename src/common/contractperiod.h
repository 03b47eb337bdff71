#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vonu {

// How often a contract's instalments fall due.
enum class ContractPeriod { Daily, Weekly, Monthly };

// The period word shown in the period list: "วัน", "สัปดาห์", "เดือน".
QString PeriodWord(ContractPeriod period);
// The period a calculation uses: "วัน" daily, "สัปดาห์" weekly, any other text monthly.
ContractPeriod PeriodFromWord(QStringView word);
// The kind of a contract-number prefix: "01-", "02-", "03-"; nothing for any other text.
std::optional<ContractPeriod> PeriodFromPrefix(QStringView prefix);
QString PeriodPrefix(ContractPeriod period);
// Days from one due date to the next (a month is always 30 days).
int PeriodStepDays(ContractPeriod period);

} // namespace vonu
