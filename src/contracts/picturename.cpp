/*
 * Takes a picture's name from its path: the text after the last "/" or "\", but only when the
 * path's first dot comes after that separator.
 */
#include "picturename.h"

#include <algorithm>

namespace vonu {

std::optional<QString> PictureNameFromPath(const QString &path)
{
    const qsizetype dot = path.indexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (separator >= dot)
        return std::nullopt;
    return path.mid(separator + 1);
}

} // namespace vonu
