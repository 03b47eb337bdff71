/*
 * Maps the three contract periods to and from their period word, their contract-number prefix and
 * their step in days. The Monthly case of each switch breaks to the final return, so that value is
 * also what an enum value outside the three gets.
 */
#include "contractperiod.h"

namespace vonu {

QString PeriodWord(ContractPeriod period)
{
    switch (period) {
    case ContractPeriod::Daily:
        return QStringLiteral("วัน");
    case ContractPeriod::Weekly:
        return QStringLiteral("สัปดาห์");
    case ContractPeriod::Monthly:
        break;
    }
    return QStringLiteral("เดือน");
}

ContractPeriod PeriodFromWord(QStringView word)
{
    if (word == u"วัน")
        return ContractPeriod::Daily;
    if (word == u"สัปดาห์")
        return ContractPeriod::Weekly;
    // Any other word, including an empty one, counts as monthly. PeriodFromPrefix instead returns
    // nothing for an unknown prefix.
    return ContractPeriod::Monthly;
}

std::optional<ContractPeriod> PeriodFromPrefix(QStringView prefix)
{
    if (prefix == u"01-")
        return ContractPeriod::Daily;
    if (prefix == u"02-")
        return ContractPeriod::Weekly;
    if (prefix == u"03-")
        return ContractPeriod::Monthly;
    return std::nullopt;
}

QString PeriodPrefix(ContractPeriod period)
{
    switch (period) {
    case ContractPeriod::Daily:
        return QStringLiteral("01-");
    case ContractPeriod::Weekly:
        return QStringLiteral("02-");
    case ContractPeriod::Monthly:
        break;
    }
    return QStringLiteral("03-");
}

int PeriodStepDays(ContractPeriod period)
{
    switch (period) {
    case ContractPeriod::Daily:
        return 1;
    case ContractPeriod::Weekly:
        return 7;
    case ContractPeriod::Monthly:
        break;
    }
    // For example, three monthly steps are 3 × 30 = 90 days, whatever the calendar months hold.
    return 30;
}

} // namespace vonu
