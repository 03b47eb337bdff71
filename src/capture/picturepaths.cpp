/*
 * Sorts picture paths by their text alone: slot tags to indexes, paths to bare file names,
 * extensions to the viewer; no file is touched.
 */
#include "picturepaths.h"

namespace vonu::picturepaths {

int SlotIndex(const QString &slotTag)
{
    if (slotTag == u"B1")
        return 0;
    if (slotTag == u"B2")
        return 1;
    if (slotTag == u"B3")
        return 2;
    return -1;
}

std::optional<QString> BareFileName(const QString &path)
{
    // The first dot decides: in "C:\a.b\x.jpg" the dot at 4 lies before the last separator at 6,
    // so there is no name.
    const qsizetype dot = path.indexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const qsizetype lastSeparator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    if (lastSeparator > dot)
        return std::nullopt;
    return path.mid(lastSeparator + 1);
}

bool OpensInViewer(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString extension = dot < 0 ? path : path.mid(dot + 1);
    return extension.compare(u"JPG", Qt::CaseInsensitive) == 0;
}

} // namespace vonu::picturepaths
