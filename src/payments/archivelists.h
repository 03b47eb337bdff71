#pragma once

#include <QList>
#include <QStringList>

namespace vonu {

// The two lists of contract numbers of the archive windows, after the select or deselect
// button: the selected items leave `from` and follow `to`'s items in their order; `from` keeps
// the others in theirs. Nothing is sorted and duplicates are not looked for.
struct ArchiveLists
{
    QStringList from;
    QStringList to;

    // `selectedRows` are positions in `from`, in any order; positions outside it are ignored.
    static ArchiveLists moveSelectedItems(const QStringList &from, const QList<int> &selectedRows, const QStringList &to);
};

} // namespace vonu
