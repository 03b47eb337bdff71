#pragma once

#include "capture/picturetarget.h"

#include <QPointer>
#include <QString>

namespace vonu {

// Who a capture window works for: the slot tag and the window that asked. A target that is a
// QObject is watched, so a picture taken after that window was closed is not handed to it.
class PictureRequest
{
public:
    void set(const QString &slotTag, PictureTarget *target);
    const QString &slotTag() const { return m_slotTag; }
    // The target, or nullptr when none was given or it is gone.
    PictureTarget *target() const;

private:
    QString m_slotTag;
    PictureTarget *m_target = nullptr;
    QPointer<QObject> m_watched;
    bool m_isObject = false;
};

} // namespace vonu
