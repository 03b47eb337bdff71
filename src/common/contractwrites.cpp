/*
 * One shared instance, made on first use, emits written for every announced contract write.
 */
#include "contractwrites.h"

namespace vonu {

ContractWrites &ContractWrites::instance()
{
    static ContractWrites writes;
    return writes;
}

void ContractWrites::announce(const QString &policyNo, const QObject *origin)
{
    emit instance().written(policyNo, origin);
}

} // namespace vonu
