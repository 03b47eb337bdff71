/*
 * Records the slot and target a capture window works for.
 */
#include "picturerequest.h"

#include <QObject>

namespace vonu {

void PictureRequest::set(const QString &slotTag, PictureTarget *target)
{
    m_slotTag = slotTag;
    m_target = target;
    auto *object = dynamic_cast<QObject *>(target);
    m_isObject = object != nullptr;
    m_watched = object;
}

PictureTarget *PictureRequest::target() const
{
    // A QObject target that has been destroyed reads as none; a target that is not a QObject is
    // returned unchecked.
    if (m_isObject && m_watched.isNull())
        return nullptr;
    return m_target;
}

} // namespace vonu
