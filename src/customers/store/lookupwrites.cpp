/*
 * A single process-wide emitter: announce() emits written on the instance that every listener
 * connects to.
 */
#include "lookupwrites.h"

namespace vonu {

LookupWrites &LookupWrites::instance()
{
    static LookupWrites writes;
    return writes;
}

void LookupWrites::announce(LookupTableModel::Table table)
{
    emit instance().written(table);
}

} // namespace vonu
