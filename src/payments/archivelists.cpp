/*
 * Moves the items at the selected positions to the end of the destination list, keeping both
 * lists' relative orders.
 */
#include "archivelists.h"

namespace vonu {

ArchiveLists ArchiveLists::moveSelectedItems(const QStringList &from, const QList<int> &selectedRows, const QStringList &to)
{
    ArchiveLists lists{{}, to};
    for (int i = 0; i < from.size(); ++i) {
        if (selectedRows.contains(i))
            lists.to.append(from[i]);
        else
            lists.from.append(from[i]);
    }
    return lists;
}

} // namespace vonu
