/*
 * Maps the stored right texts to the values the users window offers and to what the menu and
 * windows permit, always by exact comparison with the three constants.
 */
#include "accessright.h"

namespace vonu::AccessRight {

QStringList offeredValues(const QString &column)
{
    // Only these three column names, in any case, get the third value: "bk" gets three values,
    // "RS" two.
    const bool threeValued = column.compare(u"Policy", Qt::CaseInsensitive) == 0
        || column.compare(u"Card", Qt::CaseInsensitive) == 0 || column.compare(u"BK", Qt::CaseInsensitive) == 0;
    if (threeValued)
        return {NotAllowed.toString(), ReadOnly.toString(), Allowed.toString()};
    return {NotAllowed.toString(), Allowed.toString()};
}

bool mayChange(const QString &right)
{
    return right == Allowed;
}

bool menuOffersNewLoans(const QString &policyRight)
{
    return policyRight == Allowed;
}

bool menuOffersOpenContract(const QString &policyRight)
{
    return policyRight == Allowed || policyRight == ReadOnly;
}

bool menuDisables(const QString &right)
{
    return right == NotAllowed;
}

} // namespace vonu::AccessRight
